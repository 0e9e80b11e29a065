#include "app/ProcessEnd.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <unistd.h>

int EndRunWithoutWindow(int status)
{
    errno = 0;
    // A run that failed has said why already.
    if ((std::fflush(stdout) != 0 || std::ferror(stdout)) && status == 0) {
        // A write that failed earlier, while the run went on, left its error in the stream only.
        std::fprintf(stderr, "kamiview: 標準出力に書き込めません%s%s\n", errno ? ": " : "", errno ? std::strerror(errno) : "");
        status = 1;
    }
#if defined(__SANITIZE_ADDRESS__)
    return status;
#else
    std::fflush(stderr);
    _exit(status);
#endif
}
