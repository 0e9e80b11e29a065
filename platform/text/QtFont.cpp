/*
 * Converts fonts between TFont and QFont. ToQFont maps the family name and derives a pixel size,
 * measuring a probe font when Height is a cell height. FromQFont writes a negative Height, an em
 * size, so converting its result back needs no probe.
 */
#include "platform/text/QtFont.h"

#include "platform/Units.h"

#include <QRawFont>

#include <cmath>
#include <utility>

namespace {

// Matches whole names exactly, including case and character width; any other name passes through
// unchanged.
QString SubstituteFace(const QString& name)
{
    static const std::pair<const char16_t*, const char*> table[] = {
        {u"ＭＳ ゴシック", "IPAGothic"},  {u"MS Gothic", "IPAGothic"},
        {u"ＭＳ Ｐゴシック", "IPAPGothic"}, {u"MS PGothic", "IPAPGothic"},
        {u"ＭＳ 明朝", "IPAMincho"},      {u"MS Mincho", "IPAMincho"},
        {u"ＭＳ Ｐ明朝", "IPAPMincho"},    {u"MS PMincho", "IPAPMincho"},
    };
    for (const auto& [windowsName, substitute] : table) {
        if (name == QString::fromUtf16(windowsName))
            return QString::fromLatin1(substitute);
    }
    return name;
}

} // namespace

QFont ToQFont(const TFont& font)
{
    QFont qfont(SubstituteFace(QString::fromStdString(font.Name)));
    qfont.setBold(font.Style & fsBold);
    qfont.setItalic(font.Style & fsItalic);
    qfont.setUnderline(font.Style & fsUnderline);
    qfont.setStrikeOut(font.Style & fsStrikeOut);
    qfont.setKerning(false);
    qfont.setHintingPreference(QFont::PreferNoHinting);
    // Without merging, a character the face lacks yields glyph 0, which lets FaceSet choose the
    // fallback itself.
    qfont.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferOutline));
    // A positive Height is the cell height; the em is then the part of it that is not leading.
    int pixels = font.Height < 0 ? -font.Height : font.Height;
    // Measured at an em of 1000 pixels to keep rounding small: with a cell of 1250, a Height of 20
    // gives 20 * 1000 / 1250 = 16.
    if (font.Height > 0) {
        QFont probe = qfont;
        probe.setPixelSize(1000);
        const QRawFont raw = QRawFont::fromFont(probe);
        const double cell = raw.ascent() + raw.descent();
        if (cell > 0)
            pixels = static_cast<int>(std::lround(font.Height * 1000.0 / cell));
    }
    // Qt needs a size above zero, so a Height of 0 becomes one pixel.
    qfont.setPixelSize(pixels > 0 ? pixels : 1);
    return qfont;
}

TFont FromQFont(const QFont& font, const TFont& base)
{
    TFont result = base;
    result.Name = font.family().toStdString();
    // pixelSize() is -1 for a font sized in points. At 96 pixels and 72 points to the inch, 10.5
    // points become -14.
    if (font.pixelSize() > 0)
        result.Height = -font.pixelSize();
    else
        result.Height = -static_cast<int>(std::lround(font.pointSizeF() * result.PixelsPerInch / PointsPerInch));
    result.Style = (font.bold() ? fsBold : 0u) | (font.italic() ? fsItalic : 0u) |
        (font.underline() ? fsUnderline : 0u) | (font.strikeOut() ? fsStrikeOut : 0u);
    return result;
}
