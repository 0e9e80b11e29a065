#pragma once
// Text measured and drawn with the machine's fonts.  A width is the sum of the glyphs' advances,
// each rounded to a whole pixel, without kerning or shaping; DrawText places every glyph at
// exactly those advances, so a text drawn on any device covers the width it was measured with.
// Characters the chosen face lacks come from a Japanese fallback face.

#include "platform/TextMetrics.h"

#include <QFont>
#include <QRawFont>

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
    // Draws the bytes with their cell's top-left corner at (x, y) in the painter's coordinates.
    void DrawText(QPainter& painter, const TFont& font, int x, int y, std::string_view bytes);

private:
    struct Glyph {
        int face = 0;        // 0 the chosen face, 1 the fallback
        quint32 index = 0;
        int advance = 0;     // whole pixels
    };
    struct FaceSet {
        QRawFont faces[2];
        int height = 0;
        int ascent = 0;
        std::vector<Glyph> bmp;        // per UTF-16 unit; advance -1 until looked up
        std::vector<bool> known;
    };
    using Key = std::tuple<std::string, int, unsigned>;

    FaceSet& Faces(const TFont& font);
    const Glyph& GlyphOf(FaceSet& faces, char16_t unit);
    std::vector<Glyph> Layout(FaceSet& faces, std::string_view bytes);

    std::map<Key, std::unique_ptr<FaceSet>> cache_;
};
