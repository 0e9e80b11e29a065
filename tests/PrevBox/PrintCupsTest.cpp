// Printing through the private CUPS server: the job comes out of the file-backed queue as a PDF
// with the pages, paper and text of the preview; refusals reach the caller and leave no job.

#include "PrevBox/PrevBox.h"
#include "platform/Exception.h"
#include "platform/printer/Printer.h"
#include "support/Cups.h"
#include "support/Tools.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

class PrintCups : public CupsServerTest {
protected:
    void SetUp() override
    {
        CupsServerTest::SetUp();
        if (IsSkipped())
            return;
        lastJob_ = LastJobId();
    }

    std::string Text(int lines)
    {
        std::string utf8;
        for (int line = 1; line <= lines; ++line)
            utf8 += "行" + std::to_string(line) + " 日本語の印刷 Kamiview\r\n";
        return CodePage::Ansi().FromUtf8(utf8);
    }

    // This test's job on `queue`, once it has ended; the test fails unless it completed.
    PrintedJob Printed(const std::string& queue, const std::string& extension = "pdf")
    {
        const PrintedJob job = WaitForJobAfter(lastJob_, queue, extension);
        EXPECT_EQ(job.State, IPP_JSTATE_COMPLETED) << queue << " job " << job.Id;
        return job;
    }

    // "左上" alone on a page without header or footer, printed on the default queue.
    void PrintTopLeftCorner()
    {
        TPreviewBox box;
        box.SetPrintOption(0);
        box.SetText(CodePage::Ansi().FromUtf8("左上"));
        box.Print(1);
    }

    int lastJob_ = 0;
};

} // namespace

TEST_F(PrintCups, TheJobComesOutWithThePreviewsPagesAndText)
{
    TPreviewBox box;
    box.SetFileName(CodePage::Ansi().FromUtf8("/tmp/印刷テスト.txt"));
    box.SetPrintOption(7);
    box.SetText(Text(100)); // two pages at 12 points
    ASSERT_EQ(box.PageCount(), 2);
    box.Print(2);
    const auto pdf = Printed("KV600").Output;
    EXPECT_EQ(PdfPageCount(pdf), 4);
    EXPECT_TRUE(PdfInfo(pdf, QStringLiteral("Page size")).contains(QStringLiteral("(A4)"))); // the paper, to a point
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("行1 日本語の印刷 Kamiview"))) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("行100 日本語の印刷")));
    EXPECT_TRUE(text.contains(QStringLiteral("印刷テスト.txt")));
    EXPECT_TRUE(text.contains(QStringLiteral("-2-")));
}

// The first row's top-left corner lies at the left and top margins, 0.76 inch = 54.72 points,
// on every printer, whatever its resolution across and down.
TEST_F(PrintCups, TextLandsWhereThePreviewPutsIt)
{
    for (const char* queue : {"KV600", "KV600x300"}) {
        lastJob_ = LastJobId();
        {
            ScopedDefaultQueue useIt(queue);
            PrintTopLeftCorner();
        }
        const auto pdf = Printed(queue).Output;
        EXPECT_TRUE(PdfInfo(pdf, QStringLiteral("Page size")).contains(QStringLiteral("(A4)"))) << queue;
        const PdfWord corner = FindWord(PdfWords(pdf), QStringLiteral("左上"));
        ASSERT_EQ(corner.Page, 1) << queue;
        EXPECT_NEAR(corner.XMin, 54.72, 0.5) << queue;
        EXPECT_NEAR(corner.YMin, 54.72, 0.5) << queue;
    }
}

// A PostScript printer's queue turns the job into PostScript: what the printer gets has the A4
// page (595 x 842 points) and the ink of "左上" from the margins' corner, 54.72 points from the
// left and from the top, on.
TEST_F(PrintCups, APostScriptPrinterGetsThePaperAndPositions)
{
    {
        ScopedDefaultQueue useIt("KVPS");
        PrintTopLeftCorner();
    }
    const auto postScript = Printed("KVPS", "ps").Output;
    std::ifstream file(postScript);
    const std::string text{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find("%%HiResBoundingBox: 0 0 595.00 842.00"), std::string::npos) << text.substr(0, 600);
    const InkBox ink = FirstPageInk(postScript);
    EXPECT_NEAR(ink.X0, 54.72, 1.0);
    const double fromTop = 842 - ink.Y1; // the glyphs' tops lie a little below the row's top
    EXPECT_GE(fromTop, 54.72 - 0.5);
    EXPECT_LE(fromTop, 54.72 + 3.0);
}

TEST_F(PrintCups, ARejectingQueueReportsTheRefusalAndKeepsNoJob)
{
    ScopedDefaultQueue rejecting("KVReject");
    TPreviewBox box;
    box.SetText(Text(3));
    try {
        box.Print(1);
        FAIL() << "the rejecting queue accepted the job";
    } catch (const Exception& error) {
        EXPECT_NE(error.Message().find("KVReject"), std::string::npos) << error.Message();
    }
    EXPECT_EQ(LastJobId(), lastJob_);
    EXPECT_FALSE(Printer().Printing());
}

// The server goes away between the look at the printer and the job: said as what it is, not as
// the printer or class that libcups says does not exist.
TEST_F(PrintCups, AStoppedServerIsAnErrorAndNothingHangs)
{
    ScopedCupsServer server("stopped");
    ASSERT_TRUE(server.Started());
    server.UseHere();
    TPreviewBox box;
    box.SetText(Text(3));
    server.Stop();
    try {
        box.Print(1);
        FAIL() << "printing on a stopped server succeeded";
    } catch (const Exception& error) {
        EXPECT_NE(error.Message().find("KV600"), std::string::npos) << error.Message();
        EXPECT_NE(error.Message().find("CUPS に接続できません (" + server.Socket() + ")"), std::string::npos) << error.Message();
    }
    EXPECT_FALSE(Printer().Printing());
}

TEST_F(PrintCups, TheCupsPdfQueueTakesTheJob)
{
    if (!QueueExists("PDF"))
        GTEST_SKIP() << "the server has no cups-pdf queue (it makes one only when run as root)";
    {
        ScopedDefaultQueue pdfQueue("PDF");
        TPreviewBox box;
        box.SetText(Text(3));
        box.Print(1);
    }
    const int id = Printed("PDF").Id;
    // cups-pdf names its file after the job.
    std::filesystem::path written;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(TestCupsDir()) / "out" / "PDF")) {
        if (entry.path().filename().string().find("job_" + std::to_string(id) + ".pdf") != std::string::npos)
            written = entry.path();
    }
    ASSERT_FALSE(written.empty()) << "no file of job " << id;
    // cups-pdf writes the pages anew through Ghostscript (its fonts lose their text), so the
    // page count is what there is to check.
    EXPECT_EQ(PdfPageCount(written), 1);
}
