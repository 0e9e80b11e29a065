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
    // A measure of 85 holds あいうえ (80); 。 may not begin the next row, and あいうえ。 squeezed
    // (。 to its inked half) is 90, still too long: 。 hangs.  あいうえ spread to 85 (a slack of 5
    // over 3 gaps: 1, 3, 5), 。 after them at 85.
    const PageLines page = SetPage(canvas, Sjis("あいうえ。かき"), TRect{0, 0, 84, 99}, 1, settings);
    ASSERT_GE(page.Lines.size(), 1u);
    EXPECT_EQ(page.Lines[0].Taken, 10);
    EXPECT_EQ(page.Set.Runs[0].Places, (std::vector<int>{0, 21, 43, 65, 85}));
}

// 追い込み before hanging: in a measure of 90, あいうえ。 squeezed is 90 and keeps its 。 inside,
// every character at its own place.
TEST(PageLines, AFullStopThatCanBeSqueezedInStaysInside)
{
    ScopedFixedPitch pitch(10, 20);
    TMetafile picture;
    TCanvas canvas(picture);
    LineSettings settings;
    settings.Justify = true;
    settings.Kinsoku = true;
    settings.HangRoom = 20;
    for (const bool vertical : {false, true}) {
        settings.Vertical = vertical;
        const TRect page = vertical ? TRect{0, 0, 59, 89} : TRect{0, 0, 89, 99};
        const PageLines lines = SetPage(canvas, Sjis("あいうえ。かき"), page, 1, settings);
        ASSERT_GE(lines.Lines.size(), 2u) << vertical;
        EXPECT_EQ(lines.Lines[0].Taken, 10) << vertical;
        if (vertical) {
            std::vector<int> downs;
            for (size_t k = 0; k < lines.Lines[0].RunCount; ++k)
                downs.push_back(lines.Set.Runs[k].Y);
            EXPECT_EQ(downs, (std::vector<int>{0, 20, 40, 60, 80}));
        } else {
            EXPECT_EQ(lines.Set.Runs[0].Places, std::vector<int>{}); // as they stand
        }
    }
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
    // あいう。「 is 100 at full width but 80 squeezed, so え fits the measure of 100 too: the row
    // あいう。「え is full, お goes on.
    const PageLines full = SetPage(canvas, Sjis("あいう。「えお"), TRect{0, 0, 99, 99}, 1, settings);
    ASSERT_EQ(full.Lines.size(), 2u);
    EXPECT_EQ(full.Set.Runs[0].Places, (std::vector<int>{0, 20, 40, 60, 60, 80}));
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

// Down 85 with 禁則: あいうえ fill 80 and 。 hangs below (squeezed in, the line would be 90); the
// four spread to 85 (a slack of 5 over 3 gaps), 。 after them at 85.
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
    const PageLines page = SetPage(canvas, Sjis("あいうえ。か"), TRect{0, 0, 59, 84}, 1, settings);
    ASSERT_GE(page.Lines.size(), 1u);
    EXPECT_EQ(page.Lines[0].Taken, 10);
    std::vector<int> downs;
    for (size_t k = 0; k < page.Lines[0].RunCount; ++k)
        downs.push_back(page.Set.Runs[k].Y);
    EXPECT_EQ(downs, (std::vector<int>{0, 21, 43, 65, 85}));
}

namespace {

// Where each character of the page's first line stands along it, whatever runs it is in: a
// row's characters across, a vertical line's down.  A run without places of its own has its
// characters at the fixed pitch's advances (10 a byte).
std::vector<int> CharacterPlaces(const PageLines& page, bool vertical)
{
    std::vector<int> places;
    const Line& line = page.Lines.at(0);
    for (size_t i = line.FirstRun; i < line.FirstRun + line.RunCount; ++i) {
        const GlyphRun& run = page.Set.Runs[i];
        const int start = vertical ? run.Y : run.X;
        const CodePage& codePage = CodePage::Ansi();
        size_t k = 0;
        for (size_t at = 0; at < run.Text.size(); at += codePage.CharacterLength(run.Text, at), ++k)
            places.push_back(start + (run.Places.empty() ? static_cast<int>(at) * 10 : run.Places[k]));
    }
    return places;
}

} // namespace

// JLREQ's spacing on the fixed pitch (an em 20, a half-width character 10): 和欧間 a quarter em
// (5), shrinking to an eighth (2) and growing to a half (10); middle dots with their quarters;
// closing marks at a line's end squeezed to their half; blanks that end a row left out of the
// measure.  Each place worked by hand.
TEST(PageLines, JapaneseSpacingTable)
{
    ScopedFixedPitch pitch(10, 20);
    TMetafile picture;
    TCanvas canvas(picture);
    LineSettings settings;
    settings.Justify = true;
    settings.Kinsoku = true;
    settings.Pitch = 30;
    struct Case {
        const char* text;
        int measure;
        bool vertical;
        std::vector<int> places; // of the first line's characters
        int taken;               // bytes the first line takes
    };
    const Case cases[] = {
        // a paragraph's last line as it stands: あ, a a quarter em on, い a quarter em after a
        {"あaい", 200, false, {0, 25, 40}, 5},
        // a middle dot keeps its quarters, a bracket beside it gives up its blank half: 」・「 is
        // two em, 」 at 0, ・ after 」's inked half, 「 drawn half an em back after ・
        {"」・「", 200, false, {0, 10, 20}, 6},
        // 追い込み: 」 may not begin the next line; at its inked half あいうえ」 is 90
        {"あいうえ」か", 90, false, {0, 20, 40, 60, 80}, 10},
        // 追い込み shared: あいa。 is 75 in a measure of 70; 和欧間 may give 3 and 。 10: 和欧間
        // gives 5 x 3 / 13, 1 pixel, the 。 the rest (moving nothing)
        {"あいa。", 70, false, {0, 20, 44, 54}, 7},
        // 追い出し: あいうa (75) filled to 90, 和欧間 first (to 10, 5 more), then the other 10
        // between the characters: 3, 6, 10
        {"あいうaえお", 90, false, {0, 23, 46, 80}, 7},
        // a blank that ends the row stays on it out of the measure; ab cd (50) filled to 55
        // between the words only, not inside them: 2 before the blank, 3 after it
        {"ab cd ef", 55, false, {0, 10, 22, 35, 45, 55}, 6},
        // down a vertical line: 和欧間 beside a turned Latin run
        {"漢ab字", 200, true, {0, 25, 35, 50}, 6},
    };
    for (const Case& c : cases) {
        settings.Vertical = c.vertical;
        const TRect page = c.vertical ? TRect{0, 0, 59, c.measure - 1} : TRect{0, 0, c.measure - 1, 99};
        const PageLines lines = SetPage(canvas, Sjis(c.text), page, 1, settings);
        ASSERT_GE(lines.Lines.size(), 1u) << c.text;
        EXPECT_EQ(lines.Lines[0].Taken, c.taken) << c.text;
        EXPECT_EQ(CharacterPlaces(lines, c.vertical), c.places) << c.text;
    }
}
