// The painter on the fixed-pitch canvas: every byte 10 units across, every cell 20 high, so in
// Shift-JIS a full-width character is 20 across (an upright one 20 down a vertical line).

#include "PrevBox/layout/LinePainter.h"
#include "support/FixedPitch.h"

#include <gtest/gtest.h>

namespace {

std::string Sjis(const char* utf8)
{
    return CodePage::Ansi().FromUtf8(utf8);
}

struct Drawn {
    std::string text; // UTF-8
    int x;
    int y;
    TextSetting setting;
    bool operator==(const Drawn&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Drawn& d)
{
    return out << d.text << " at " << d.x << "," << d.y << " " << static_cast<int>(d.setting);
}

std::vector<Drawn> Texts(const TMetafile& picture)
{
    std::vector<Drawn> texts;
    for (const MetafileOp& op : picture.Ops) {
        const TextOp& text = std::get<TextOp>(op);
        texts.push_back({text.Code->ToUtf8(text.Text), text.X, text.Y, text.Setting});
    }
    return texts;
}

GlyphRun RunOf(const std::string& text, int x, int y, TextSetting setting = TextSetting::Across)
{
    GlyphRun run;
    run.Text = text;
    run.X = x;
    run.Y = y;
    run.Setting = setting;
    return run;
}

void Paint(SetRuns set, TCanvas& canvas)
{
    PaintLines(canvas, canvas.Font, std::move(set));
}

} // namespace

TEST(LinePainter, ARunWithPlacesDrawsEachCharacterAtItsPlace)
{
    ScopedFixedPitch pitch(10, 20);
    TMetafile picture;
    TCanvas canvas(picture);
    SetRuns set;
    set.Runs.push_back(RunOf(Sjis("a漢c"), 10, 5));
    set.Runs.back().Places = {0, 15, 40}; // spread: a at 10, 漢 at 25, c at 50
    set.Runs.push_back(RunOf(Sjis("あい"), 100, 5, TextSetting::Upright));
    set.Runs.back().Places = {0, 30}; // down the line: あ at 5, い at 35
    Paint(std::move(set), canvas);
    EXPECT_EQ(Texts(picture), (std::vector<Drawn>{{"a", 10, 5, TextSetting::Across},
                                                  {"漢", 25, 5, TextSetting::Across},
                                                  {"c", 50, 5, TextSetting::Across},
                                                  {"あ", 100, 5, TextSetting::Upright},
                                                  {"い", 100, 35, TextSetting::Upright}}));
}

TEST(LinePainter, AMarkStandsCentredAboveTheCharactersOfARow)
{
    ScopedFixedPitch pitch(10, 20);
    TMetafile picture;
    TCanvas canvas(picture);
    SetRuns set;
    set.Runs.push_back(RunOf("abcdef", 100, 50));
    // Over "cdef": from 100 + 20 = 120, 40 long; "xy" is 20 wide, so from 120 + (40 - 20) / 2 =
    // 130, its cell (20 high) ending at the row's top, 50.
    set.Marks.push_back(GlyphMark{0, 2, 6, "xy", std::nullopt});
    Paint(std::move(set), canvas);
    EXPECT_EQ(Texts(picture), (std::vector<Drawn>{{"xy", 130, 30, TextSetting::Across}, {"abcdef", 100, 50, TextSetting::Across}}));
}

TEST(LinePainter, AMarkStandsCentredRightOfUprightCharacters)
{
    ScopedFixedPitch pitch(10, 20);
    TMetafile picture;
    TCanvas canvas(picture);
    SetRuns set;
    set.Runs.push_back(RunOf(Sjis("漢字あ"), 200, 40, TextSetting::Upright));
    // Over 字あ: an em is 漢's 20 across, so from 40 + 20 = 60, 40 long; the mark's one character
    // is 20 long, so from 60 + (40 - 20) / 2 = 70, right of the line's em: x 200 + 20.
    set.Marks.push_back(GlyphMark{0, 2, 6, Sjis("じ"), std::nullopt});
    Paint(std::move(set), canvas);
    EXPECT_EQ(Texts(picture), (std::vector<Drawn>{{"じ", 220, 70, TextSetting::Upright}, {"漢字あ", 200, 40, TextSetting::Upright}}));
}

TEST(LinePainter, ARunOfItsOwnFontIsDrawnInItAndTheCanvasKeepsItsFont)
{
    ScopedFixedPitch pitch(10, 20);
    TMetafile picture;
    TCanvas canvas(picture);
    canvas.Font.Name = "IPAGothic";
    const TFont before = canvas.Font;
    TFont red = canvas.Font;
    red.Color = 0xC00000;
    red.Style = fsBold;
    SetRuns set;
    set.Runs.push_back(RunOf("int", 0, 0));
    set.Runs.push_back(RunOf("main", 30, 0));
    set.Runs.back().Font = red;
    set.Runs.push_back(RunOf("()", 70, 0, TextSetting::Turned));
    Paint(std::move(set), canvas);
    ASSERT_EQ(picture.Ops.size(), 3u);
    EXPECT_EQ(std::get<TextOp>(picture.Ops[0]).Font, before);
    EXPECT_EQ(std::get<TextOp>(picture.Ops[1]).Font, red);
    EXPECT_EQ(std::get<TextOp>(picture.Ops[2]).Font, before);
    EXPECT_EQ(std::get<TextOp>(picture.Ops[2]).Setting, TextSetting::Turned);
    EXPECT_EQ(canvas.Font, before);
    EXPECT_EQ(canvas.Setting, TextSetting::Across);
}
