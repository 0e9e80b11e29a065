// Characters no installed face has, with the faces installed here: IPA fonts, Noto CJK (Hangul
// among others), Noto Color Emoji and DejaVu; what no face has is asked of fontconfig (Thai on a
// bare machine).

#include "platform/text/MissingGlyphs.h"
#include "support/NoFaceCharacters.h"

#include <gtest/gtest.h>

namespace {

TFont Gothic()
{
    TFont font;
    font.Name = "ＭＳ ゴシック";
    font.SetSize(12);
    return font;
}

} // namespace

std::ostream& operator<<(std::ostream& out, const MissingCharacter& m)
{
    return out << m.Line << ":" << m.Column << " U+" << std::hex << static_cast<unsigned>(m.CodePoint) << std::dec;
}

// Lines end at LF, CR LF once; columns are code points (the tab one, 한 two, ... the first
// without a face seven); control characters (CR, tab, a bell) are never listed; Hangul and emoji
// come from faces that have them.
TEST(MissingGlyphs, CharactersWithoutAFaceAreListedWithTheirPlaces)
{
    const std::vector<char32_t> none = CodePointsNoFaceHas(2);
    const std::string text = "漢字\r\n\t한글 😀 " + Utf8Of(none[0]) + Utf8Of(none[1]) + "\x07\n" + Utf8Of(none[0]) + "a\n";
    const std::vector<MissingCharacter> expected = {{2, 7, none[0]}, {2, 8, none[1]}, {3, 1, none[0]}};
    EXPECT_EQ(CharactersWithoutAFace(Gothic(), CodePage::Utf8(), text), expected);
}

TEST(MissingGlyphs, JapaneseInEveryCodePageHasItsFaces)
{
    const std::string utf8 = "いろは、ｶﾀｶﾅ。①〜Ⅻ ～ ― 髙﨑\r\n";
    EXPECT_TRUE(CharactersWithoutAFace(Gothic(), CodePage::Utf8(), utf8).empty());
    EXPECT_TRUE(CharactersWithoutAFace(Gothic(), CodePage::Ansi(), CodePage::Ansi().FromUtf8("いろは、ｶﾀｶﾅ。①Ⅻ ～ ― 髙﨑\r\n")).empty());
}

// Long runs of ASCII, which the search passes over in words, still count their columns and lines.
TEST(MissingGlyphs, PlacesAfterLongAsciiRuns)
{
    const std::vector<char32_t> none = CodePointsNoFaceHas(2);
    const std::string text = "abcdefghijklmnopqrstuvwxyz " + Utf8Of(none[0]) + "\n" // 27 code points before it
                             "\n"
                             "0123456789012345678901234567890漢字" + Utf8Of(none[1]) + " and more text\r\n"; // 31 digits, 2 kanji
    const std::vector<MissingCharacter> expected = {{1, 28, none[0]}, {3, 34, none[1]}};
    EXPECT_EQ(CharactersWithoutAFace(Gothic(), CodePage::Utf8(), text), expected);
}
