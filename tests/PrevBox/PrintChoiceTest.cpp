// Printing on the printer, paper and orientation chosen: the layout is made for the paper CUPS
// prints on, and what a PostScript printer's queue writes has that paper, the orientation and
// the text where the preview puts it.  Figures are worked from the queues' PPDs
// (tests/cups/ppd and tests/cups/server): points × 600 / 72 pixels at 600 dpi.

#include "PrevBox/PrevBox.h"
#include "platform/Exception.h"
#include "platform/printer/Printer.h"
#include "support/Cups.h"
#include "support/Tools.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

namespace {

class PrintChoice : public CupsServerTest {
protected:
    void SetUp() override
    {
        CupsServerTest::SetUp();
        if (IsSkipped())
            return;
        lastJob_ = LastJobId();
    }
    void TearDown() override { Printer().Choose({}); }

    // Lines of text: 55 rows make a page at 12 points on A4.
    static std::string Text(int lines)
    {
        std::string utf8;
        for (int line = 1; line <= lines; ++line)
            utf8 += "行" + std::to_string(line) + " 日本語の印刷\r\n";
        return CodePage::Ansi().FromUtf8(utf8);
    }

    // Prints `text` on the choice, `copies` times; what the queue wrote, once the job has ended.
    PostScriptJob Print(const PrinterChoice& choice, const std::string& text, int copies = 1, unsigned printOption = 7)
    {
        Printer().Choose(choice);
        TPreviewBox box;
        box.SetPrintOption(printOption);
        box.SetText(text);
        box.Print(copies);
        const std::string queue = choice.Destination.empty() ? "KV600" : choice.Destination;
        const PrintedJob job = WaitForJobAfter(lastJob_, queue, "ps");
        EXPECT_EQ(job.State, IPP_JSTATE_COMPLETED) << queue << " job " << job.Id;
        output_ = job.Output;
        lastJob_ = job.Id;
        return ReadPostScript(job.Output);
    }

    // The paper the layout is made for, in printer pixels.
    static std::pair<int, int> LaidOutPaper(const PrinterChoice& choice)
    {
        Printer().Choose(choice);
        const PrinterDeviceContext& dc = Printer().Refresh();
        return {dc.PhysicalWidth, dc.PhysicalHeight};
    }

    int lastJob_ = 0;
    std::filesystem::path output_;
};

} // namespace

// US Letter is 612 x 792 points, 5100 x 6600 pixels at 600 dpi; A5 (the PPD's 420 x 595 points,
// 148.17 x 209.90 mm as CUPS keeps it) 3500 x 4958; custom sizes as asked.
TEST_F(PrintChoice, ThePaperAskedForIsThePaperLaidOutAndPrinted)
{
    struct Case {
        const char* userOptions; // the user's lpoptions
        PrinterOptions given;    // -o
        std::pair<int, int> pixels;
        const char* points;
    };
    const Case cases[] = {
        {"Dest KVPS media=na_letter_8.5x11in\n", {}, {5100, 6600}, "612.00 792.00"},
        {"Dest KVPS PageSize=Letter\n", {}, {5100, 6600}, "612.00 792.00"},
        {"Dest KVPS media=Letter,Tray1\n", {}, {5100, 6600}, "612.00 792.00"},
        {"", {{"media", "A5"}}, {3500, 4958}, "420.00 595.00"},
        {"", {{"media", "iso_a5_148x210mm"}}, {3500, 4958}, "420.00 595.00"},
        {"Dest KVPS media=Letter\n", {{"media", "iso-a5"}}, {3500, 4958}, "420.00 595.00"},
        {"", {}, {4958, 7017}, "595.00 842.00"},
        // 100 x 150 mm: 2362.2 x 3543.3 pixels, 283.46 x 425.20 points, which CUPS's PostScript
        // filter writes as whole points.
        {"", {{"media", "Custom.100x150mm"}}, {2362, 3543}, "283.00 425.00"},
        {"Dest KVPS media=custom_100x150mm_100x150mm\n", {}, {2362, 3543}, "283.00 425.00"},
    };
    for (const Case& c : cases) {
        ScopedUserOptions options(c.userOptions);
        const PrinterChoice choice{"KVPS", c.given};
        EXPECT_EQ(LaidOutPaper(choice), c.pixels) << c.userOptions << c.given.size();
        EXPECT_EQ(Print(choice, Text(3)).Paper.toStdString(), c.points) << c.userOptions << c.given.size();
    }
    // A custom size has the printer's smallest borders: 12 points, 100 pixels.
    Printer().Choose({"KVPS", {{"media", "Custom.100x150mm"}}});
    EXPECT_EQ(Printer().Refresh().PhysicalOffsetX, 100);
    EXPECT_EQ(Printer().Handle().PhysicalOffsetY, 100);
}

