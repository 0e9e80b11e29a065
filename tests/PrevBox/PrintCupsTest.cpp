// Printing through the private CUPS server: the job comes out of the file-backed queue as a PDF
// with the pages, paper and text of the preview; refusals reach the caller and leave no job.

#include "PrevBox/PrevBox.h"
#include "platform/Exception.h"
#include "platform/printer/Printer.h"
#include "support/Cups.h"
#include "support/Tools.h"

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include <filesystem>

namespace {

// Jobs of the queue that CUPS has not finished.
int PendingJobs(const std::string& queue)
{
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, queue.c_str(), 0, CUPS_WHICHJOBS_ACTIVE);
    cupsFreeJobs(count, jobs);
    return count;
}

// Waits until the queue has printed its job into its output file.
std::filesystem::path WaitForOutput(const std::string& queue)
{
    const std::filesystem::path output = std::filesystem::path(TestCupsDir()) / "out" / (queue + ".pdf");
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 30000) {
        if (PendingJobs(queue) == 0 && std::filesystem::exists(output) && std::filesystem::file_size(output) > 0)
            break;
        QThread::msleep(100);
    }
    return output;
}

int PdfPages(const std::filesystem::path& pdf)
{
    const QString info = RunTool(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf.string())});
    for (const QString& line : info.split('\n')) {
        if (line.startsWith(QStringLiteral("Pages:")))
            return line.mid(6).trimmed().toInt();
    }
    return -1;
}

class PrintCups : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TestCupsServerRunning())
            GTEST_SKIP() << "the private CUPS server is not running (scripts/test starts it)";
        std::filesystem::remove(std::filesystem::path(TestCupsDir()) / "out" / "KV600.pdf");
    }

    std::string Text(int lines)
    {
        std::string utf8;
        for (int line = 1; line <= lines; ++line)
            utf8 += "行" + std::to_string(line) + " 日本語の印刷 Kamiview\r\n";
        return CodePage::Ansi().FromUtf8(utf8);
    }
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
    const auto pdf = WaitForOutput("KV600");
    ASSERT_TRUE(std::filesystem::exists(pdf));
    EXPECT_EQ(PdfPages(pdf), 4);
    const QString info = RunTool(QStringLiteral("pdfinfo"), {QString::fromStdString(pdf.string())});
    EXPECT_TRUE(info.contains(QStringLiteral("(A4)"))) << info.toStdString(); // the paper, to a point
    const QString text = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QString::fromStdString(pdf.string()), QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("行1 日本語の印刷 Kamiview"))) << text.left(400).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("行100 日本語の印刷")));
    EXPECT_TRUE(text.contains(QStringLiteral("印刷テスト.txt")));
    EXPECT_TRUE(text.contains(QStringLiteral("-2-")));
}

TEST_F(PrintCups, TextLandsWhereThePreviewPutsIt)
{
    TPreviewBox box;
    box.SetPrintOption(0);
    box.SetText(CodePage::Ansi().FromUtf8("左上"));
    box.Print(1);
    const auto pdf = WaitForOutput("KV600");
    // The first row's top-left corner: the left and top margins, 0.76 inch = 54.72 points.
    const QString bbox = RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QString::fromStdString(pdf.string()), QStringLiteral("-")});
    const qsizetype word = bbox.indexOf(QStringLiteral(">左上<"));
    ASSERT_GE(word, 0) << bbox.toStdString();
    const QString tag = bbox.left(word).section(QStringLiteral("<word"), -1);
    const double xMin = tag.section(QStringLiteral("xMin=\""), 1).section('"', 0, 0).toDouble();
    EXPECT_NEAR(xMin, 54.72, 0.5) << tag.toStdString();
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
    EXPECT_EQ(PendingJobs("KVReject"), 0);
    EXPECT_FALSE(Printer().Printing());
}

TEST_F(PrintCups, AStoppedServerIsAnErrorAndNothingHangs)
{
    const std::string dir = TestCupsDir() + "-stopped";
    ASSERT_TRUE(Lp(std::string(KAMIVIEW_SOURCE_DIR) + "/tests/cups/server start " + dir));
    cupsSetServer((dir + "/cups.sock").c_str());
    std::string message;
    {
        TPreviewBox box;
        box.SetText(Text(3));
        Lp(std::string(KAMIVIEW_SOURCE_DIR) + "/tests/cups/server stop " + dir);
        try {
            box.Print(1);
        } catch (const Exception& error) {
            message = error.Message();
        }
    }
    cupsSetServer(nullptr);
    EXPECT_NE(message.find("KV600"), std::string::npos) << message;
    EXPECT_FALSE(Printer().Printing());
}

TEST_F(PrintCups, TheCupsPdfQueueTakesTheJob)
{
    ScopedDefaultQueue pdfQueue("PDF");
    TPreviewBox box;
    box.SetText(Text(3));
    box.Print(1);
    QElapsedTimer timer;
    timer.start();
    while (PendingJobs("PDF") > 0 && timer.elapsed() < 30000)
        QThread::msleep(100);
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, "PDF", 0, CUPS_WHICHJOBS_COMPLETED);
    const bool completed = count > 0 && jobs[count - 1].state == IPP_JSTATE_COMPLETED;
    cupsFreeJobs(count, jobs);
    EXPECT_TRUE(completed);
}
