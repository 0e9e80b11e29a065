#include "platform/text/MissingGlyphs.h"

#include "platform/text/PieceMap.h"
#include "platform/text/QtTextMetrics.h"

#include <unicode/uchar.h>

#include <algorithm>

std::vector<MissingCharacter> CharactersWithoutAFace(const TFont& font, const CodePage& codePage, std::string_view text)
{
    QtTextMetrics& metrics = QtTextMetrics::Instance();
    PieceMap<std::int8_t> missing(-1); // per code point's bytes: looked up once
    std::vector<QtTextMetrics::Glyph> glyphs;
    std::vector<MissingCharacter> found;
    int line = 1;
    int column = 0;
    for (size_t i = 0; i < text.size();) {
        const std::string_view piece = text.substr(i, codePage.CodePointLength(text, i));
        i += piece.size();
        if (piece == "\n") {
            ++line;
            column = 0;
            continue;
        }
        ++column;
        std::int8_t& known = missing[piece];
        if (known < 0) {
            const std::u32string codePoints = codePage.CodePointsOf(piece);
            glyphs.clear();
            metrics.AppendGlyphs(font, codePage, piece, glyphs);
            // The chosen face's glyph 0 is its missing-glyph box: what no face had.
            known = !codePoints.empty() && u_charType(static_cast<UChar32>(codePoints[0])) != U_CONTROL_CHAR &&
                    std::any_of(glyphs.begin(), glyphs.end(),
                                [](const QtTextMetrics::Glyph& glyph) { return glyph.Face == 0 && glyph.Index == 0; });
        }
        if (known == 1)
            found.push_back({line, column, codePage.CodePointsOf(piece)[0]});
    }
    return found;
}
