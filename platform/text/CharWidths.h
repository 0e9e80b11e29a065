#pragma once
// Widths that add up.  A text's width is the sum of the widths of its characters, taken from its
// first byte: a lead byte with the byte after it, or a single byte (a lead byte at the very end
// stands alone).  A measurer whose widths work this way hands out its table of character widths,
// so that row fitting can measure each character once instead of every candidate row anew, and
// get exactly the width the measurer would give.

#include "platform/text/CodePage.h"

#include <array>
#include <string_view>
#include <vector>

class CharWidths {
public:
    virtual ~CharWidths() = default;

    int Single(unsigned char byte)
    {
        int& width = single_[byte];
        if (width < 0)
            width = Measure(std::string_view(reinterpret_cast<const char*>(&byte), 1));
        return width;
    }

    int Pair(unsigned char lead, unsigned char trail)
    {
        if (pairs_.empty())
            pairs_.assign(65536, -1);
        int& width = pairs_[static_cast<size_t>(lead) << 8 | trail];
        if (width < 0) {
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            width = Measure(std::string_view(bytes, 2));
        }
        return width;
    }

protected:
    static std::array<int, 256> MakeUnknown()
    {
        std::array<int, 256> unknown;
        unknown.fill(-1);
        return unknown;
    }

    // The width of one character: one byte, or a lead byte and the byte after it.
    virtual int Measure(std::string_view character) = 0;

private:
    std::array<int, 256> single_ = MakeUnknown();
    std::vector<int> pairs_; // made at the first double-byte character
};

// The byte length of the character that starts at `position`: 2 for a lead byte that has a byte
// after it, else 1.
inline size_t CharacterLength(const CodePage& codePage, std::string_view text, size_t position)
{
    return codePage.IsLeadByte(static_cast<unsigned char>(text[position])) && position + 1 < text.size() ? 2 : 1;
}

// The width of a text as the sum of its characters' widths.
int SumOfCharacterWidths(CharWidths& widths, const CodePage& codePage, std::string_view text);