// A PPD whose default is Letter and that lists the same size again as ANSI A: the layout is for
// Letter with the PPD's 18-point borders (150 pixels), and so is the print.
TEST_F(PrintChoice, ASizeListedTwiceIsStillThePaperCupsPrintsOn)
{
    Printer().Choose({"KVLetterDup", {}});
    const PrinterDeviceContext& dc = Printer().Refresh();
    EXPECT_EQ(dc.PhysicalWidth, 5100);
    EXPECT_EQ(dc.PhysicalHeight, 6600);
    EXPECT_EQ(dc.PhysicalOffsetX, 150);
    EXPECT_EQ(dc.PhysicalOffsetY, 150);
    EXPECT_EQ(dc.HorzRes, 4800);
    EXPECT_EQ(Print({"KVLetterDup", {}}, Text(3)).Paper.toStdString(), "612.00 792.00");
}

// A PPD that lists 8.5 x 11 in as "AnsiA" and then as "Letter", and a 17 x 11 in "Ledger" long
// edge first: CUPS answers the name "oe_letter_8.5x11in" with the Ledger.  Letter is 5100 x 6600
// pixels at 600 dpi, 612 x 792 points; the Ledger would be 10200 x 6600.
TEST_F(PrintChoice, APaperOfAnotherSizeIsNoAnswer)
{
    ScopedQueue ledger("KVLedger", "-v file://" + TestCupsDir() + "/out/KVLedger.ps -P " KAMIVIEW_SOURCE_DIR
                                   "/tests/cups/ppd/kamiview-letter-ledger.ppd");
    ASSERT_TRUE(ledger.Created());
    for (const PrinterOptions& given : {PrinterOptions{}, PrinterOptions{{"media", "oe_letter_8.5x11in"}},
                                        PrinterOptions{{"media", "na_letter_8.5x11in"}}}) {
        const PrinterChoice choice{"KVLedger", given};
        EXPECT_EQ(LaidOutPaper(choice), std::make_pair(5100, 6600)) << given.size();
        const PostScriptJob printed = Print(choice, Text(3));
        EXPECT_EQ(printed.Paper.toStdString(), "612.00 792.00");
        EXPECT_EQ(printed.PrintedPaper.toStdString(), "612 792");
    }
}

