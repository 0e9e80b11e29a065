// Vertical writing on the fixed-pitch canvas: every byte one unit across, so in Shift-JIS an
// upright character takes two units down the column (the em, "漢" across) and a turned ASCII
// letter one; columns are a row's height, three units, apart, from the right.

#include "PrevBox/layout/VerticalLines.h"
#include "support/BoxFixture.h"
#include "support/FixedPitch.h"

#include <gtest/gtest.h>

namespace {

std::string Sjis(const char* utf8)
{
    return CodePage::Ansi().FromUtf8(utf8);
}

struct Placed {
    std::string text; // UTF-8
    int x;
    int y;
    TextSetting setting;
    bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Placed& p)
{
    return out << p.text << " at " << p.x << "," << p.y << " " << static_cast<int>(p.setting);
}

// Three columns of ten units: from x 9 leftwards, centres at 8 (9 - 3 / 2), 5 and 2.
std::vector<Placed> Columns(const std::string& text, const LineSettings& settings, LayoutResult* result = nullptr)
{
    ScopedFixedPitch pitch(1, 3);
    TMetafile picture;
    TCanvas canvas(picture);
    LineSettings vertical = settings;
    vertical.Vertical = true;
    const LayoutResult laidOut = DrawPage(canvas, text, TRect{0, 0, 8, 9}, 1, vertical);
    if (result)
        *result = laidOut;
    std::vector<Placed> placed;
    for (const MetafileOp& op : picture.Ops) {
        const TextOp& drawn = std::get<TextOp>(op);
        placed.push_back({CodePage::Ansi().ToUtf8(drawn.Text), drawn.X, drawn.Y, drawn.Setting});
    }
    return placed;
}

constexpr TextSetting Up = TextSetting::Upright;
constexpr TextSetting Turned = TextSetting::Turned;

} // namespace

TEST(VerticalLines, UprightCharactersAnEmEachAndTurnedRunsAsWideAsTheyAre)
{
    LayoutResult result;
    // Five upright characters fill a column; か and き take four units, "ab" two more.
    const std::vector<Placed> placed = Columns(Sjis("あいうえおかきab"), LineSettings{}, &result);
    EXPECT_EQ(result.LineCount, 2);
    EXPECT_EQ(result.ByteCount, 16);
    // Upright: centred on the column, an em (two units) wide; the turned run with its cell's top
    // against x = centre + 3 / 2.
    const std::vector<Placed> expected = {
        {"あ", 7, 0, Up}, {"い", 7, 2, Up}, {"う", 7, 4, Up}, {"え", 7, 6, Up}, {"お", 7, 8, Up},
        {"か", 4, 0, Up}, {"き", 4, 2, Up}, {"ab", 6, 4, Turned},
    };
    EXPECT_EQ(placed, expected);
}

// Half-width kana stand upright, an em each, as the full-width forms they are drawn as; a voiced
// mark joins the kana it voices (ﾄﾞ is ド, one em), not one it cannot (ｱﾞ).
TEST(VerticalLines, HalfWidthKanaStandUpright)
{
    const std::vector<Placed> expected = {{"ｶ", 7, 0, Up}, {"ｰ", 7, 2, Up}, {"ﾄﾞ", 7, 4, Up}, {"ｱ", 7, 6, Up}, {"ﾞ", 7, 8, Up}};
    EXPECT_EQ(Columns(Sjis("ｶｰﾄﾞｱﾞ"), LineSettings{}), expected);
}

