#pragma once
// Runs of ASCII: bytes below 0x80, which every code page here reads as characters of their own.
// A large file is mostly such runs, so the scans that look for anything else pass them eight
// bytes at a time.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// The position of the first byte from `from` that is 0x80 or above; text.size() when none is.
inline std::size_t AsciiRunEnd(std::string_view text, std::size_t from)
{
    constexpr std::uint64_t HighBits = 0x8080808080808080ULL;
    std::size_t i = from;
    for (; i + sizeof(std::uint64_t) <= text.size(); i += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, sizeof word);
        if (word & HighBits)
            break;
    }
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80)
        ++i;
    return i;
}
