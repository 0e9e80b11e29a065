// The character grid: its cells worked out by hand for A4 at 600 dpi (a page column of 4049 x 6007
// pixels) and for small rectangles, and rows laid out on it with every character in its cell.

#include "PrevBox/Typesetting.h"
#include "PrevBox/layout/PageLayout.h"
#include "PrevBox/layout/PageSamples.h"
#include "PrevBox/layout/SourceLines.h"
#include "support/FixedPitch.h"

#include <gtest/gtest.h>

namespace {

struct GridCase {
    GridSize size;
    int prefix; // half cells
    int em, pitch, left, top;
};

TEST(CharacterGrid, CellsOfAnA4PageAt600Dpi)
{
    const TRect page{0, 0, 4048, 6006};
    const GridCase cases[] = {
        // 8098 / 80 = 101 across, 6007 / 30 = 200 down; (4049 - 4040) / 2 = 4; (6007 - 5800 - 101) / 2 = 53
        {{40, 30}, 0, 101, 200, 4, 53},
        // 8098 / 40 = 202, 6007 / 20 = 300; (4049 - 4040) / 2 = 4; (6007 - 5700 - 202) / 2 = 52
        {{20, 20}, 0, 202, 300, 4, 52},
        // five half cells of line number: 8098 / 45 = 179; (4049 - 4027) / 2 + 447 = 458;
        // (6007 - 5700 - 179) / 2 = 64
        {{20, 20}, 5, 179, 300, 458, 64},
    };
    for (const GridCase& c : cases) {
        const CharacterGrid grid = GridIn(page, c.size, c.prefix);
        EXPECT_EQ(grid.Em, c.em) << c.size.Cells;
        EXPECT_EQ(grid.Pitch, c.pitch) << c.size.Cells;
        EXPECT_EQ(grid.Left, c.left) << c.size.Cells;
        EXPECT_EQ(grid.Top, c.top) << c.size.Cells;
    }
}

std::vector<TextOp> TextOps(const TMetafile& picture)
{
    std::vector<TextOp> ops;
    for (const MetafileOp& op : picture.Ops) {
        if (const auto* text = std::get_if<TextOp>(&op))
            ops.push_back(*text);
    }
    return ops;
}

std::string Sjis(const char* utf8)
{
    return CodePage::Ansi().FromUtf8(utf8);
}

LineSettings OnGrid(GridSize grid)
{
    LineSettings settings;
    settings.Grid = grid;
    return settings;
}

// Five cells by three rows in 100 x 300 pixels: an em of 20 (200 / 10 across, 300 / 3 down), rows
// 100 apart, the first at (300 - 200 - 20) / 2 = 40, no room left or right.
TEST(CharacterGrid, EachCharacterInItsCellAndExactlyTheGridsRows)
{
    ScopedFixedPitch pitch; // a cell 1 high: each row's text at its row's top + (20 - 1) / 2
    TMetafile picture;
    TCanvas canvas(picture);
    canvas.Font.Height = -16;
    const std::string first = Sjis("あaいｱ\tう");
    const std::string second = Sjis("かきくけこさしすせそたちつてとな");
    const LayoutResult page = DrawPage(canvas, first + "\r\n" + second, TRect{0, 0, 99, 299}, 1, OnGrid({5, 3}));
    EXPECT_EQ(canvas.Font.Height, -16); // put back
    EXPECT_EQ(page.LineCount, 3);
    EXPECT_EQ(page.ByteCount, static_cast<int>(first.size()) + 2 + 10); // five of the sixteen kana
    const std::vector<TextOp> ops = TextOps(picture);
    // あ at half cell 0; "a", a run of one half cell, takes a whole cell: い at 4; ｱ and the tab's
    // two blanks (to column 8) a run of three, two cells: the row's ten half cells are full, and
    // う is the next row (the tab, the row's last byte, is drawn as one blank).
    ASSERT_EQ(ops.size(), 10u);
    const int x[] = {0, 20, 40, 60};
    const std::string texts[] = {Sjis("あ"), "a", Sjis("い"), Sjis("ｱ") + " "};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(ops[static_cast<size_t>(i)].Text, texts[i]) << i;
        EXPECT_EQ(ops[static_cast<size_t>(i)].X, x[i]) << i;
        EXPECT_EQ(ops[static_cast<size_t>(i)].Y, 49) << i;
        EXPECT_EQ(ops[static_cast<size_t>(i)].Font.Height, -20) << i; // the font at the grid's em
    }
    EXPECT_EQ(ops[4].Text, Sjis("う"));
    EXPECT_EQ(ops[4].X, 0);
    EXPECT_EQ(ops[4].Y, 149);
    EXPECT_EQ(ops[5].Text, Sjis("か"));
    EXPECT_EQ(ops[5].X, 0);
    EXPECT_EQ(ops[5].Y, 249);
    EXPECT_EQ(ops[9].Text, Sjis("こ"));
    EXPECT_EQ(ops[9].X, 80);
}

