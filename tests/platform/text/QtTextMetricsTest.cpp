// Real fonts: the IPA faces standing in for the Windows Japanese faces, advances summed without
// kerning, and drawing placing every glyph where it was measured.

#include "platform/text/CodePage.h"
#include "platform/text/QtFont.h"
#include "platform/text/QtTextMetrics.h"
#include "support/NoFaceCharacters.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

TFont GothicAt600Dpi(int points = 12)
{
    TFont font;
    font.Name = "ＭＳ ゴシック";
    font.PixelsPerInch = 600;
    font.SetSize(points);
    return font;
}

std::string Sjis(const char* utf8)
{
    return CodePage::Ansi().FromUtf8(utf8);
}

// Columns of the image that hold a dark pixel.
std::pair<int, int> InkColumns(const QImage& image)
{
    int first = image.width();
    int last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

} // namespace

TEST(QtTextMetrics, WindowsJapaneseFacesUseTheIpaSubstitutes)
{
    // The face the font machinery resolves is the IPA face itself (fontconfig names it in the
    // locale's language, "IPA明朝"), not the default face (IPAGothic in a Japanese locale).
    auto resolved = [](const QString& family) { return QFontInfo(QFont(family)).family(); };
    EXPECT_EQ(QFontInfo(ToQFont(GothicAt600Dpi())).family(), resolved(QStringLiteral("IPAGothic")));
    TFont mincho = GothicAt600Dpi();
    mincho.Name = "ＭＳ 明朝";
    EXPECT_EQ(QFontInfo(ToQFont(mincho)).family(), resolved(QStringLiteral("IPAMincho")));
    mincho.Name = "ＭＳ Ｐ明朝";
    EXPECT_EQ(QFontInfo(ToQFont(mincho)).family(), resolved(QStringLiteral("IPAPMincho")));
    const QString fallback = resolved(QStringLiteral("No Such Face"));
    EXPECT_NE(resolved(QStringLiteral("IPAMincho")), fallback);
    EXPECT_NE(resolved(QStringLiteral("IPAPMincho")), fallback);
    EXPECT_NE(resolved(QStringLiteral("IPAPMincho")), resolved(QStringLiteral("IPAMincho")));
    EXPECT_EQ(ToQFont(GothicAt600Dpi()).pixelSize(), 100);
}

TEST(QtTextMetrics, FullWidthIsTheEmAndHalfWidthHalfOfIt)
{
    QtTextMetrics& metrics = QtTextMetrics::Instance();
    const TFont font = GothicAt600Dpi(); // a 100-pixel em
    EXPECT_EQ(metrics.TextWidth(font, CodePage::Ansi(), Sjis("漢")), 100);
    EXPECT_EQ(metrics.TextWidth(font, CodePage::Ansi(), Sjis("漢字の練習")), 500);
    EXPECT_EQ(metrics.TextWidth(font, CodePage::Ansi(), "ABCDEFGHIJ"), 500);
    EXPECT_EQ(metrics.TextWidth(font, CodePage::Ansi(), Sjis("ｶﾅ")), 100); // half-width katakana
    EXPECT_EQ(metrics.TextWidth(font, CodePage::Ansi(), ""), 0);
    EXPECT_EQ(metrics.TextHeight(font), 108); // IPAGothic's ascent and descent make 1.08 em
}

TEST(QtTextMetrics, WidthIsTheSumOfTheParts)
{
    QtTextMetrics& metrics = QtTextMetrics::Instance();
    TFont font = GothicAt600Dpi();
    font.Name = "DejaVu Sans"; // proportional, kerning pairs such as "AV" are ignored
    const std::string text = "AVATAR To";
    int sum = 0;
    for (char c : text)
        sum += metrics.TextWidth(font, CodePage::Ansi(), std::string(1, c));
    EXPECT_EQ(metrics.TextWidth(font, CodePage::Ansi(), text), sum);
}

TEST(QtTextMetrics, MissingCharactersComeFromTheJapaneseFallback)
{
    QtTextMetrics& metrics = QtTextMetrics::Instance();
    TFont latin = GothicAt600Dpi();
    latin.Name = "DejaVu Sans";
    EXPECT_EQ(metrics.TextWidth(latin, CodePage::Ansi(), Sjis("漢字")), 200);
}

