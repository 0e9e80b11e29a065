#include "platform/text/Jisx0213.h"

#include <iconv.h>

#include <cerrno>
#include <mutex>

std::string Jisx0213ToUtf8(int plane, int row, int cell)
{
    if ((plane != 1 && plane != 2) || row < 1 || row > 94 || cell < 1 || cell > 94)
        return {};
    // EUC-JISX0213 writes plane 1 as two bytes 0xA0 + row and cell, plane 2 after an SS3 (0x8F).
    std::string euc;
    if (plane == 2)
        euc += '\x8F';
    euc += static_cast<char>(0xA0 + row);
    euc += static_cast<char>(0xA0 + cell);
    static std::mutex lock;
    const std::lock_guard<std::mutex> guard(lock);
    static const iconv_t converter = iconv_open("UTF-8", "EUC-JISX0213");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return {};
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    char* in = euc.data();
    size_t inLeft = euc.size();
    char out[16];
    char* outAt = out;
    size_t outLeft = sizeof out;
    if (iconv(converter, &in, &inLeft, &outAt, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
        return {};
    // A base with a combining mark may wait for what follows: flush it.
    iconv(converter, nullptr, nullptr, &outAt, &outLeft);
    return std::string(out, static_cast<size_t>(outAt - out));
}
