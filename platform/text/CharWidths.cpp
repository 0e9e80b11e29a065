/*
 * Adds up a text's width one code point at a time; an empty text is 0 wide.
 */
#include "platform/text/CharWidths.h"

int SumOfCharacterWidths(CharWidths& widths, const CodePage& codePage, std::string_view text)
{
    int width = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t length = codePage.CodePointLength(text, i);
        width += widths.Piece(text.substr(i, length));
        i += length;
    }
    return width;
}
