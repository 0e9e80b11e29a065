// A page's lines as SetPage gives them: each run with the source bytes it shows, on the
// fixed-pitch canvas (every byte one unit across, every cell one high unless said).

#include "PrevBox/layout/PageLayout.h"
#include "support/FixedPitch.h"

#include <gtest/gtest.h>

namespace {

std::string Sjis(const char* utf8)
{
    return CodePage::Ansi().FromUtf8(utf8);
}

struct Shown {
    int begin;
    int end;
    std::string text; // UTF-8
    TextSetting setting;
    bool operator==(const Shown&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Shown& s)
{
    return out << s.begin << ".." << s.end << " " << s.text << " " << static_cast<int>(s.setting);
}

// The runs of the page's line `index` (0-based).
std::vector<Shown> RunsOf(const PageLines& page, size_t index)
{
    const Line& line = page.Lines[index];
    std::vector<Shown> runs;
    for (size_t i = line.FirstRun; i < line.FirstRun + line.RunCount; ++i) {
        const GlyphRun& run = page.Set.Runs[i];
        runs.push_back({run.Begin, run.End, CodePage::Ansi().ToUtf8(run.Text), run.Setting});
    }
    return runs;
}

} // namespace

TEST(PageLines, ARowIsOneRunOfItsLineNumberAndText)
{
    ScopedFixedPitch pitch;
    TMetafile picture;
    TCanvas canvas(picture);
    LineSettings settings;
    settings.LineNumber = 2; // " 7: ", four units
    const PageLines page = SetPage(canvas, "ab\tc\r\nd", TRect{0, 0, 19, 0}, 7, settings);
    ASSERT_EQ(page.Lines.size(), 1u);
    const Line& row = page.Lines[0];
    EXPECT_EQ(row.Taken, 4);
    EXPECT_EQ(row.Consumed, 6);
    EXPECT_EQ(row.Across, 1);
    EXPECT_EQ(RunsOf(page, 0), (std::vector<Shown>{{0, 4, " 7: ab      c", TextSetting::Across}}));
}

TEST(PageLines, GridRunsShowTheSourceBytesTheirCellsHold)
{
    ScopedFixedPitch pitch;
    TMetafile picture;
    TCanvas canvas(picture);
    LineSettings settings;
    settings.Grid = {5, 1};
    settings.TabSize = 4;
    // 漢, a tab to the fourth half cell (two blanks, not drawn), あ: the source's bytes 0-1 and 3-4.
    const PageLines page = SetPage(canvas, Sjis("漢\tあ"), TRect{0, 0, 99, 19}, 1, settings);
    ASSERT_EQ(page.Lines.size(), 1u);
    EXPECT_EQ(RunsOf(page, 0), (std::vector<Shown>{{0, 2, "漢", TextSetting::Across}, {3, 5, "あ", TextSetting::Across}}));
    EXPECT_EQ(page.Lines[0].Along, 6); // half cells
}

TEST(PageLines, AVerticalLineIsUprightAndTurnedRuns)
{
    ScopedFixedPitch pitch(1, 3);
    TMetafile picture;
    TCanvas canvas(picture);
    LineSettings settings;
    settings.Vertical = true;
    const PageLines page = SetPage(canvas, Sjis("漢ab字"), TRect{0, 0, 2, 9}, 1, settings);
    ASSERT_EQ(page.Lines.size(), 1u);
    EXPECT_EQ(RunsOf(page, 0), (std::vector<Shown>{{0, 2, "漢", TextSetting::Upright},
                                                         {2, 4, "ab", TextSetting::Turned},
                                                         {4, 6, "字", TextSetting::Upright}}));
    EXPECT_EQ(page.Lines[0].Along, 2 + 2 + 2); // an em each upright, "ab" two across
    EXPECT_EQ(page.Lines[0].Across, 3);
}

namespace {

struct Placed {
    std::vector<int> places;
    int x;
    int y;
    bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Placed& p)
{
    out << p.x << "," << p.y << " [";
    for (const int place : p.places)
        out << place << " ";
    return out << "]";
}

std::vector<Placed> PlacesOf(const PageLines& page)
{
    std::vector<Placed> placed;
    for (const GlyphRun& run : page.Set.Runs)
        placed.push_back({run.Places, run.X, run.Y});
    return placed;
}

} // namespace

// Every byte 10 across, a full-width character 20, a cell 20 high; rows 30 apart.
TEST(PageLines, JustifiedRowsFillTheMeasureButAParagraphsLast)
{
    ScopedFixedPitch pitch(10, 20);
    TMetafile picture;
    TCanvas canvas(picture);
    LineSettings settings;
    settings.Justify = true;
    settings.Pitch = 30;
    // A measure of 100: あいうえお (100) fills it, then かきく (60) is the paragraph's last row
    // as it stands; the next paragraph's さし too.  The first row: its characters at their own
    // places, 0 slack.  A row of 90 pixels would hold four: a slack of 10 shared by 3 gaps.
    const PageLines page = SetPage(canvas, Sjis("あいうえおかきく\r\nさし"), TRect{0, 0, 99, 99}, 1, settings);
    ASSERT_EQ(page.Lines.size(), 3u);
    EXPECT_EQ(PlacesOf(page), (std::vector<Placed>{{{}, 0, 0}, {{}, 0, 30}, {{}, 0, 60}}));

    const PageLines narrower = SetPage(canvas, Sjis("あいうえおかきく\r\nさし"), TRect{0, 0, 89, 99}, 1, settings);
    ASSERT_EQ(narrower.Lines.size(), 3u);
    // あいうえ: 0, 20 + 3, 40 + 6, 60 + 10, the last ending at 90; おかきく the paragraph's last.
    EXPECT_EQ(PlacesOf(narrower), (std::vector<Placed>{{{0, 23, 46, 70}, 0, 0}, {{}, 0, 30}, {{}, 0, 60}}));
}

TEST(PageLines, AHangingMarkStandsOutsideTheJustifiedRow)
{
    ScopedFixedPitch pitch(10, 20);
    TMetafile picture;
    TCanvas canvas(picture);
    LineSettings settings;
    settings.Justify = true;
    settings.Kinsoku = true;
    settings.HangRoom = 20;
    // A measure of 90 holds あいうえ (80); 。 may not begin the next row and hangs: あいうえ spread to
    // 90 (a slack of 10 over 3 gaps), 。 after them at 90.
    const PageLines page = SetPage(canvas, Sjis("あいうえ。かき"), TRect{0, 0, 89, 99}, 1, settings);
    ASSERT_GE(page.Lines.size(), 1u);
    EXPECT_EQ(page.Lines[0].Taken, 10);
    EXPECT_EQ(page.Set.Runs[0].Places, (std::vector<int>{0, 23, 46, 70, 90}));
}

TEST(PageLines, AJustifiedVerticalLineEndsAtTheMeasure)
{
    ScopedFixedPitch pitch(10, 30);
    TMetafile picture;
    TCanvas canvas(picture);
    LineSettings settings;
    settings.Vertical = true;
    settings.Justify = true;
    // 99 down holds four upright characters (an em of 20 each, 80): a slack of 19 over 3 gaps, the
    // fourth ending at 99; the next line is the paragraph's last, at its own places.
    const PageLines page = SetPage(canvas, Sjis("漢字あいうえ"), TRect{0, 0, 59, 98}, 1, settings);
    ASSERT_EQ(page.Lines.size(), 2u);
    std::vector<int> downs;
    for (const GlyphRun& run : page.Set.Runs)
        downs.push_back(run.Y);
    EXPECT_EQ(downs, (std::vector<int>{0, 26, 52, 79, 0, 20}));
}

// 約物の詰め with 和文組版 (no grid), every full-width character 20 across: in a sequence of
// brackets, full stops and commas each mark takes its inked half, so "あ。「い" has い one em after
// あ ends (at 40, not 60), the 「 drawn half an em back (at 20, its ink from 30).
TEST(PageLines, PunctuationInSequenceTakesHalfAnEmEach)
{
    ScopedFixedPitch pitch(10, 20);
    TMetafile picture;
    TCanvas canvas(picture);
    LineSettings settings;
    settings.Justify = true;
    struct Case {
        const char* text; // a paragraph's last row: squeezed, not spread
        std::vector<int> places;
    };
    const Case cases[] = {
        {"あ。「い", {0, 20, 20, 40}},
        {"あ」「い", {0, 20, 20, 40}},
        {"あ、『い", {0, 20, 20, 40}},
        {"「『あ", {0, 10, 30}},       // an opening bracket after an opening one
        {"あ』」い", {0, 20, 30, 50}}, // a closing one before a closing one
        {"あいう", {}},                // nothing to squeeze or spread
    };
    for (const Case& c : cases) {
        const PageLines page = SetPage(canvas, Sjis(c.text), TRect{0, 0, 199, 99}, 1, settings);
        ASSERT_EQ(page.Set.Runs.size(), 1u) << c.text;
        EXPECT_EQ(page.Set.Runs[0].Places, c.places) << c.text;
    }
    // A full row of あいう。「 (100 of a measure of 100, squeezed to 80): the slack of 20 spread
    // over four gaps, the 「 ending at the measure.
    const PageLines full = SetPage(canvas, Sjis("あいう。「えお"), TRect{0, 0, 99, 99}, 1, settings);
    ASSERT_EQ(full.Lines.size(), 2u);
    EXPECT_EQ(full.Set.Runs[0].Places, (std::vector<int>{0, 25, 50, 75, 80}));
}

TEST(PageLines, PunctuationInSequenceDownAVerticalLine)
{
    ScopedFixedPitch pitch(10, 30);
    TMetafile picture;
    TCanvas canvas(picture);
    LineSettings settings;
    settings.Vertical = true;
    settings.Justify = true;
    const PageLines page = SetPage(canvas, Sjis("あ。「い"), TRect{0, 0, 59, 199}, 1, settings);
    std::vector<int> downs;
    for (const GlyphRun& run : page.Set.Runs)
        downs.push_back(run.Y);
    EXPECT_EQ(downs, (std::vector<int>{0, 20, 20, 40}));
    EXPECT_EQ(page.Lines[0].Along, 60);
}

// Down 90 with 禁則: あいうえ fill 80 and 。 hangs below; the four spread to 90 (a slack of 10
// over 3 gaps), 。 after them at 90.
TEST(PageLines, AHangingMarkStandsBelowTheJustifiedVerticalLine)
{
    ScopedFixedPitch pitch(10, 30);
    TMetafile picture;
    TCanvas canvas(picture);
    LineSettings settings;
    settings.Vertical = true;
    settings.Justify = true;
    settings.Kinsoku = true;
    settings.HangRoom = 20;
    const PageLines page = SetPage(canvas, Sjis("あいうえ。か"), TRect{0, 0, 59, 89}, 1, settings);
    ASSERT_GE(page.Lines.size(), 1u);
    EXPECT_EQ(page.Lines[0].Taken, 10);
    std::vector<int> downs;
    for (size_t k = 0; k < page.Lines[0].RunCount; ++k)
        downs.push_back(page.Set.Runs[k].Y);
    EXPECT_EQ(downs, (std::vector<int>{0, 23, 46, 70, 90}));
}
