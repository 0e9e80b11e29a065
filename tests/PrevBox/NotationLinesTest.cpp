// Lines of a text read as the 青空文庫 notation, as SetPage sets them on the fixed-pitch canvas:
// every byte 10 across (a Shift-JIS character 20, an em; a UTF-8 one, as ruby and the characters
// the notation names are written, 30), every text 20 high.  Places worked by hand.

#include "PrevBox/layout/PageLayout.h"
#include "support/FixedPitch.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::string Sjis(const char* utf8)
{
    return CodePage::Ansi().FromUtf8(utf8);
}

struct Drawn {
    std::string text; // UTF-8
    int x;
    int y;
    std::vector<int> places;
    bool operator==(const Drawn&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Drawn& d)
{
    out << d.text << "@" << d.x << "," << d.y << " [";
    for (const int place : d.places)
        out << place << " ";
    return out << "]";
}

// The runs of the page's line `index`.
std::vector<Drawn> RunsOf(const PageLines& page, size_t index)
{
    std::vector<Drawn> drawn;
    const Line& line = page.Lines.at(index);
    for (size_t i = line.FirstRun; i < line.FirstRun + line.RunCount; ++i) {
        const GlyphRun& run = page.Set.Runs[i];
        const CodePage& code = run.Code ? *run.Code : CodePage::Ansi();
        drawn.push_back({code.ToUtf8(run.Text), run.X, run.Y, run.Places});
    }
    return drawn;
}

class NotationLines : public ::testing::Test {
protected:
    // The page of `text` (Shift-JIS) in `rect`, read as the notation.
    PageLines Page(const std::string& text, const TRect& rect, LineSettings settings = {})
    {
        text_ = text;
        settings.Notation = std::make_shared<const AozoraText>(text_, CodePage::Ansi());
        return SetPage(canvas_, text_, rect, 1, settings);
    }

    ScopedFixedPitch pitch_{10, 20};
    TMetafile picture_;
    TCanvas canvas_{picture_};
    std::string text_;
};

} // namespace

// 下人 (40) under げにん (90): the base spread over the ruby's 90, each character a share of the
// 50 more (12 and 37 in from its own place 0 and 20), the ruby above it; the row takes the ruby's
// 20 more than its 20, as the row height leaves no gap; が after the group.
TEST_F(NotationLines, RubyAboveItsBaseSpreadToItsLength)
{
    const PageLines page = Page(Sjis("下人《げにん》が"), TRect{0, 0, 199, 99});
    ASSERT_EQ(page.Lines.size(), 1u);
    EXPECT_EQ(page.Lines[0].Across, 40);
    EXPECT_EQ(RunsOf(page, 0), (std::vector<Drawn>{{"下人", 0, 20, {12, 57}}, {"げにん", 0, 0, {}}, {"が", 90, 20, {}}}));
}

TEST_F(NotationLines, TableOfLines)
{
    struct Case {
        const char* text;
        int width; // the page's
        std::vector<Drawn> runs;
    };
    const Case cases[] = {
        // a note takes nothing; the dot (set before its character) centred over あ (30 wide: 5
        // out each side)
        {"あ［＃「あ」に傍点］い", 200, {{"﹅", -5, 0, {}}, {"あ", 0, 20, {}}, {"い", 20, 20, {}}}},
        // two ems in
        {"［＃２字下げ］あい", 200, {{"あい", 40, 0, {}}}},
        // at the measure's end
        {"あ［＃地付き］", 100, {{"あ", 80, 0, {}}}},
        // two ems short of it
        {"あ［＃地から２字上げ］", 100, {{"あ", 40, 0, {}}}},
        // a character the notation names, in UTF-8, its own width
        {"※［＃「てへん＋劣」、第3水準1-84-77］あ", 200, {{"挘", 0, 0, {}}, {"あ", 30, 0, {}}}},
        // 返り点 below the middle of its character, 訓点送り仮名 above it (each set before it)
        {"学［＃レ］読［＃（ム）］", 200, {{"レ", 10, 20, {}}, {"学", 0, 0, {}}, {"ム", 30, -20, {}}, {"読", 20, 0, {}}}},
        // kana alone before 《 carry no ruby: the marks stay text
        {"かな《かな》", 200, {{"かな《かな》", 0, 0, {}}}},
    };
    for (const Case& c : cases) {
        const PageLines page = Page(Sjis(c.text), TRect{0, 0, c.width - 1, 99});
        ASSERT_GE(page.Lines.size(), 1u) << c.text;
        EXPECT_EQ(RunsOf(page, 0), c.runs) << c.text;
    }
}

// A base and its ruby are one: in a row of three ems after あいう, 漢字《かんじ》 goes on whole, to
// the next row (20 down, its glyphs 20 more below its ruby), spread as above.
TEST_F(NotationLines, ABaseIsNeverSplitFromItsRuby)
{
    const PageLines page = Page(Sjis("あいう漢字《かんじ》"), TRect{0, 0, 59, 199});
    ASSERT_EQ(page.Lines.size(), 2u);
    EXPECT_EQ(page.Lines[0].Taken, 6);
    EXPECT_EQ(RunsOf(page, 1), (std::vector<Drawn>{{"漢字", 0, 40, {12, 57}}, {"かんじ", 0, 20, {}}}));
}

