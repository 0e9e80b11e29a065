#include "platform/text/QtTextMetrics.h"

#include "platform/text/CodePage.h"
#include "platform/text/QtFont.h"

#include <QGlyphRun>
#include <QPainter>

#include <cmath>
#include <optional>

namespace {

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
        height_ = static_cast<int>(std::lround(faces_[0].ascent() + faces_[0].descent()));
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
        const size_t key = character.size() == 1 ? static_cast<unsigned char>(character[0])
                                                 : 256 + (static_cast<size_t>(static_cast<unsigned char>(character[0])) << 8 |
                                                          static_cast<unsigned char>(character[1]));
        if (characterGlyphs_.empty())
            characterGlyphs_.resize(256 + 65536);
        std::optional<std::vector<Glyph>>& glyphs = characterGlyphs_[key];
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
            width += GlyphOf(unit).Advance;
        return width;
    }

private:
    const Glyph& GlyphOf(char16_t unit)
    {
        Glyph& glyph = glyphs_[unit];
        if (known_[unit])
            return glyph;
        known_[unit] = true;
        const QChar character(unit);
        for (int face = 0; face < 2; ++face) {
            quint32 index = 0;
            int count = 1;
            if (!faces_[face].glyphIndexesForChars(&character, 1, &index, &count) || index == 0)
                continue;
            glyph = {face, index, AdvanceOf(face, index), unit};
            return glyph;
        }
        glyph = {0, 0, AdvanceOf(0, 0), unit}; // neither face has it: the missing-glyph box
        return glyph;
    }

    int AdvanceOf(int face, quint32 index) const
    {
        QPointF advance;
        faces_[face].advancesForGlyphIndexes(&index, &advance, 1, QRawFont::UseDesignMetrics);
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

QtTextMetrics::FaceSet& QtTextMetrics::Faces(const TFont& font)
{
    if (codePageGeneration_ != CodePage::Generation()) {
        cache_.clear(); // the character widths belong to the code page
        last_ = nullptr;
        codePageGeneration_ = CodePage::Generation();
    }
    if (last_ && font.Name == lastFont_.Name && font.Height == lastFont_.Height && font.Style == lastFont_.Style)
        return *last_;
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

CharWidths* QtTextMetrics::WidthsOf(const TFont& font)
{
    return &Faces(font);
}

void QtTextMetrics::DrawText(QPainter& painter, const TFont& font, int x, int y, std::string_view bytes)
{
    DrawTexts(painter, font, {PlacedText{x, y, bytes}});
}

void QtTextMetrics::AppendGlyphs(const TFont& font, std::string_view bytes, std::vector<Glyph>& out)
{
    FaceSet& faces = Faces(font);
    const CodePage& codePage = CodePage::Ansi();
    for (size_t i = 0; i < bytes.size();) {
        const size_t length = CharacterLength(codePage, bytes, i);
        faces.AppendGlyphs(bytes.substr(i, length), out);
        i += length;
    }
}

const QRawFont& QtTextMetrics::Face(const TFont& font, int face)
{
    return Faces(font).Face(face);
}

int QtTextMetrics::Ascent(const TFont& font)
{
    return Faces(font).Ascent();
}

std::vector<QRectF> QtTextMetrics::Decorations(const TFont& font, int x, int baseline, int width)
{
    std::vector<QRectF> bars;
    if (!(font.Style & (fsUnderline | fsStrikeOut)))
        return bars;
    const QRawFont& face = Face(font, 0);
    const double thickness = face.lineThickness();
    if (font.Style & fsUnderline)
        bars.emplace_back(x, baseline + face.underlinePosition() - thickness / 2, width, thickness);
    if (font.Style & fsStrikeOut)
        bars.emplace_back(x, baseline - face.ascent() / 3 - thickness / 2, width, thickness);
    return bars;
}

void QtTextMetrics::DrawTexts(QPainter& painter, const TFont& font, const std::vector<PlacedText>& texts)
{
    const int ascent = Ascent(font);
    QList<quint32> indexes[2];
    QList<QPointF> positions[2];
    std::vector<QRectF> bars;
    std::vector<Glyph> glyphs;
    for (const PlacedText& text : texts) {
        glyphs.clear();
        AppendGlyphs(font, text.Bytes, glyphs);
        int pen = text.X;
        for (const Glyph& glyph : glyphs) {
            indexes[glyph.Face].append(glyph.Index);
            positions[glyph.Face].append(QPointF(pen, text.Y + ascent));
            pen += glyph.Advance;
        }
        for (const QRectF& bar : Decorations(font, text.X, text.Y + ascent, pen - text.X))
            bars.push_back(bar);
    }
    painter.save();
    const QColor color = QColor::fromRgb(font.Color);
    painter.setPen(color);
    for (int face = 0; face < 2; ++face) {
        if (indexes[face].isEmpty())
            continue;
        QGlyphRun run;
        run.setRawFont(Face(font, face));
        run.setGlyphIndexes(indexes[face]);
        run.setPositions(positions[face]);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    // Drawn per text: a glyph run's own decoration would span every text in it.
    for (const QRectF& bar : bars)
        painter.fillRect(bar, color);
    painter.restore();
}