// 縦中横: a run of up to two digits stands upright side by side in one em, centred; a longer
// run, or any run with it off, is turned and as long as it is wide.
TEST(VerticalLines, ShortRunsOfDigitsSideBySideInOneCell)
{
    LineSettings twoDigits;
    twoDigits.SideBySideDigits = 2;
    LineSettings off;
    off.SideBySideDigits = 0;
    struct Case {
        const char* name;
        std::string text;
        LineSettings settings;
        std::vector<Placed> placed;
    };
    const Case cases[] = {
        {"one digit in an em", Sjis("あ1い"), twoDigits, {{"あ", 7, 0, Up}, {"1", 8, 2, Up}, {"い", 7, 4, Up}}},
        {"two digits in an em", Sjis("あ12い"), twoDigits, {{"あ", 7, 0, Up}, {"12", 7, 2, Up}, {"い", 7, 4, Up}}},
        {"three digits turned", Sjis("あ123い"), twoDigits, {{"あ", 7, 0, Up}, {"123", 9, 2, Turned}, {"い", 7, 5, Up}}},
        {"a letter among them: turned", Sjis("あ1a"), twoDigits, {{"あ", 7, 0, Up}, {"1a", 9, 2, Turned}}},
        {"off: turned", Sjis("あ1い"), off, {{"あ", 7, 0, Up}, {"1", 9, 2, Turned}, {"い", 7, 3, Up}}},
        {"a date", Sjis("2016年5月12日"), twoDigits,
         {{"2016", 9, 0, Turned}, {"年", 7, 4, Up}, {"5", 8, 6, Up}, {"月", 7, 8, Up}, {"12", 4, 0, Up}, {"日", 4, 2, Up}}},
        // The column ends inside "123": its "12" is part of a turned run, not two digits alone.
        {"a run cut by the column's end", Sjis("あいうえ123"), twoDigits,
         {{"あ", 7, 0, Up}, {"い", 7, 2, Up}, {"う", 7, 4, Up}, {"え", 7, 6, Up}, {"12", 9, 8, Turned}, {"3", 5, 0, Up}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Columns(c.text, c.settings), c.placed) << c.name;
}

// A grid of 4 characters down by 3 columns in the 9 x 10 rectangle: turned, it is a grid of 4 x 3
// in 10 x 9, so the em is min(2 * 10 / 8, 9 / 3) = 2, the cells start at y = (10 - 8) / 2 = 1 and
// step a unit a half cell, and the columns are 3 apart from x = 0: centres 7, 4 and 1 from the
// right.  An upright character takes a whole cell, a half-width one too; a turned run its half
// cells rounded up to whole cells; two digits side by side a cell.
TEST(VerticalLines, OnAGridEachCharacterTakesItsCells)
{
    LineSettings grid;
    grid.Grid = GridSize{4, 3};
    grid.SideBySideDigits = 2;
    EXPECT_EQ(Columns(Sjis("あabい12ｶう"), grid),
              (std::vector<Placed>{{"あ", 6, 1, Up}, {"ab", 8, 3, Turned}, {"い", 6, 5, Up}, {"12", 6, 7, Up},
                                   {"ｶ", 3, 1, Up}, {"う", 3, 3, Up}}));
    // A turned run of odd half cells takes whole cells: い after "a" starts on its cell, not half
    // a cell up it.
    EXPECT_EQ(Columns(Sjis("あaいうえ"), grid),
              (std::vector<Placed>{{"あ", 6, 1, Up}, {"a", 8, 3, Turned}, {"い", 6, 5, Up}, {"う", 6, 7, Up}, {"え", 3, 1, Up}}));
    // The grid's end is a unit above the rectangle's: 。 hangs there when a unit more below it
    // makes the whole cell it takes.
    grid.Kinsoku = true;
    EXPECT_EQ(Columns(Sjis("あいうえ。か"), grid),
              (std::vector<Placed>{{"あ", 6, 1, Up}, {"い", 6, 3, Up}, {"う", 6, 5, Up}, {"え", 3, 1, Up}, {"。", 3, 3, Up},
                                   {"か", 3, 5, Up}}));
    grid.HangRoom = 1;
    EXPECT_EQ(Columns(Sjis("あいうえ。か"), grid),
              (std::vector<Placed>{{"あ", 6, 1, Up}, {"い", 6, 3, Up}, {"う", 6, 5, Up}, {"え", 6, 7, Up}, {"。", 6, 9, Up},
                                   {"か", 3, 1, Up}}));
}

TEST(VerticalLines, TableOfColumns)
{
    struct Case {
        const char* name;
        std::string text;
        LineSettings settings;
        std::vector<std::string> columns; // the texts drawn, column by column, "|" between columns
    };
    const LineSettings plain;
    LineSettings kinsoku;
    kinsoku.Kinsoku = true;
    LineSettings hanging = kinsoku;
    hanging.HangRoom = 2;
    LineSettings numbered;
    numbered.LineNumber = 1; // "1: " stacked: three ems, leaving two characters
    const Case cases[] = {
        {"wraps at the column's height", Sjis("あいうえおかきくけこさ"), plain, {"あいうえお", "|かきくけこ", "|さ"}},
        {"CR LF ends the column", Sjis("あ\r\nい"), plain, {"あ", "|い"}},
        {"a tab's blanks", "a\tb", plain, {"a       b"}},
        {"no column begins with 。", Sjis("あいうえお。かき"), kinsoku, {"あいうえ", "|お。かき"}},
        {"。 hangs into the bottom margin", Sjis("あいうえお。かき"), hanging, {"あいうえお。", "|かき"}},
        {"line numbers above the column", Sjis("あいう"), numbered, {"1:あい", "|2:う"}},
    };
    for (const Case& c : cases) {
        std::string drawn;
        int lastY = -1;
        for (const Placed& p : Columns(c.text, c.settings)) {
            if (p.y <= lastY) // back at the top: the next column
                drawn += "|";
            lastY = p.y;
            drawn += p.text;
        }
        std::string expected;
        for (const std::string& column : c.columns)
            expected += column;
        EXPECT_EQ(drawn, expected) << c.name;
    }
}

namespace {

class VerticalSheet : public ::testing::Test, protected FixedPitchBoxTest {};

} // namespace

// Two pages a sheet: page 1 is the right half, as a book's first page is; its number under it.
TEST_F(VerticalSheet, PagesOfASheetRunFromTheRight)
{
    TPreviewBox box;
    box.SetPartition(2);
    box.SetVertical(true);
    std::string text;
    for (int i = 0; i < 20000; ++i) // a column holds 3003 (6006 / 2), a page five columns (2008 / 400)
        text += Sjis("あ");
    box.SetText(text);
    ASSERT_GE(box.PageCount(), 2);
    const std::vector<PlacedText> texts = TextsOf(*box.RenderSheet(1));
    const auto firstOf = [&](const std::string& page) {
        for (const PlacedText& t : texts)
            if (t.Text == page)
                return t.X;
        return -1;
    };
    EXPECT_GT(firstOf("-1-"), firstOf("-2-"));
    // The first column drawn (page 1's first) lies right of the middle of the sheet.
    EXPECT_GT(texts.front().X, box.Metrics().PrintableWidth / 2);
}
