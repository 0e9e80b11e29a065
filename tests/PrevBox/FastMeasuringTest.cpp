// Row fitting from the font's table of character widths against measuring every candidate row as
// a string: the same rows, byte for byte, on the real fonts, over fixtures and random texts.

#include "PrevBox/layout/PageLayout.h"
#include "PrevBox/layout/PageSamples.h"
#include "PrevBox/layout/SourceLines.h"
#include "platform/text/QtTextMetrics.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <sstream>

namespace {

// The real fonts, but without their table: every candidate is measured as a string.
class StringsOnly : public TextMetrics {
public:
    int TextWidth(const TFont& font, const CodePage& codePage, std::string_view bytes) override
    {
        return QtTextMetrics::Instance().TextWidth(font, codePage, bytes);
    }
    int TextHeight(const TFont& font) override { return QtTextMetrics::Instance().TextHeight(font); }
};

// The bytes every row of the text takes, row after row, in a column of the given width.
std::vector<int> Rows(const std::string& text, int width, const LineSettings& settings, const TFont& font, const CodePage& codePage)
{
    TMetafile scratch;
    TCanvas canvas(scratch);
    canvas.Code = &codePage;
    canvas.Font = font;
    const TRect rect{0, 0, width - 1, 1 << 20};
    std::vector<int> rows;
    std::string_view rest = text;
    int lineNo = 1;
    while (!rest.empty() && rest.front() != '\0') {
        const int taken = FitLine(canvas, rest, rect, 1, lineNo++, settings).Consumed;
        if (taken == 0)
            break;
        rows.push_back(taken);
        rest.remove_prefix(static_cast<size_t>(taken));
    }
    return rows;
}

std::string FileBytes(const std::string& name)
{
    std::ifstream file(std::string(KAMIVIEW_SOURCE_DIR) + "/tests/fixtures/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

std::string RandomBytes(std::mt19937& random, size_t size)
{
    std::uniform_int_distribution<int> byte(1, 255);
    std::uniform_int_distribution<int> kind(0, 30);
    std::string text;
    while (text.size() < size) {
        const int k = kind(random);
        text += k == 0 ? std::string("\r\n") : k == 1 ? std::string("\t") : std::string(1, static_cast<char>(byte(random)));
    }
    return text;
}

void ExpectSameRows(const std::string& text, const std::string& what, const CodePage& codePage = CodePage::Ansi())
{
    TFont proportional;
    proportional.Name = "IPAPMincho";
    proportional.PixelsPerInch = 600;
    proportional.SetSize(10);
    TFont gothic = proportional;
    gothic.Name = "ＭＳ ゴシック";
    gothic.SetSize(12);
    for (const TFont& font : {gothic, proportional}) {
        for (const int width : {230, 1000, 2008, 4048}) {
            for (const LineSettings& settings : {LineSettings{0, 8}, LineSettings{-4, 4}, LineSettings{3, 0}}) {
                TextMetrics::SetCurrent(nullptr);
                const std::vector<int> fast = Rows(text, width, settings, font, codePage);
                TextMetrics::SetCurrent(std::make_shared<StringsOnly>());
                const std::vector<int> measured = Rows(text, width, settings, font, codePage);
                TextMetrics::SetCurrent(nullptr);
                ASSERT_EQ(fast, measured) << what << ", " << font.Name << ", width " << width << ", tab size " << settings.TabSize;
            }
        }
    }
}

} // namespace

TEST(FastMeasuring, SameRowsForTheFixtures)
{
    ExpectSameRows(FileBytes("japanese-sjis.txt"), "japanese-sjis.txt");
}

TEST(FastMeasuring, SameRowsForRandomBytes)
{
    for (unsigned seed = 1; seed <= 40; ++seed) {
        std::mt19937 random(seed);
        ExpectSameRows(RandomBytes(random, 3000), "seed " + std::to_string(seed));
    }
}

TEST(FastMeasuring, SameRowsForALongLineWithTabsAndLoneLeadBytes)
{
    std::string line;
    const std::string kanji = CodePage::Ansi().FromUtf8("漢字かなカナ");
    for (int i = 0; i < 300; ++i)
        line += kanji + "\tabc\x81" + (i % 7 == 0 ? "\x8A" : "") + " ";
    ExpectSameRows(line + "\x8A", "long line");
}

// Japanese with tabs, blanks and Latin letters, and now and then a byte that is no character, in
// the code pages read a code point at a time.
TEST(FastMeasuring, SameRowsInUtf8AndEucJp)
{
    const std::u32string pieces[] = {U"漢字", U"かな", U"カナ", U"\t", U"abc", U" ", U"。", U"ｶﾅ", U"\r\n", U"①"};
    for (unsigned seed = 1; seed <= 8; ++seed) {
        std::mt19937 random(seed);
        std::u32string text;
        for (int i = 0; i < 600; ++i)
            text += pieces[std::uniform_int_distribution<size_t>(0, std::size(pieces) - 1)(random)];
        const std::string utf8 = QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())).toStdString();
        for (const CodePage* codePage : {&CodePage::Utf8(), &CodePage::Named("EUC-JP")}) {
            std::string bytes = codePage->FromUtf8(utf8);
            bytes.insert(bytes.find("abc", bytes.size() / 2) + 1, "\xFF");
            ExpectSameRows(bytes, "seed " + std::to_string(seed), *codePage);
        }
    }
}
