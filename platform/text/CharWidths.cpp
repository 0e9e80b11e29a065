#include "platform/text/CharWidths.h"

int SumOfCharacterWidths(CharWidths& widths, const CodePage& codePage, std::string_view text)
{
    int width = 0;
    for (size_t i = 0; i < text.size();) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (CharacterLength(codePage, text, i) == 2) {
            width += widths.Pair(byte, static_cast<unsigned char>(text[i + 1]));
            i += 2;
        } else {
            width += widths.Single(byte);
            ++i;
        }
    }
    return width;
}
