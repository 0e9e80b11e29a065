#pragma once
// Well-formed UTF-8 (the Unicode standard's table of byte sequences: no overlong forms, no
// surrogates, nothing beyond U+10FFFF), for the code page and for the check of a whole text (Utf8Check.h).

#include <cstddef>
#include <string_view>

// The length of the well-formed sequence at `p` (before `end`): 1 to 4, or 0 when the bytes
// there are not one.
inline std::size_t Utf8SequenceLength(const unsigned char* p, const unsigned char* end)
{
    const unsigned char lead = p[0];
    if (lead < 0x80)
        return 1;
    const std::size_t left = static_cast<std::size_t>(end - p);
    auto continuation = [&](std::size_t i) { return i < left && (p[i] & 0xC0) == 0x80; };
    if (lead >= 0xC2 && lead <= 0xDF)
        return continuation(1) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (!continuation(1) || !continuation(2))
            return 0;
        const unsigned char second = p[1];
        return (lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ? 0 : 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (!continuation(1) || !continuation(2) || !continuation(3))
            return 0;
        const unsigned char second = p[1];
        return (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F) ? 0 : 4;
    }
    return 0;
}