// Five cells by three rows in 200 x 60: an em of 20 (60 / 3 down), the grid from x 50 to 150 and
// 50 pixels right of it, where a full stop hangs.
TEST(CharacterGrid, AHangingMarkGoesOutsideTheGrid)
{
    ScopedFixedPitch pitch;
    TMetafile picture;
    TCanvas canvas(picture);
    LineSettings settings = OnGrid({5, 3});
    settings.Kinsoku = true;
    DrawPage(canvas, Sjis("あいうえお。かき"), TRect{0, 0, 199, 59}, 1, settings);
    const std::vector<TextOp> ops = TextOps(picture);
    ASSERT_EQ(ops.size(), 8u);
    EXPECT_EQ(ops[5].Text, Sjis("。"));
    EXPECT_EQ(ops[5].X, 150);
    EXPECT_EQ(ops[5].Y, ops[0].Y);
    EXPECT_EQ(ops[6].X, 50); // か begins the next row
    EXPECT_GT(ops[6].Y, ops[0].Y);
}

// The mark hangs when the room right of the grid holds its whole cell, to the pixel: five cells of
// 20 centred in 140 leave 20 pixels, in 138 only 19.
TEST(CharacterGrid, AMarkHangsOnlyWhereItsWholeCellFits)
{
    ScopedFixedPitch pitch;
    LineSettings settings = OnGrid({5, 3});
    settings.Kinsoku = true;
    for (const int width : {140, 138}) {
        TMetafile picture;
        TCanvas canvas(picture);
        DrawPage(canvas, Sjis("あいうえお。かき"), TRect{0, 0, width - 1, 59}, 1, settings);
        const std::vector<TextOp> ops = TextOps(picture);
        ASSERT_GE(ops.size(), 6u) << width;
        const int left = ops[0].X;
        if (width == 140) {
            EXPECT_EQ(ops[5].Text, Sjis("。"));
            EXPECT_EQ(ops[5].X, left + 100); // beyond the grid's last cell
            EXPECT_EQ(ops[5].Y, ops[0].Y);
        } else {
            EXPECT_EQ(ops[4].Text, Sjis("お")); // お moves on with 。
            EXPECT_EQ(ops[4].X, left);
            EXPECT_GT(ops[4].Y, ops[0].Y);
        }
    }
}

TEST(CharacterGrid, LinesOfTheCellsAreDrawnNotMeasured)
{
    ScopedFixedPitch pitch;
    LineSettings settings = OnGrid({5, 3});
    settings.GridLines = true;
    const auto fills = [&](bool measureOnly) {
        TMetafile picture;
        TCanvas canvas(picture);
        if (measureOnly)
            MeasurePage(canvas, "a", TRect{0, 0, 99, 299}, 1, settings);
        else
            DrawPage(canvas, "a", TRect{0, 0, 99, 299}, 1, settings);
        return std::count_if(picture.Ops.begin(), picture.Ops.end(),
                             [](const MetafileOp& op) { return std::holds_alternative<FillRectOp>(op); });
    };
    EXPECT_EQ(fills(true), 0);
    EXPECT_EQ(fills(false), 3 * (2 + 6)); // each row's top and bottom, and six verticals
}

TEST(CharacterGrid, LineNumbersStandBeforeTheGrid)
{
    ScopedFixedPitch pitch;
    LineSettings settings = OnGrid({5, 3});
    settings.LineNumber = 3; // "  1: ", five half cells
    TMetafile picture;
    TCanvas canvas(picture);
    // 200 / 15 = 13 across: the block is 15 * 13 / 2 = 97 wide, from (100 - 97) / 2 = 1; the
    // grid from 1 + 32 = 33.
    DrawPage(canvas, Sjis("あい"), TRect{0, 0, 99, 299}, 1, settings);
    const std::vector<TextOp> ops = TextOps(picture);
    ASSERT_EQ(ops.size(), 3u);
    EXPECT_EQ(ops[0].Text, "  1: ");
    EXPECT_EQ(ops[0].X, 1);
    EXPECT_EQ(ops[1].X, 33);
    EXPECT_EQ(ops[2].X, 46);
}

TEST(CharacterGrid, SizesAsUsersWriteThem)
{
    EXPECT_EQ(GridSizeNamed("40x30"), (GridSize{40, 30}));
    EXPECT_EQ(GridSizeNamed("20X20"), (GridSize{20, 20}));
    EXPECT_EQ(GridSizeNamed("20×10"), (GridSize{20, 10}));
    EXPECT_EQ(GridSizeNamed("none"), GridSize{});
    EXPECT_EQ(GridSizeNamed("200x1"), (GridSize{200, 1}));
    for (const char* bad : {"", "40", "x30", "40x", "0x30", "40x201", "40x30x2", " 40x30", "-1x5", "4ox30"})
        EXPECT_EQ(GridSizeNamed(bad), std::nullopt) << bad;
    EXPECT_EQ(GridSizeName(GridSize{40, 30}), "40x30");
    EXPECT_EQ(GridSizeName(GridSize{}), "none");
}

} // namespace