TEST(QtTextMetrics, DrawnTextStaysInsideItsMeasuredWidth)
{
    QtTextMetrics& metrics = QtTextMetrics::Instance();
    TFont font = GothicAt600Dpi(3); // 25-pixel em
    const std::string text = Sjis("ABC漢字xyz");
    const int width = metrics.TextWidth(font, CodePage::Ansi(), text);
    QImage image(width + 40, metrics.TextHeight(font) + 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        metrics.DrawTexts(painter, font, {{20, 5, text, &CodePage::Ansi()}});
    }
    const auto [first, last] = InkColumns(image);
    EXPECT_GE(first, 20);
    EXPECT_LE(last, 20 + width);
    EXPECT_GT(last - first, width * 3 / 4); // the whole text is drawn, not a part of it
}

// Texts drawn together in one font are decorated one by one: each underline and strike-out
// spans its own text on its own baseline.
TEST(QtTextMetrics, TextsDrawnTogetherHaveTheirOwnDecorations)
{
    QtTextMetrics& metrics = QtTextMetrics::Instance();
    TFont font = GothicAt600Dpi(3);
    font.Style = fsUnderline | fsStrikeOut;
    const std::string longText = Sjis("ABCDEFGH");
    const std::string shortText = Sjis("AB");
    const int rowHeight = metrics.TextHeight(font) + 10;
    QImage image(metrics.TextWidth(font, CodePage::Ansi(), longText) + 40, 2 * rowHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        metrics.DrawTexts(painter, font, {{20, 0, shortText, &CodePage::Ansi()}, {20, rowHeight, longText, &CodePage::Ansi()}});
    }
    // A bar is a row dark across the whole short text: the glyphs alone leave gaps between letters.
    const int ascent = metrics.Ascent(font);
    const int shortWidth = metrics.TextWidth(font, CodePage::Ansi(), shortText);
    std::vector<int> bars;
    for (int y = 0; y < rowHeight; ++y) {
        bool dark = true;
        for (int x = 20; x < 20 + shortWidth && dark; ++x)
            dark = qGray(image.pixel(x, y)) < 128;
        if (dark)
            bars.push_back(y);
    }
    // The strike-out a third of the ascent above the baseline, the underline below the baseline.
    const int strikeOut = ascent - ascent / 3;
    EXPECT_TRUE(std::any_of(bars.begin(), bars.end(), [&](int y) { return std::abs(y - strikeOut) <= 2; })) << strikeOut;
    EXPECT_TRUE(std::any_of(bars.begin(), bars.end(), [&](int y) { return y > ascent && y < metrics.TextHeight(font); }));
    for (int y : bars) {
        EXPECT_EQ(qGray(image.pixel(20 + shortWidth + 3, y)), 255) << y;             // not past its text's end
        EXPECT_LT(qGray(image.pixel(20 + shortWidth + 3, y + rowHeight)), 128) << y; // the long text's own
    }
    EXPECT_EQ(metrics.Decorations(font, 20, ascent, 10).size(), 2u);
}