// The server's default names the paper one way and the user's lpoptions another: the user's paper
// is the layout's and the printer's.  A4 is 4958 x 7017 pixels (595 x 842 points), Letter 5100 x
// 6600 (612 x 792).
TEST_F(PrintChoice, TheUsersPaperBeatsTheServersDefaultWhateverTheSpelling)
{
    struct Case {
        const char* serverDefault; // lpadmin -o
        const char* userOptions;
        std::pair<int, int> pixels;
        const char* points;
    };
    const Case cases[] = {
        {"PageSize-default=A4", "Dest KVPaperDefaults media=Letter\n", {5100, 6600}, "612 792"},
        {"media-default=na_letter_8.5x11in", "Dest KVPaperDefaults PageSize=A4\n", {4958, 7017}, "595 842"},
        {"PageSize-default=Letter", "Dest KVPaperDefaults media=iso_a4_210x297mm\n", {4958, 7017}, "595 842"},
    };
    for (const Case& c : cases) {
        ScopedQueue queue("KVPaperDefaults", "-v file://" + TestCupsDir() + "/out/KVPaperDefaults.ps -P " KAMIVIEW_SOURCE_DIR
                                             "/tests/cups/ppd/kamiview-letter-ansi-a.ppd -o " + c.serverDefault);
        ASSERT_TRUE(queue.Created());
        ScopedUserOptions options(c.userOptions);
        const PrinterChoice choice{"KVPaperDefaults", {}};
        EXPECT_EQ(LaidOutPaper(choice), c.pixels) << c.serverDefault;
        EXPECT_EQ(Print(choice, Text(3)).PrintedPaper.toStdString(), c.points) << c.serverDefault;
    }
}

// A PPD whose Letter prints to every edge and whose A4 and Legal have full-bleed twins: libcups
// names those sizes "..._borderless", which no PPD keyword is, so the job names the PPD's own
// keyword, found by size and borders, and the server's PageSize default cannot replace the
// paper.  At 300 dpi Letter is 2550 x 3300 pixels, Legal 2550 x 4200, A4 2479 x 3508 (209.90 x
// 297.04 mm), each printable to its edges.
TEST_F(PrintChoice, ABorderlessPaperIsNamedThePpdsWay)
{
    struct Case {
        const char* serverDefault; // lpadmin -o
        const char* userOptions;
        std::pair<int, int> pixels;
        const char* points;
        const char* pageSize; // as the job names it
    };
    const Case cases[] = {
        {"PageSize-default=A4", "Dest KVBorderless media=Letter\n", {2550, 3300}, "612 792", "Letter"},
        {"PageSize-default=A4", "Dest KVBorderless PageSize=Legal.Borderless\n", {2550, 4200}, "612 1008", "Legal.Borderless"},
        {"PageSize-default=A4", "Dest KVBorderless media=oe_legal-borderless_8.5x14in\n", {2550, 4200}, "612 1008",
         "Legal.Borderless"},
        {"PageSize-default=Letter", "Dest KVBorderless PageSize=A4.Fullbleed\n", {2479, 3508}, "595 842", "A4.Fullbleed"},
        {"PageSize-default=Letter", "Dest KVBorderless media=A4\n", {2479, 3508}, "595 842", "A4"},
    };
    for (const Case& c : cases) {
        ScopedQueue queue("KVBorderless", "-v file://" + TestCupsDir() + "/out/KVBorderless.ps -P " KAMIVIEW_SOURCE_DIR
                                          "/tests/cups/ppd/kamiview-borderless.ppd -o " + c.serverDefault);
        ASSERT_TRUE(queue.Created());
        ScopedUserOptions options(c.userOptions);
        const PrinterChoice choice{"KVBorderless", {}};
        EXPECT_EQ(LaidOutPaper(choice), c.pixels) << c.userOptions;
        EXPECT_EQ(Print(choice, Text(3)).PrintedPaper.toStdString(), c.points) << c.userOptions;
        EXPECT_EQ(JobAttribute(lastJob_, "PageSize"), c.pageSize) << c.userOptions;
    }
}

// A paper the printer lacks in the user's lpoptions (a driver changed, a typo) is no error: lp
// prints on the default paper, and so does the program, saying so.  Given now, it is the error.
TEST_F(PrintChoice, AStalePaperInLpoptionsGivesTheDefaultPaper)
{
    ScopedUserOptions options("Dest KVPS media=Bogus\n");
    Printer().Choose({"KVPS", {}});
    const PrinterDeviceContext& dc = Printer().Refresh();
    EXPECT_EQ(std::make_pair(dc.PhysicalWidth, dc.PhysicalHeight), std::make_pair(4958, 7017));
    EXPECT_EQ(dc.PaperNotice, "プリンタ KVPS に用紙 Bogus はありません: iso_a4_210x297mm に印刷します");
    EXPECT_EQ(Print({"KVPS", {}}, Text(3)).PrintedPaper.toStdString(), "595 842");

    Printer().Choose({"KVPS", {{"media", "Bogus"}}});
    EXPECT_THROW(Printer().Refresh(), Exception);
}

