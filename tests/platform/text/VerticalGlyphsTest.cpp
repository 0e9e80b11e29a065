// The glyphs of vertical writing: UAX #50's orientation of a character, half-width kana set as
// full-width ones, and the vertical forms IPAGothic and Noto Sans CJK JP give top to bottom
// (glyph indexes read from the faces installed here, with HarfBuzz 6.0).

#include "platform/text/VerticalGlyphs.h"

#include <QFont>
#include <QRawFont>

#include <gtest/gtest.h>

namespace {

QRawFont FaceNamed(const char* family)
{
    QFont font(QString::fromUtf8(family));
    font.setPixelSize(100);
    return QRawFont::fromFont(font);
}

// The glyph of a single character set left to right (the face's cmap) and top to bottom.
std::pair<unsigned, unsigned> HorizontalAndVertical(const HarfBuzzFace& face, const QRawFont& raw, char32_t character)
{
    const QList<quint32> horizontal = raw.glyphIndexesForString(QString::fromUcs4(&character, 1));
    const std::vector<ShapedGlyph> vertical = ShapeTopToBottom(face, std::u32string(1, character));
    return {horizontal.isEmpty() ? 0u : horizontal.front(), vertical.size() == 1 ? vertical.front().Glyph : 0u};
}

} // namespace

TEST(VerticalGlyphs, OrientationOfEachKind)
{
    EXPECT_EQ(VerticalOrientationOf(U'漢'), VerticalOrientation::Upright);
    EXPECT_EQ(VerticalOrientationOf(U'あ'), VerticalOrientation::Upright);
    EXPECT_EQ(VerticalOrientationOf(U'A'), VerticalOrientation::Turned);
    EXPECT_EQ(VerticalOrientationOf(U'1'), VerticalOrientation::Turned);
    EXPECT_EQ(VerticalOrientationOf(U'、'), VerticalOrientation::VerticalFormOrUpright);
    EXPECT_EQ(VerticalOrientationOf(U'っ'), VerticalOrientation::VerticalFormOrUpright);
    EXPECT_EQ(VerticalOrientationOf(U'「'), VerticalOrientation::VerticalFormOrTurned);
    EXPECT_EQ(VerticalOrientationOf(U'ー'), VerticalOrientation::VerticalFormOrTurned);
    EXPECT_EQ(VerticalOrientationOf(U'〜'), VerticalOrientation::VerticalFormOrTurned);
}

TEST(VerticalGlyphs, HalfWidthKanaAreSetAsFullWidthOnes)
{
    EXPECT_EQ(WithFullWidthKana(U"ｶｰﾄﾞ｡｢ﾊﾟ｣､ABC漢"), U"カード。「パ」、ABC漢");
    EXPECT_EQ(WithFullWidthKana(U"ＡＢＣ１２"), U"ＡＢＣ１２"); // full-width Latin stays as it is
    // Alone, each half-width mark is its own full-width spacing mark, not the other one.
    EXPECT_EQ(FullWidthKanaOf(U'ﾞ'), U'゛');
    EXPECT_EQ(FullWidthKanaOf(U'ﾟ'), U'゜');
    EXPECT_EQ(FullWidthKanaOf(U'ｶ'), U'カ');
    EXPECT_EQ(FullWidthKanaOf(U'漢'), U'漢');
}

// IPAGothic's vertical forms: "、" 389 → 7368, "「" 441 → 7392, "ー" 415 → 7372, "～" 420 → 7375,
// "―" 416 → 7373, "っ" 631 → 7404; "漢" stays 1288.
TEST(VerticalGlyphs, IpaGothicsVerticalForms)
{
    const QRawFont raw = FaceNamed("IPAGothic");
    ASSERT_EQ(raw.familyName(), QStringLiteral("IPAGothic"));
    const HarfBuzzFace face(raw);
    struct Case {
        char32_t character;
        unsigned horizontal;
        unsigned vertical;
    };
    const Case cases[] = {{U'、', 389, 7368}, {U'「', 441, 7392}, {U'ー', 415, 7372}, {U'～', 420, 7375},
                          {U'―', 416, 7373},  {U'っ', 631, 7404}, {U'漢', 1288, 1288}};
    for (const Case& c : cases)
        EXPECT_EQ(HorizontalAndVertical(face, raw, c.character), std::make_pair(c.horizontal, c.vertical))
            << static_cast<unsigned>(c.character);
}

TEST(VerticalGlyphs, NotoSansCjkVerticalForms)
{
    const QRawFont raw = FaceNamed("Noto Sans CJK JP");
    ASSERT_EQ(raw.familyName(), QStringLiteral("Noto Sans CJK JP"));
    const HarfBuzzFace face(raw);
    for (const char32_t turned : {U'、', U'。', U'「', U'」', U'ー', U'〜', U'…', U'っ'}) {
        const auto [horizontal, vertical] = HorizontalAndVertical(face, raw, turned);
        EXPECT_NE(horizontal, 0u) << static_cast<unsigned>(turned);
        EXPECT_NE(vertical, horizontal) << static_cast<unsigned>(turned);
    }
    const auto [horizontal, vertical] = HorizontalAndVertical(face, raw, U'漢');
    EXPECT_EQ(vertical, horizontal);
}

// "ｶｰﾄﾞ" set as "カード" takes the vertical prolonged sound mark, not a horizontal bar; each glyph
// keeps the index of the character it stands for.
TEST(VerticalGlyphs, HalfWidthKanaGetTheVerticalProlongedSoundMark)
{
    const QRawFont raw = FaceNamed("IPAGothic");
    const HarfBuzzFace face(raw);
    const std::vector<ShapedGlyph> glyphs = ShapeTopToBottom(face, WithFullWidthKana(U"ｶｰﾄﾞ"));
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[1].Glyph, 7372u);
    EXPECT_EQ(glyphs[0].Cluster, 0u);
    EXPECT_EQ(glyphs[1].Cluster, 1u);
    EXPECT_EQ(glyphs[2].Cluster, 2u);
}

TEST(VerticalGlyphs, AVoicedMarkMakesTheKanaItVoices)
{
    EXPECT_EQ(VoicedKanaOf(U'ﾄ', U'ﾞ'), U'ド');
    EXPECT_EQ(VoicedKanaOf(U'ﾊ', U'ﾟ'), U'パ');
    EXPECT_EQ(VoicedKanaOf(U'ｳ', U'ﾞ'), U'ヴ');
    EXPECT_EQ(VoicedKanaOf(U'ｱ', U'ﾞ'), 0u);
    EXPECT_EQ(VoicedKanaOf(U'ﾄ', U'ﾟ'), 0u);
    EXPECT_EQ(VoicedKanaOf(U'ﾞ', U'ﾞ'), 0u);
    EXPECT_EQ(VoicedKanaOf(U'ト', U'ﾞ'), 0u);
}
