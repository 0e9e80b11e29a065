/*
 * Measures and draws code-page text glyph by glyph with whole-pixel advances. Faces finds or
 * builds the FaceSet of a font, which converts bytes to UTF-16 and looks each unit up in the
 * chosen face, then in the fallback. Measuring and drawing both go through GlyphOf, so they agree
 * on widths. The sets are cached until the code page generation changes.
 */
#include "platform/QtTextMetrics.h"

#include "platform/CodePage.h"
#include "platform/QtFont.h"

#include <QGlyphRun>
#include <QPainter>

#include <cmath>
#include <optional>

namespace {

// Empty until SetCurrent installs an object; while it is empty, TextMetrics::Current answers with
// the Qt instance.
std::shared_ptr<TextMetrics>& CurrentSlot()
{
    static std::shared_ptr<TextMetrics> slot;
    return slot;
}

constexpr const char* FallbackFace = "IPAGothic";

} // namespace

// The two faces of one font at one size, the glyph of every UTF-16 unit met so far, and the
// widths of the document code page's characters.
class QtTextMetrics::FaceSet : public CharWidths {
public:
    explicit FaceSet(const TFont& font)
    {
        const QFont qfont = ToQFont(font);
        faces_[0] = QRawFont::fromFont(qfont);
        QFont fallback = qfont;
        fallback.setFamily(QString::fromLatin1(FallbackFace));
        faces_[1] = QRawFont::fromFont(fallback);
        ascent_ = static_cast<int>(std::lround(faces_[0].ascent()));
        // Rounds the sum, not the parts: ascent 10.4 and descent 2.4 give 13, where rounding each
        // first would give 12.
        height_ = static_cast<int>(std::lround(faces_[0].ascent() + faces_[0].descent()));
        // One entry for every possible char16_t, so no unit can index outside, and the vector
        // never grows, so references returned by GlyphOf stay valid.
        glyphs_.resize(0x10000);
        known_.resize(0x10000);
    }

    int Height() const { return height_; }
    int Ascent() const { return ascent_; }
    const QRawFont& Face(int face) const { return faces_[face]; }

    // The glyphs of one character, converted on its own (and remembered: a page draws the same
    // characters over and over).
    void AppendGlyphs(std::string_view character, std::vector<Glyph>& out)
    {
        // The character must be one or two bytes long. Single bytes take keys 0 to 255 and pairs
        // follow: 0x82 0xA0 becomes 256 + 0x82A0 = 33696.
        const size_t key = character.size() == 1 ? static_cast<unsigned char>(character[0])
                                                 : 256 + (static_cast<size_t>(static_cast<unsigned char>(character[0])) << 8 |
                                                          static_cast<unsigned char>(character[1]));
        // Allocated at the first drawn character, so a set used only for measuring does without
        // this table.
        if (characterGlyphs_.empty())
            characterGlyphs_.resize(256 + 65536);
        std::optional<std::vector<Glyph>>& glyphs = characterGlyphs_[key];
        // An engaged but empty list also counts as converted, so a character that yields no units
        // is not converted again.
        if (!glyphs) {
            glyphs.emplace();
            for (char16_t unit : CodePage::Ansi().ToUtf16(character))
                glyphs->push_back(GlyphOf(unit));
        }
        out.insert(out.end(), glyphs->begin(), glyphs->end());
    }

protected:
    int Measure(std::string_view character) override
    {
        int width = 0;
        for (char16_t unit : CodePage::Ansi().ToUtf16(character))
            width += GlyphOf(unit).advance;
        return width;
    }

private:
    const Glyph& GlyphOf(char16_t unit)
    {
        Glyph& glyph = glyphs_[unit];
        if (known_[unit])
            return glyph;
        // Marked before the search because every path below stores a result, including the one
        // where both faces fail.
        known_[unit] = true;
        const QChar character(unit);
        for (int face = 0; face < 2; ++face) {
            quint32 index = 0;
            int count = 1;
            // Index 0 is the font's missing-glyph entry, so it counts as not found and the next
            // face is tried.
            if (!faces_[face].glyphIndexesForChars(&character, 1, &index, &count) || index == 0)
                continue;
            glyph = {face, index, AdvanceOf(face, index)};
            return glyph;
        }
        glyph = {0, 0, AdvanceOf(0, 0)}; // neither face has it: the missing-glyph box
        return glyph;
    }

