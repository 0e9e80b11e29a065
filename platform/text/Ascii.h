#pragma once
// Runs of ASCII: bytes below 0x80, which every code page here reads as characters of their own.
// A large file is mostly such runs, so the scans that look for anything else pass them eight
// bytes at a time.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

constexpr std::uint64_t EveryByte = 0x0101010101010101ULL; // times a byte: that byte in every place

// The position of the first byte from `from` that is 0x80 or above; text.size() when none is.
inline std::size_t AsciiRunEnd(std::string_view text, std::size_t from)
{
    constexpr std::uint64_t HighBits = 0x80 * EveryByte;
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

// The position of the first byte from `from` that is at or below `limit` (below 0x80): the
// control characters that end lines and pages, say.  text.size() when none is.
inline std::size_t FirstAtOrBelow(std::string_view text, std::size_t from, unsigned char limit)
{
    // A byte b of a word is at or below the limit when b - (limit + 1) borrows and b is below
    // 0x80; the first word with such a byte ends the run of whole words.
    const std::uint64_t below = (limit + 1U) * EveryByte;
    std::size_t i = from;
    for (; i + sizeof(std::uint64_t) <= text.size(); i += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, text.data() + i, sizeof word);
        if ((word - below) & ~word & 0x80 * EveryByte)
            break;
    }
    while (i < text.size() && static_cast<unsigned char>(text[i]) > limit)
        ++i;
    return i;
}