namespace {

QImage Drawn(const TFont& font, const std::string& utf8)
{
    QtTextMetrics& metrics = QtTextMetrics::Instance();
    QImage image(metrics.TextWidth(font, CodePage::Utf8(), utf8) + 20, metrics.TextHeight(font) + 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    metrics.DrawTexts(painter, font, {{10, 5, utf8, &CodePage::Utf8()}});
    return image;
}

} // namespace

// 辻 with U+E0100 is the one-dot form in the Adobe-Japan1 collection, the plain 辻 of Noto Sans
// CJK JP the two-dot one: the sequence draws the face's variation glyph, as wide as the base.
// IPAGothic has no variation glyphs: there the sequence draws the base.
TEST(QtTextMetrics, AnIdeographicVariationSequenceDrawsTheFacesVariationGlyph)
{
    QtTextMetrics& metrics = QtTextMetrics::Instance();
    TFont noto = GothicAt600Dpi();
    noto.Name = "Noto Sans CJK JP";
    const std::string plain = "辻";
    const std::string oneDot = "辻\U000E0100";
    EXPECT_EQ(metrics.TextWidth(noto, CodePage::Utf8(), oneDot), metrics.TextWidth(noto, CodePage::Utf8(), plain));
    std::vector<QtTextMetrics::Glyph> plainGlyphs;
    std::vector<QtTextMetrics::Glyph> variedGlyphs;
    metrics.AppendGlyphs(noto, CodePage::Utf8(), plain, plainGlyphs);
    metrics.AppendGlyphs(noto, CodePage::Utf8(), oneDot, variedGlyphs);
    ASSERT_EQ(variedGlyphs.size(), 1u); // the selector itself draws nothing
    EXPECT_NE(variedGlyphs[0].Index, plainGlyphs[0].Index);
    EXPECT_EQ(variedGlyphs[0].CodePoint, U'辻'); // and shows the base in a PDF's text
    EXPECT_NE(Drawn(noto, oneDot), Drawn(noto, plain));

    const TFont gothic = GothicAt600Dpi();
    EXPECT_EQ(Drawn(gothic, oneDot), Drawn(gothic, plain));
}

// A combining mark with no advance of its own draws over its base: decomposed が covers the
// width of か alone.
TEST(QtTextMetrics, ACombiningMarkDrawsOverItsBase)
{
    QtTextMetrics& metrics = QtTextMetrics::Instance();
    TFont noto = GothicAt600Dpi();
    noto.Name = "Noto Sans CJK JP";
    EXPECT_EQ(metrics.TextWidth(noto, CodePage::Utf8(), "か\u3099"), metrics.TextWidth(noto, CodePage::Utf8(), "か"));
    EXPECT_NE(Drawn(noto, "か\u3099"), Drawn(noto, "か"));
}

// Hangul is in neither IPA face: it comes from a face fontconfig picks (Noto Sans CJK here) and is
// drawn.  A character no installed face has is the chosen face's missing-glyph box.
TEST(QtTextMetrics, CharactersNeitherIpaFaceHasComeFromAFaceThatHasThem)
{
    QtTextMetrics& metrics = QtTextMetrics::Instance();
    const TFont gothic = GothicAt600Dpi();
    std::vector<QtTextMetrics::Glyph> glyphs;
    metrics.AppendGlyphs(gothic, CodePage::Utf8(), "한" + Utf8Of(CodePointsNoFaceHas(1)[0]), glyphs);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_GE(glyphs[0].Face, 2);
    EXPECT_NE(glyphs[0].Index, 0u);
    EXPECT_TRUE(metrics.Face(gothic, glyphs[0].Face).familyName().contains(QStringLiteral("CJK")))
        << metrics.Face(gothic, glyphs[0].Face).familyName().toStdString();
    EXPECT_EQ(glyphs[1].Face, 0);
    EXPECT_EQ(glyphs[1].Index, 0u);
    const auto [first, last] = InkColumns(Drawn(gothic, "한"));
    EXPECT_LT(first, last); // drawn, not blank
}

// Set upright in a column, a half-width voiced mark joins the kana it voices: ﾄﾞ is the one glyph
// of ド; ｱﾞ, which make no kana, stay two glyphs.
TEST(QtTextMetrics, AVoicedMarkJoinsItsHalfWidthKanaUpright)
{
    QtTextMetrics& metrics = QtTextMetrics::Instance();
    const TFont gothic = GothicAt600Dpi();
    auto upright = [&](std::string_view text) {
        std::vector<QtTextMetrics::Glyph> glyphs;
        metrics.AppendGlyphs(gothic, CodePage::Utf8(), text, glyphs, TextSetting::Upright);
        return glyphs;
    };
    const std::vector<QtTextMetrics::Glyph> joined = upright("ﾄﾞ");
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0].Index, upright("ド")[0].Index);
    EXPECT_EQ(joined[0].CodePoint, U'ド');
    EXPECT_EQ(upright("ｱﾞ").size(), 2u);
    std::vector<QtTextMetrics::Glyph> across;
    metrics.AppendGlyphs(gothic, CodePage::Utf8(), "ﾄﾞ", across);
    EXPECT_EQ(across.size(), 2u); // across, as the line printer sets them
}
