// Printing on a scripted printer: the pages of the job, collated copies, and what a failure at
// each step leaves behind.

#include "platform/Exception.h"
#include "support/BoxFixture.h"

#include <gtest/gtest.h>

namespace {

// Runs TPreviewBox::Print() against a fake printer that records its calls in a journal and keeps
// each finished sheet as a metafile. The tests compare the journal for the order of job steps and
// the sheets for what was drawn. Both records grow from job to job, so a test that prints twice
// clears them in between. Switches in the printer's state make a chosen step fail, and its
// WhilePrinting hook runs code in the middle of a job.
class Printing : public ::testing::Test, protected FixedPitchBoxTest {
protected:
    // One entry per sheet in printed order, each listing the page numbers found on that sheet, so
    // both the columns and the collation of copies can be compared at once.
    std::vector<std::vector<std::string>> PrintedPageNumbers() const
    {
        std::vector<std::vector<std::string>> pages;
        for (const TMetafile& page : printer.state->Pages)
            pages.push_back(PageNumbersOf(page));
        return pages;
    }
    std::vector<std::string>& Journal() { return printer.state->Journal; }

    // Base classes are constructed before members, so the fake printer is in place before the box
    // is created and outlives it.
    TPreviewBox box;
};

using Pages = std::vector<std::vector<std::string>>;

} // namespace

TEST_F(Printing, CollatedCopiesOfEverySheet)
{
    box.SetPartition(2);
    box.SetFileName("C:\\docs\\memo.txt");
    box.SetText(NumberedLines(5 * RowsPerPage)); // five pages on three sheets
    box.Print(1);
    // The job is named after the file part of the path only. Five pages at two per sheet need
    // three sheets, the last half filled.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"StartJob memo.txt", "AddPage", "AddPage", "AddPage", "Finish"}));
    EXPECT_EQ(PrintedPageNumbers(), (Pages{{"-1-", "-2-"}, {"-3-", "-4-"}, {"-5-"}}));

    Journal().clear();
    printer.state->Pages.clear();
    box.Print(2);
    // Both copies travel in a single job: one StartJob, 2 × 3 AddPage and one Finish make 8
    // entries.
    EXPECT_EQ(Journal().size(), 8u);
    EXPECT_EQ(PrintedPageNumbers(),
              (Pages{{"-1-", "-2-"}, {"-3-", "-4-"}, {"-5-"}, {"-1-", "-2-"}, {"-3-", "-4-"}, {"-5-"}}));
}

TEST_F(Printing, SheetsArePlacedUnscaledAtThePrintableAreasCorner)
{
    box.SetText("x");
    box.Print(1);
    ASSERT_EQ(printer.state->Pages.size(), 1u);
    const TMetafile& page = printer.state->Pages[0];
    // The whole sheet is recorded as one drawing operation, a picture placed at the origin, and
    // the texts are found inside it.
    ASSERT_EQ(page.Ops.size(), 1u);
    const auto& draw = std::get<DrawOp>(page.Ops[0]);
    EXPECT_EQ(draw.X, 0);
    EXPECT_EQ(draw.Y, 0);
    EXPECT_EQ(TextsOf(page)[0].X, 356); // the left margin line, from the printable area's corner
}

TEST_F(Printing, NothingWithoutPagesOrWithACopyCountOutOfRange)
{
    // No text has been set yet, so there are no pages. This call and the three bad counts must not
    // even start a job, which is why the journal stays empty.
    box.Print(1);
    box.SetText("x");
    box.Print(0);
    box.Print(1001);
    box.Print(-1);
    EXPECT_TRUE(Journal().empty());
    // 1000 is the highest count accepted; with one sheet it gives exactly 1000 printed pages.
    box.Print(1000);
    EXPECT_EQ(printer.state->Pages.size(), 1000u);
}

TEST_F(Printing, StartPageDoesNotChangeWhatIsPrinted)
{
    box.SetText(NumberedLines(9 * RowsPerPage));
    // The start page moves only the preview; the job still holds all nine sheets, beginning with
    // page 1.
    box.SetStartPage(7);
    box.Print(1);
    EXPECT_EQ(printer.state->Pages.size(), 9u);
    EXPECT_EQ(PrintedPageNumbers().front(), (std::vector<std::string>{"-1-"}));
}

