// Fuzz target: the bytes of a file to the preview's text.  The text never holds a lone CR or LF
// or a zero byte, and equals a plain reference transformation.

#include "platform/text/TextFile.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Cut at the first zero byte; CR LF, lone CR and lone LF each end a line; every line gets CR LF.
std::string Reference(std::string_view bytes)
{
    bytes = bytes.substr(0, bytes.find('\0'));
    std::string lines;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            continue; // the LF ends this line
        lines += bytes[i] == '\r' ? '\n' : bytes[i];
    }
    std::string text;
    size_t start = 0;
    for (size_t end; (end = lines.find('\n', start)) != std::string::npos; start = end + 1)
        text += lines.substr(start, end - start) + "\r\n";
    if (start < lines.size())
        text += lines.substr(start) + "\r\n";
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string text = JoinLines(bytes);
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\0')
            std::abort();
        if (text[i] == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))
            std::abort();
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            std::abort();
    }
    if (text != Reference(bytes))
        std::abort();
    return 0;
}