    int AdvanceOf(int face, quint32 index) const
    {
        QPointF advance;
        faces_[face].advancesForGlyphIndexes(&index, &advance, 1, QRawFont::UseDesignMetrics);
        // Rounding here, once per glyph, keeps sums whole: three advances of 7.4 make 21, not 22.
        return static_cast<int>(std::lround(advance.x()));
    }

    QRawFont faces_[2];
    int height_ = 0;
    int ascent_ = 0;
    std::vector<Glyph> glyphs_; // per UTF-16 unit
    std::vector<bool> known_;
    std::vector<std::optional<std::vector<Glyph>>> characterGlyphs_; // per single byte, then per byte pair
};

TextMetrics& TextMetrics::Current()
{
    auto& slot = CurrentSlot();
    if (slot)
        return *slot;
    return QtTextMetrics::Instance();
}

void TextMetrics::SetCurrent(std::shared_ptr<TextMetrics> metrics)
{
    CurrentSlot() = std::move(metrics);
}

QtTextMetrics& QtTextMetrics::Instance()
{
    static QtTextMetrics instance;
    return instance;
}

// Tries the last font used, then the cache, and builds a set only when both miss. The reference
// stays valid until a later call sees a new code page generation and clears the cache.
QtTextMetrics::FaceSet& QtTextMetrics::Faces(const TFont& font)
{
    if (codePageGeneration_ != CodePage::Generation()) {
        cache_.clear(); // the character widths belong to the code page
        // last_ points into the cache just cleared and would dangle.
        last_ = nullptr;
        codePageGeneration_ = CodePage::Generation();
    }
    // Spares repeated calls with one font the key's string copy and the map search. A change of
    // underline alone misses here but finds the same set below.
    if (last_ && font.Name == lastFont_.Name && font.Height == lastFont_.Height && font.Style == lastFont_.Style)
        return *last_;
    // Underline and strike-out do not change glyphs or advances, so they are left out of the key
    // and plain and underlined text share a set.
    const Key key{font.Name, font.Height, font.Style & (fsBold | fsItalic)};
    auto& slot = cache_[key];
    if (!slot)
        slot = std::make_unique<FaceSet>(font);
    last_ = slot.get();
    lastFont_ = font;
    return *slot;
}

int QtTextMetrics::TextWidth(const TFont& font, std::string_view bytes)
{
    return SumOfCharacterWidths(Faces(font), CodePage::Ansi(), bytes);
}

int QtTextMetrics::TextHeight(const TFont& font)
{
    return Faces(font).Height();
}

// The cache owns the result; callers must not delete it or keep it across a code page change.
CharWidths* QtTextMetrics::WidthsOf(const TFont& font)
{
    return &Faces(font);
}

void QtTextMetrics::DrawText(QPainter& painter, const TFont& font, int x, int y, std::string_view bytes)
{
    DrawTexts(painter, font, {PlacedText{x, y, bytes}});
}

void QtTextMetrics::DrawTexts(QPainter& painter, const TFont& font, const std::vector<PlacedText>& texts)
{
    FaceSet& faces = Faces(font);
    const CodePage& codePage = CodePage::Ansi();
    // A glyph run holds a single raw font, so glyphs are collected per face, across all the texts,
    // and drawn in at most two runs.
    QList<quint32> indexes[2];
    QList<QPointF> positions[2];
    std::vector<Glyph> glyphs;
    for (const PlacedText& text : texts) {
        glyphs.clear();
        for (size_t i = 0; i < text.Bytes.size();) {
            const size_t length = CharacterLength(codePage, text.Bytes, i);
            faces.AppendGlyphs(text.Bytes.substr(i, length), glyphs);
            i += length;
        }
        int pen = text.X;
        for (const Glyph& glyph : glyphs) {
            indexes[glyph.face].append(glyph.index);
            // Y is the top of the cell while glyphs sit on the baseline. The chosen face's ascent
            // serves both faces, so fallback glyphs share the line: Y 100 with ascent 12 puts both
            // at 112.
            positions[glyph.face].append(QPointF(pen, text.Y + faces.Ascent()));
            pen += glyph.advance;
        }
    }
    painter.save();
    painter.setPen(QColor::fromRgb(font.Color));
    for (int face = 0; face < 2; ++face) {
        if (indexes[face].isEmpty())
            continue;
        QGlyphRun run;
        run.setRawFont(faces.Face(face));
        run.setGlyphIndexes(indexes[face]);
        run.setPositions(positions[face]);
        // Taken from the caller's font, since the cached set may have been built from one with
        // other line styles.
        run.setUnderline(font.Style & fsUnderline);
        run.setStrikeOut(font.Style & fsStrikeOut);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    painter.restore();
}
