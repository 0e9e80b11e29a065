#include "platform/text/MissingGlyphs.h"

#include "platform/text/Ascii.h"
#include "platform/text/PieceMap.h"
#include "platform/text/QtTextMetrics.h"

#include <unicode/uchar.h>

#include <algorithm>

namespace {

// Whether a code point's bytes are drawn as the missing-glyph box, each worked out once.
class MissingPieces {
public:
    MissingPieces(const TFont& font, const CodePage& codePage) : font_(font), codePage_(codePage) {}

    bool operator()(std::string_view piece)
    {
        std::int8_t& known = missing_[piece];
        if (known < 0) {
            // A control character is no glyph: no face is asked for it (which would have
            // fontconfig sort every installed face in search of one).
            const std::u32string codePoints = codePage_.CodePointsOf(piece);
            known = 0;
            if (!codePoints.empty() && u_charType(static_cast<UChar32>(codePoints[0])) != U_CONTROL_CHAR) {
                glyphs_.clear();
                QtTextMetrics::Instance().AppendGlyphs(font_, codePage_, piece, glyphs_);
                // The chosen face's glyph 0 is its missing-glyph box: what no face had.
                known = std::any_of(glyphs_.begin(), glyphs_.end(),
                                    [](const QtTextMetrics::Glyph& glyph) { return glyph.Face == 0 && glyph.Index == 0; });
            }
        }
        return known == 1;
    }

private:
    const TFont& font_;
    const CodePage& codePage_;
    PieceMap<std::int8_t> missing_{-1};
    std::vector<QtTextMetrics::Glyph> glyphs_;
};

// Line and column of a place in the text, counted on from the last place asked for.
class TextPlaces {
public:
    TextPlaces(const CodePage& codePage, std::string_view text) : codePage_(codePage), text_(text) {}

    // The line and the column (1-based) of the code point at `position`, at or after the last.
    std::pair<int, int> At(size_t position)
    {
        while (counted_ < position) {
            const size_t length = codePage_.CodePointLength(text_, counted_);
            if (text_.substr(counted_, length) == "\n") {
                ++line_;
                column_ = 0;
            } else {
                ++column_;
            }
            counted_ += length;
        }
        return {line_, column_ + 1};
    }

private:
    const CodePage& codePage_;
    std::string_view text_;
    size_t counted_ = 0; // the code points before it are counted in line_ and column_
    int line_ = 1;
    int column_ = 0; // code points of the line before `counted_`
};

} // namespace

std::vector<MissingCharacter> CharactersWithoutAFace(const TFont& font, const CodePage& codePage, std::string_view text)
{
    MissingPieces missing(font, codePage);
    // Every byte below 0x80 is a code point of its own: when the faces have all of them, the
    // text's ASCII runs are passed over without a look at each character.
    bool asciiComplete = true;
    for (int byte = 0; byte < 0x80; ++byte) {
        const char ascii = static_cast<char>(byte);
        asciiComplete = asciiComplete && !missing(std::string_view(&ascii, 1));
    }
    TextPlaces places(codePage, text);
    std::vector<MissingCharacter> found;
    for (size_t i = 0; i < text.size();) {
        if (asciiComplete && static_cast<unsigned char>(text[i]) < 0x80) {
            i = AsciiRunEnd(text, i);
            continue;
        }
        const std::string_view piece = text.substr(i, codePage.CodePointLength(text, i));
        if (missing(piece)) {
            const auto [line, column] = places.At(i);
            found.push_back({line, column, codePage.CodePointsOf(piece)[0]});
        }
        i += piece.size();
    }
    return found;
}