TEST_F(Printing, AFailureAtAnyStepCancelsTheStartedJobAndReachesTheCaller)
{
    struct Case {
        const char* name;
        bool failStart;
        // Counts sheets from 1, and 0 means no page fails. The failing page leaves no AddPage: a
        // failure on 2 shows one AddPage and then Cancel.
        int failOnPage;
        bool failFinish;
        const char* message;
        std::vector<std::string> journal;
    };
    // Three sheets: pages 1 and 2 end with NewPage, page 3 with EndDoc.
    const Case cases[] = {
        {"start", true, 0, false, "start failed", {}},
        {"first page", false, 1, false, "page failed", {"StartJob ", "Cancel"}},
        {"middle page", false, 2, false, "page failed", {"StartJob ", "AddPage", "Cancel"}},
        {"last page", false, 3, false, "page failed", {"StartJob ", "AddPage", "AddPage", "Cancel"}},
        {"hand-over", false, 0, true, "finish failed", {"StartJob ", "AddPage", "AddPage", "AddPage", "Cancel"}},
    };
    box.SetText(NumberedLines(3 * RowsPerPage));
    for (const Case& c : cases) {
        Journal().clear();
        printer.state->Pages.clear();
        // All three switches are set for every case, so nothing carries over from the case before.
        // A failed start has no Cancel because there is no job to cancel.
        printer.state->FailStartJob = c.failStart;
        printer.state->FailOnPage = c.failOnPage;
        printer.state->FailFinish = c.failFinish;
        try {
            box.Print(1);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const Exception& error) {
            EXPECT_EQ(error.Message(), c.message) << c.name;
        }
        EXPECT_EQ(Journal(), c.journal) << c.name;
        // A printer still marked as printing would refuse the next case's job.
        EXPECT_FALSE(Printer().Printing()) << c.name;
    }
    // The printer is free again for the next job.
    printer.state->FailFinish = false;
    // The last case leaves the other two switches off, so only FailFinish had to be reset.
    Journal().clear();
    box.Print(1);
    EXPECT_EQ(Journal().back(), "Finish");
}

TEST(PrintingOnAnUnevenPrinter, TheFirstRowStartsAtTheMarginsOfEachAxis)
{
    ScopedFakePrinter printer(Printer600x300());
    ScopedFixedPitch pitch(1, 100);
    TPreviewBox box;
    // With option 0 the body text is the only text on the sheet, so texts[0] is the first row.
    box.SetPrintOption(0);
    box.SetText("x");
    box.Print(1);
    ASSERT_EQ(printer.state->Pages.size(), 1u);
    const auto texts = TextsOf(printer.state->Pages[0]);
    ASSERT_EQ(texts.size(), 1u);
    // Margins of 0.76 inch: 456 pixels across less the 100 unprintable, 228 down less 60.
    EXPECT_EQ(texts[0].X, 356);
    EXPECT_EQ(texts[0].Y, 168);
}

TEST_F(Printing, ASecondPrintWhileOneRunsFails)
{
    box.SetText(NumberedLines(2 * RowsPerPage));
    std::string nested;
    // The hook calls Print() from inside the running job. Once nested holds a result, later calls
    // of the hook return at once.
    printer.state->WhilePrinting = [&] {
        if (!nested.empty())
            return;
        try {
            box.Print(1);
            nested = "no error";
        } catch (const Exception& error) {
            nested = error.Message();
        }
    };
    box.Print(1);
    EXPECT_EQ(nested, "印刷中");
    // The refused call leaves no trace: the outer job still adds its two sheets and finishes
    // without a Cancel.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"StartJob ", "AddPage", "AddPage", "Finish"}));
}

TEST_F(Printing, ASheetWhoseFirstPageIsGonePrintsEmpty)
{
    box.SetText(NumberedLines(3 * RowsPerPage));
    bool shortened = false;
    // The flag lets the text shrink only once. Sheets 2 and 3 then have no page to show, but they
    // are still added, blank, instead of ending the job early.
    printer.state->WhilePrinting = [&] {
        if (!shortened) {
            shortened = true;
            box.SetText("x"); // the document now has one page
        }
    };
    box.Print(1);
    ASSERT_EQ(printer.state->Pages.size(), 3u); // the sheet count of the job's start
    EXPECT_TRUE(printer.state->Pages[1].Empty());
    EXPECT_TRUE(printer.state->Pages[2].Empty());
}

// The limit counts UTF-8 bytes after conversion. Twelve kanji take only 24 bytes in Shift-JIS but
// 36 in UTF-8, so that title is cut to ten as well.
TEST(JobName, Utf8CutTo31BytesWithoutSplittingACharacter)
{
    EXPECT_EQ(JobName("memo.txt"), "memo.txt");
    EXPECT_EQ(JobName(std::string(40, 'a')), std::string(31, 'a'));
    // Ten kanji are 30 bytes of UTF-8; the eleventh would end at byte 33.
    EXPECT_EQ(JobName("漢字漢字漢字漢字漢字漢字"), "漢字漢字漢字漢字漢字");
    // A Shift-JIS title (not valid UTF-8) is converted first.
    EXPECT_EQ(JobName(CodePage::Ansi().FromUtf8("漢字漢字漢字漢字漢字漢字")), "漢字漢字漢字漢字漢字");
}