// A line of notes takes no room; 改ページ ends the page after it, one in the page's first line
// does not (no page is blank).
TEST_F(NotationLines, NotesOnlyLinesAndPageBreaks)
{
    const std::string text = Sjis("あ\r\n［＃改ページ］\r\nい");
    const PageLines page = Page(text, TRect{0, 0, 99, 199});
    ASSERT_EQ(page.Lines.size(), 2u);
    EXPECT_EQ(page.Lines[1].Across, 0);
    EXPECT_EQ(page.Result.ByteCount, static_cast<int>(text.find(Sjis("い"))));
    const std::string first = Sjis("［＃改ページ］\r\nい");
    EXPECT_EQ(Page(first, TRect{0, 0, 99, 199}).Lines.size(), 2u);
}

// Down a vertical line (an em of 20): the ruby right of its base, each of its characters 30 down
// (60); the base's two ems (40) spread over it, each character a share of the 20 more: 5 in from
// 0, 15 in from 20.
TEST_F(NotationLines, RubyRightOfItsBaseDownTheLine)
{
    LineSettings settings;
    settings.Vertical = true;
    const PageLines page = Page(Sjis("漢字《かん》"), TRect{0, 0, 59, 199}, settings);
    ASSERT_EQ(page.Lines.size(), 1u);
    const std::vector<Drawn> runs = RunsOf(page, 0);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "漢字");
    EXPECT_EQ(runs[0].places, (std::vector<int>{5, 35}));
    EXPECT_EQ(runs[1].text, "かん");
    EXPECT_EQ(runs[1].places, (std::vector<int>{0, 30}));
    EXPECT_EQ(runs[1].x, runs[0].x + 20); // right of the base's em
    EXPECT_EQ(runs[1].y, runs[0].y);
}

// 傍線 down the page: a rule right of the characters it marks, a tenth of the em (2) off the
// line's em and a twentieth (1) wide, as long as the characters; across, they are underlined.
TEST_F(NotationLines, ASidelineIsARuleDownThePageAndAnUnderlineAcross)
{
    LineSettings settings;
    settings.Vertical = true;
    const PageLines down = Page(Sjis("あいう［＃「いう」に傍線］"), TRect{0, 0, 59, 199}, settings);
    ASSERT_EQ(down.Set.Rules.size(), 2u);
    const std::vector<Drawn> runs = RunsOf(down, 0);
    ASSERT_EQ(runs.size(), 3u);
    const int right = runs[1].x + 20; // the line's em: its characters' left edge and an em
    EXPECT_EQ(down.Set.Rules[0].Rect, (TRect{right + 2, 20, right + 2, 39}));
    EXPECT_EQ(down.Set.Rules[1].Rect, (TRect{right + 2, 40, right + 2, 59}));
    const PageLines across = Page(Sjis("あいう［＃「いう」に傍線］"), TRect{0, 0, 199, 99});
    EXPECT_TRUE(across.Set.Rules.empty());
    ASSERT_EQ(across.Set.Runs.size(), 2u);
    EXPECT_FALSE(across.Set.Runs[0].Font && (across.Set.Runs[0].Font->Style & fsUnderline));
    ASSERT_TRUE(across.Set.Runs[1].Font);
    EXPECT_TRUE(across.Set.Runs[1].Font->Style & fsUnderline);
}

// On a character grid a note takes no cell and a ruby's marks neither (its ruby is not set), nor
// the note after a ※ (the character it names cannot stand in a cell, the ※ does): the base and
// the text after it stand in cells one after the other, across and down.
TEST_F(NotationLines, OnAGridTheMarksTakeNoCells)
{
    for (const bool vertical : {false, true}) {
        LineSettings settings;
        settings.Grid = {10, 2};
        settings.Vertical = vertical;
        const PageLines page =
            Page(Sjis("｜下人《げにん》が［＃「が」に傍点］い※［＃「てへん＋劣」、第3水準1-84-77］"), TRect{0, 0, 399, 399}, settings);
        ASSERT_GE(page.Lines.size(), 1u) << vertical;
        const std::vector<Drawn> runs = RunsOf(page, 0);
        ASSERT_EQ(runs.size(), 5u) << vertical;
        std::vector<int> steps;
        for (size_t k = 0; k < runs.size(); ++k) {
            EXPECT_EQ(runs[k].text, (std::vector<std::string>{"下", "人", "が", "い", "※"})[k]) << vertical;
            if (k > 0)
                steps.push_back(vertical ? runs[k].y - runs[k - 1].y : runs[k].x - runs[k - 1].x);
        }
        EXPECT_EQ(steps, std::vector<int>(4, steps.front())) << vertical; // a cell each
        EXPECT_GT(steps.front(), 0) << vertical;
    }
}

// A line of notes only holds no line of a grid either: い stands on the grid's second line, as it
// does without the note, across and down.
TEST_F(NotationLines, ALineOfNotesHoldsNoLineOfAGrid)
{
    for (const bool vertical : {false, true}) {
        LineSettings settings;
        settings.Grid = {10, 3};
        settings.Vertical = vertical;
        const PageLines plain = Page(Sjis("あ\r\nい"), TRect{0, 0, 399, 399}, settings);
        const PageLines noted = Page(Sjis("あ\r\n［＃ここから２字下げ］\r\nい"), TRect{0, 0, 399, 399}, settings);
        ASSERT_EQ(plain.Lines.size(), 2u) << vertical;
        ASSERT_EQ(noted.Lines.size(), 3u) << vertical;
        EXPECT_EQ(noted.Lines[1].RunCount, 0u) << vertical;
        EXPECT_EQ(RunsOf(noted, 2).at(0).x, RunsOf(plain, 1).at(0).x) << vertical;
        EXPECT_EQ(RunsOf(noted, 2).at(0).y, RunsOf(plain, 1).at(0).y) << vertical;
    }
}
