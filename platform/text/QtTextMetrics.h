#pragma once
// Text measured and drawn with the machine's fonts.  A text is taken one character at a time (a
// lead byte with the byte after it, or a single byte), each converted from the document code page
// on its own; its width is the sum of its glyphs' advances, each rounded to a whole pixel, without
// kerning or shaping.  DrawText places every glyph at exactly those advances, so a text drawn on
// any device covers the width it was measured with, and widths add up (see CharWidths).
// Characters the chosen face lacks come from a Japanese fallback face.

#include "platform/text/TextMetrics.h"

#include <QRawFont>
#include <QRectF>

#include <map>
#include <memory>
#include <tuple>
#include <vector>

class QPainter;

class QtTextMetrics : public TextMetrics {
public:
    static QtTextMetrics& Instance();

    int TextWidth(const TFont& font, std::string_view bytes) override;
    int TextHeight(const TFont& font) override;
    CharWidths* WidthsOf(const TFont& font) override;
    // Draws the bytes with their cell's top-left corner at (x, y) in the painter's coordinates.
    void DrawText(QPainter& painter, const TFont& font, int x, int y, std::string_view bytes);

    // Texts in one font, drawn together: as many texts, as few glyph runs (a PDF page of rows is
    // written much faster as one run than as a run a row).
    struct PlacedText {
        int X;
        int Y;
        std::string_view Bytes;
    };
    void DrawTexts(QPainter& painter, const TFont& font, const std::vector<PlacedText>& texts);

    // The glyphs a text is drawn with, in order; each is placed `Advance` pixels after the one
    // before it, the first at the text's left edge, all on the baseline `Ascent` below its top.
    struct Glyph {
        int Face = 0;        // 0 the chosen face, 1 the fallback
        quint32 Index = 0;   // in that face
        int Advance = 0;     // whole pixels
        char16_t Unit = 0;   // the UTF-16 unit it shows
    };
    void AppendGlyphs(const TFont& font, std::string_view bytes, std::vector<Glyph>& out);
    const QRawFont& Face(const TFont& font, int face);
    int Ascent(const TFont& font);
    // The bars of the font's underline and strike-out under and through a text `width` pixels
    // wide whose baseline starts at (x, baseline).
    std::vector<QRectF> Decorations(const TFont& font, int x, int baseline, int width);

private:
    class FaceSet;
    using Key = std::tuple<std::string, int, unsigned>;

    FaceSet& Faces(const TFont& font);

    std::map<Key, std::unique_ptr<FaceSet>> cache_;
    unsigned codePageGeneration_ = 0;
    FaceSet* last_ = nullptr; // the faces of the last font asked for
    TFont lastFont_;
};
