#pragma once
// Widths that add up.  A text's width is the sum of the widths of its code points, each taken
// from its bytes as the code page cuts them (CodePage::CodePointLength): one to four bytes, or a
// Windows-31j lead byte with the byte after it.  A measurer whose widths work this way hands out
// its table of widths, so that row fitting can measure each code point once instead of every
// candidate row anew, and get exactly the width the measurer would give.

#include "platform/text/CodePage.h"
#include "platform/text/PieceMap.h"

#include <string_view>

class CharWidths {
public:
    virtual ~CharWidths() = default;

    // The width of one code point's bytes.
    int Piece(std::string_view piece)
    {
        int& width = widths_[piece];
        if (width < 0)
            width = Measure(piece);
        return width;
    }

protected:
    // The width of one code point's bytes.
    virtual int Measure(std::string_view piece) = 0;

private:
    PieceMap<int> widths_{-1};
};

// The width of a text as the sum of its code points' widths.
int SumOfCharacterWidths(CharWidths& widths, const CodePage& codePage, std::string_view text);
