// Row fitting from the font's table of character widths against measuring every candidate row as
// a string: the same rows, byte for byte, on the real fonts, over fixtures and random texts.

#include "PrevBox/layout/RowFitting.h"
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
std::vector<int> Rows(const std::string& text, int width, const RowSettings& settings, const TFont& font)
{
    TMetafile scratch;
    TCanvas canvas(scratch);
    canvas.Font = font;
    const TRect rect{0, 0, width - 1, 1 << 20};
    std::vector<int> rows;
    std::string_view rest = text;
    int lineNo = 1;
    while (!rest.empty() && rest.front() != '\0') {
        const int taken = FitRow(canvas, rest, rect, 1, lineNo++, Measuring, settings);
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

void ExpectSameRows(const std::string& text, const std::string& what)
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
            for (const RowSettings settings : {RowSettings{0, 8}, RowSettings{-4, 4}, RowSettings{3, 0}}) {
                TextMetrics::SetCurrent(nullptr);
                const std::vector<int> fast = Rows(text, width, settings, font);
                TextMetrics::SetCurrent(std::make_shared<StringsOnly>());
                const std::vector<int> measured = Rows(text, width, settings, font);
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
