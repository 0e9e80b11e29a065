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
