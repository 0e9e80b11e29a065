#pragma once
// Text measured and drawn with the machine's fonts.  A text is taken one code point at a time
// (as its code page cuts its bytes, see CodePage), each converted on its own; its width is the
// sum of its glyphs' advances, each rounded to a whole pixel, without kerning or shaping.
// DrawText places every glyph at exactly those advances, so a text drawn on any device covers
// the width it was measured with, and widths add up (see CharWidths).
//
// Characters the chosen face lacks come from the Japanese fallback face, and those that it lacks
// too from an installed face that fontconfig picks for them; a character no face has is the
// chosen face's missing-glyph box.  Code points that are never seen on their own (joiners,
// variation selectors, a byte-order mark) take no room and draw nothing.

#include "platform/text/TextMetrics.h"
#include "platform/text/TextSetting.h"

#include <QRawFont>
#include <QRectF>

#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

class QPainter;

class QtTextMetrics : public TextMetrics {
public:
    static QtTextMetrics& Instance();

    int TextWidth(const TFont& font, const CodePage& codePage, std::string_view bytes) override;
    int TextHeight(const TFont& font) override;
    CharWidths* WidthsOf(const TFont& font, const CodePage& codePage) override;

    // Texts in one font, drawn together: as many texts, as few glyph runs (a PDF page of rows is
    // written much faster as one run than as a run a row), a run a face and colour.  Each text's
    // cell has its top-left corner at (X, Y) in the painter's coordinates; it is drawn in its own
    // colour where it has one, else in the font's.
    struct PlacedText {
        int X;
        int Y;
        std::string_view Bytes;
        const CodePage* Code;
        std::optional<TColor> Color = std::nullopt;
    };
    void DrawTexts(QPainter& painter, const TFont& font, const std::vector<PlacedText>& texts,
                   TextSetting setting = TextSetting::Across);

    // The glyphs a text is drawn with, in order; each is placed `Advance` pixels after the one
    // before it, the first at the text's left edge, all on the baseline `Ascent` below its top.
    struct Glyph {
        int Face = 0;          // 0 the chosen face, 1 the Japanese fallback, then fontconfig's picks
        quint32 Index = 0;     // in that face
        int Advance = 0;       // whole pixels
        char32_t CodePoint = 0; // what it shows
    };
    // Set upright in a column, each glyph is the face's vertical form where it has one (see
    // TextSetting).
    void AppendGlyphs(const TFont& font, const CodePage& codePage, std::string_view bytes, std::vector<Glyph>& out,
                      TextSetting setting = TextSetting::Across);
    const QRawFont& Face(const TFont& font, int face);
    int Ascent(const TFont& font) override;
    // The bars of the font's underline and strike-out under and through a text `width` pixels
    // wide whose baseline starts at (x, baseline).
    std::vector<QRectF> Decorations(const TFont& font, int x, int baseline, int width);

private:
    class FaceSet;
    class CodePageGlyphs;
    using Key = std::tuple<std::string, int, unsigned>;

    FaceSet& Faces(const TFont& font);
    CodePageGlyphs& GlyphsOf(const TFont& font, const CodePage& codePage);

    using GlyphsKey = std::pair<const FaceSet*, const CodePage*>;

    std::map<Key, std::unique_ptr<FaceSet>> cache_;
    FaceSet* last_ = nullptr; // the faces of the last font asked for
    TFont lastFont_;
    std::map<GlyphsKey, std::unique_ptr<CodePageGlyphs>> glyphs_;
    CodePageGlyphs* lastGlyphs_ = nullptr; // those of the last font and code page asked for
    GlyphsKey lastGlyphsKey_;
};