// Landscape: laid out on the paper turned (A4 is 7017 x 4958 pixels across and down), and what
// the printer gets is A4 printed once in landscape, the page's top along the paper's left edge:
// "左上" starts 54.72 points (the left margin) up from the paper's bottom, its glyphs' tops a
// little right of 54.72 points (the top margin) from the paper's left edge.  Turned twice, the
// text would be near the paper's right edge; shrunk, nearer its corner.
TEST_F(PrintChoice, LandscapePrintsOnceTurnedAtFullSize)
{
    for (const PrinterOption& landscape : {PrinterOption{"orientation-requested", "4"}, PrinterOption{"landscape", "true"}}) {
        const PrinterChoice choice{"KVPS", {landscape}};
        EXPECT_EQ(LaidOutPaper(choice), std::make_pair(7017, 4958)) << landscape.Name;
        EXPECT_EQ(Print(choice, CodePage::Ansi().FromUtf8("左上"), 1, 0).Paper.toStdString(), "595.00 842.00");
        const InkBox ink = FirstPageInk(output_);
        EXPECT_NEAR(ink.Y0, 54.72, 1.0) << landscape.Name;
        EXPECT_GE(ink.X0, 54.72 - 0.5) << landscape.Name;
        EXPECT_LE(ink.X0, 54.72 + 3.0) << landscape.Name;
    }
}

// On both sides, every copy starts on a front: a one-sheet copy gets a blank back, but not the
// last one.
TEST_F(PrintChoice, TwoSidedCopiesOfAnOddSheetCountGetABlankBack)
{
    struct Case {
        PrinterOptions given;
        int copies;
        int pages;
    };
    const Case cases[] = {
        {{{"sides", "two-sided-long-edge"}}, 2, 3},
        {{{"sides", "two-sided-short-edge"}}, 3, 5},
        {{{"sides", "one-sided"}}, 2, 2},
        {{}, 2, 2},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Print({"KVPS", c.given}, Text(3), c.copies).Pages, c.pages) << c.copies;
    // Two sheets a copy need no blank.
    EXPECT_EQ(Print({"KVPS", {{"sides", "two-sided-long-edge"}}}, Text(100), 2).Pages, 4);
}

// Options that would make the print differ from the preview are not taken from lpoptions:
// two sheets stay two pages with number-up=2 there, and copies=2 there does not double the
// program's one copy.  Given explicitly, number-up is passed: CUPS puts the two sheets on one.
TEST_F(PrintChoice, LpoptionsDoNotChangeThePrintButExplicitOptionsDo)
{
    {
        ScopedUserOptions options("Dest KVPS number-up=2 copies=2 page-ranges=1\n");
        EXPECT_EQ(Print({"KVPS", {}}, Text(100)).Pages, 2);
    }
    EXPECT_EQ(Print({"KVPS", {{"number-up", "2"}}}, Text(100)).Pages, 1);
}

TEST_F(PrintChoice, AnUnknownPrinterOrPaperIsAMessage)
{
    Printer().Choose({"NoSuchQueue", {}});
    try {
        Printer().Refresh();
        FAIL() << "an unknown queue was read";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "プリンタ NoSuchQueue はありません");
    }
    Printer().Choose({"KVPS", {{"media", "iso_a3_297x420mm"}}});
    try {
        Printer().Refresh();
        FAIL() << "a paper the printer lacks was taken";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "プリンタ KVPS に用紙 iso_a3_297x420mm はありません");
    }
    // Custom sizes stop at 8.5 x 14 inches.
    Printer().Choose({"KVPS", {{"media", "Custom.300x500mm"}}});
    EXPECT_THROW(Printer().Refresh(), Exception);
}

