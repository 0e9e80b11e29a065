#include "platform/QtTextMetrics.h"

#include "platform/CodePage.h"
#include "platform/QtFont.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>
#include <QString>

#include <cmath>

namespace {

std::shared_ptr<TextMetrics>& CurrentSlot()
{
    static std::shared_ptr<TextMetrics> slot;
    return slot;
}

constexpr const char* FallbackFace = "IPAGothic";

} // namespace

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
    const Key key{font.Name, font.Height, font.Style & (fsBold | fsItalic)};
    auto& slot = cache_[key];
    if (!slot) {
        slot = std::make_unique<FaceSet>();
        const QFont qfont = ToQFont(font);
        slot->faces[0] = QRawFont::fromFont(qfont);
        QFont fallback = qfont;
        fallback.setFamily(QString::fromLatin1(FallbackFace));
        slot->faces[1] = QRawFont::fromFont(fallback);
        slot->ascent = static_cast<int>(std::lround(slot->faces[0].ascent()));
        slot->height = static_cast<int>(std::lround(slot->faces[0].ascent() + slot->faces[0].descent()));
        slot->bmp.resize(0x10000);
        slot->known.resize(0x10000);
    }
    return *slot;
}

const QtTextMetrics::Glyph& QtTextMetrics::GlyphOf(FaceSet& faces, char16_t unit)
{
    Glyph& glyph = faces.bmp[unit];
    if (faces.known[unit])
        return glyph;
    faces.known[unit] = true;
    const QChar character(unit);
    for (int face = 0; face < 2; ++face) {
        quint32 index = 0;
        int count = 1;
        if (!faces.faces[face].glyphIndexesForChars(&character, 1, &index, &count) || index == 0)
            continue;
        QPointF advance;
        faces.faces[face].advancesForGlyphIndexes(&index, &advance, 1, QRawFont::UseDesignMetrics);
        glyph = {face, index, static_cast<int>(std::lround(advance.x()))};
        return glyph;
    }
    // Neither face has it: the chosen face's "missing glyph" box.
    QPointF advance;
    quint32 missing = 0;
    faces.faces[0].advancesForGlyphIndexes(&missing, &advance, 1, QRawFont::UseDesignMetrics);
    glyph = {0, 0, static_cast<int>(std::lround(advance.x()))};
    return glyph;
}

std::vector<QtTextMetrics::Glyph> QtTextMetrics::Layout(FaceSet& faces, std::string_view bytes)
{
    const std::u16string text = CodePage::Ansi().ToUtf16(bytes);
    std::vector<Glyph> glyphs;
    glyphs.reserve(text.size());
    for (char16_t unit : text)
        glyphs.push_back(GlyphOf(faces, unit));
    return glyphs;
}

int QtTextMetrics::TextWidth(const TFont& font, std::string_view bytes)
{
    FaceSet& faces = Faces(font);
    int width = 0;
    for (const Glyph& glyph : Layout(faces, bytes))
        width += glyph.advance;
    return width;
}

int QtTextMetrics::TextHeight(const TFont& font)
{
    return Faces(font).height;
}

void QtTextMetrics::DrawText(QPainter& painter, const TFont& font, int x, int y, std::string_view bytes)
{
    FaceSet& faces = Faces(font);
    QList<quint32> indexes[2];
    QList<QPointF> positions[2];
    int pen = x;
    for (const Glyph& glyph : Layout(faces, bytes)) {
        indexes[glyph.face].append(glyph.index);
        positions[glyph.face].append(QPointF(pen, y + faces.ascent));
        pen += glyph.advance;
    }
    painter.save();
    painter.setPen(QColor::fromRgb(font.Color));
    for (int face = 0; face < 2; ++face) {
        if (indexes[face].isEmpty())
            continue;
        QGlyphRun run;
        run.setRawFont(faces.faces[face]);
        run.setGlyphIndexes(indexes[face]);
        run.setPositions(positions[face]);
        run.setUnderline(font.Style & fsUnderline);
        run.setStrikeOut(font.Style & fsStrikeOut);
        painter.drawGlyphRun(QPointF(0, 0), run);
    }
    painter.restore();
}
