#include "platform/QtTextMetrics.h"

#include "platform/CodePage.h"
#include "platform/QtFont.h"

#include <QGlyphRun>
#include <QPainter>

#include <cmath>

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

    // The glyphs of one character, converted on its own.
    void AppendGlyphs(std::string_view character, std::vector<Glyph>& out)
    {
        for (char16_t unit : CodePage::Ansi().ToUtf16(character))
            out.push_back(GlyphOf(unit));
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
        known_[unit] = true;
        const QChar character(unit);
        for (int face = 0; face < 2; ++face) {
            quint32 index = 0;
            int count = 1;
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
        return static_cast<int>(std::lround(advance.x()));
    }

    QRawFont faces_[2];
    int height_ = 0;
    int ascent_ = 0;
    std::vector<Glyph> glyphs_; // per UTF-16 unit
    std::vector<bool> known_;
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
    FaceSet& faces = Faces(font);
    const CodePage& codePage = CodePage::Ansi();
    std::vector<Glyph> glyphs;
    for (size_t i = 0; i < bytes.size();) {
        const size_t length = CharacterLength(codePage, bytes, i);
        faces.AppendGlyphs(bytes.substr(i, length), glyphs);
        i += length;
    }
    QList<quint32> indexes[2];
    QList<QPointF> positions[2];
    int pen = x;
    for (const Glyph& glyph : glyphs) {
        indexes[glyph.face].append(glyph.index);
        positions[glyph.face].append(QPointF(pen, y + faces.Ascent()));
        pen += glyph.advance;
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
        run.setUnderline(font.Style & fsUnderline);
        run.setStrikeOut(font.Style & fsStrikeOut);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    painter.restore();
}