// An instance of a queue (lpoptions -p KV600/draft) brings its own options: here US Letter,
// 5100 x 6600 pixels at 600 dpi, and the job on the queue prints on it (612 x 792 points).
TEST_F(PrintChoice, AnInstanceBringsItsOwnOptions)
{
    ScopedUserOptions options("Dest KV600/draft media=na_letter_8.5x11in\n");
    EXPECT_EQ(LaidOutPaper({"KV600/draft", {}}), std::make_pair(5100, 6600));
    EXPECT_EQ(LaidOutPaper({"KV600", {}}), std::make_pair(4958, 7017));
    Printer().Choose({"KV600/draft", {}});
    TPreviewBox box;
    box.SetText(Text(3));
    box.Print(1);
    const PrintedJob job = WaitForJobAfter(lastJob_, "KV600");
    ASSERT_EQ(job.State, IPP_JSTATE_COMPLETED) << "job " << job.Id;
    EXPECT_TRUE(PdfInfo(job.Output, QStringLiteral("Page size")).startsWith(QStringLiteral("612 x 792 pts"))) << job.Output;
}

// Options that move nothing on the page reach the job, from lpoptions and from the choice alike.
TEST_F(PrintChoice, TheJobCarriesTheOptionsThatDoNotChangeThePage)
{
    ScopedUserOptions options("Dest KVPS print-quality=5 output-bin=face-up\n");
    Print({"KVPS", {{"print-color-mode", "monochrome"}, {"job-priority", "70"}}}, Text(3));
    EXPECT_EQ(JobAttribute(lastJob_, "print-quality"), "5");
    EXPECT_EQ(JobAttribute(lastJob_, "output-bin"), "face-up");
    EXPECT_EQ(JobAttribute(lastJob_, "print-color-mode"), "monochrome");
    EXPECT_EQ(JobAttribute(lastJob_, "job-priority"), "70");
    // The paper it was laid out for, by its PWG name.
    EXPECT_EQ(JobAttribute(lastJob_, "media"), "iso_a4_210x297mm");
}

// Landscape on a printer of 600 dpi across and 300 down: turned, the page's across is the
// printer's down.  A4 is 3508 pixels across (297 mm at 300 dpi) and 4958 down (210 mm at 600),
// and the job's page is A4 turned in the printer's pixels, 3508 / 300 x 72 = 841.92 by 4958 / 600
// x 72 = 594.96 points, with "左上" at the margins' corner, 54.72 points from the left and from
// the top.
TEST_F(PrintChoice, LandscapeOnAPrinterOfTwoResolutions)
{
    const PrinterChoice choice{"KV600x300", {{"orientation-requested", "4"}}};
    Printer().Choose(choice);
    const PrinterDeviceContext& dc = Printer().Refresh();
    EXPECT_EQ(dc.LogPixelsX, 300);
    EXPECT_EQ(dc.LogPixelsY, 600);
    EXPECT_EQ(dc.PhysicalWidth, 3508);
    EXPECT_EQ(dc.PhysicalHeight, 4958);
    TPreviewBox box;
    box.SetPrintOption(0);
    box.SetText(CodePage::Ansi().FromUtf8("左上"));
    box.Print(1);
    const PrintedJob job = WaitForJobAfter(lastJob_, "KV600x300");
    ASSERT_EQ(job.State, IPP_JSTATE_COMPLETED) << "job " << job.Id;
    EXPECT_TRUE(PdfInfo(job.Output, QStringLiteral("Page size")).startsWith(QStringLiteral("841.92 x 594.96 pts"))) << job.Output;
    const PdfWord corner = FindWord(PdfWords(job.Output), QStringLiteral("左上"));
    EXPECT_NEAR(corner.XMin, 54.72, 0.5);
    EXPECT_NEAR(corner.YMin, 54.72, 0.5);
}
