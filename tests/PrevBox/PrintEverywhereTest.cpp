// A driverless queue (lpadmin -m everywhere), as most printers are set up today, in front of
// CUPS's IPP Everywhere printer emulator (tests/cups/ippeve): the document the printer receives
// has the preview's paper, orientation and text.

#include "PrevBox/PrevBox.h"
#include "platform/printer/Printer.h"
#include "support/Cups.h"
#include "support/Tools.h"

#include <QDir>
#include <QProcess>
#include <QTest>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <filesystem>

namespace {

class EverywherePrinter : public CupsServerTest {
protected:
    void SetUp() override
    {
        CupsServerTest::SetUp();
        if (IsSkipped())
            return;
        dir_ = TestCupsDir() + "-ippeve";
        // The emulator's start waits until it answers; a start that still fails (a slow machine)
        // is tried once more before the test fails.
        QProcess start;
        for (int attempt = 1; attempt <= 2; ++attempt) {
            start.start(QStringLiteral(KAMIVIEW_SOURCE_DIR "/tests/cups/ippeve"),
                        {QStringLiteral("start"), QString::fromStdString(dir_), QStringLiteral("KVEveryWhere")});
            ASSERT_TRUE(start.waitForFinished(120000));
            if (start.exitCode() == 3)
                GTEST_SKIP() << start.readAllStandardError().toStdString();
            started_ = true;
            if (start.exitCode() == 0)
                break;
            Lp(KAMIVIEW_SOURCE_DIR "/tests/cups/ippeve stop " + dir_);
        }
        ASSERT_EQ(start.exitCode(), 0) << start.readAllStandardError().toStdString();
        const std::string uri = QString::fromUtf8(start.readAllStandardOutput()).trimmed().toStdString();
        queue_ = std::make_unique<ScopedQueue>("KVEve", "-v " + uri + " -m everywhere");
        ASSERT_TRUE(queue_->Created());
        ASSERT_TRUE(QTest::qWaitFor([] { return HasResolution("KVEve"); }, 60000));
    }

    // CUPS answers for a queue made with -m everywhere without its defaults for a moment after
    // lpadmin returns: the test waits until the queue tells its resolution.
    static bool HasResolution(const char* queue)
    {
        cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue, nullptr);
        cups_dinfo_t* info = dest ? cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest) : nullptr;
        const bool found = info && cupsFindDestDefault(CUPS_HTTP_DEFAULT, dest, info, "printer-resolution");
        cupsFreeDestInfo(info);
        cupsFreeDests(dest ? 1 : 0, dest);
        return found;
    }
    void TearDown() override
    {
        queue_.reset();
        Printer().Choose({});
        if (started_)
            Lp(KAMIVIEW_SOURCE_DIR "/tests/cups/ippeve stop " + dir_);
        std::filesystem::remove_all(dir_);
    }

    // The document the printer received last.
    std::filesystem::path Received() const
    {
        const QFileInfoList files = QDir(QString::fromStdString(dir_ + "/spool")).entryInfoList(QDir::Files, QDir::Time);
        return files.isEmpty() ? std::filesystem::path() : std::filesystem::path(files.front().filePath().toStdString());
    }

    std::string dir_;
    bool started_ = false;
    std::unique_ptr<ScopedQueue> queue_;
};

} // namespace

// The emulator's A4 is 210 x 297 mm with borders of 3.40 mm left and right and 6.35 mm top and
// bottom: 4961 x 7016 pixels at 600 dpi upright.  In landscape the page is laid out on the paper
// turned, 7016 x 4961, and what the printer receives prints once turned, at full size: "左上"
// starts 54.72 points (the left margin) up from the paper's bottom, its glyphs' tops a little
// right of 54.72 points (the top margin) from the paper's left edge.
TEST_F(EverywherePrinter, LandscapeReachesThePrinterAsThePreviewShowsIt)
{
    const int before = LastJobId();
    Printer().Choose({"KVEve", {{"media", "iso_a4_210x297mm"}, {"orientation-requested", "4"}}});
    TPreviewBox box;
    EXPECT_EQ(Printer().Handle().PhysicalWidth, 7016);
    EXPECT_EQ(Printer().Handle().PhysicalHeight, 4961);
    box.SetPrintOption(0);
    box.SetText(CodePage::Ansi().FromUtf8("左上"));
    box.Print(1);
    const PrintedJob job = WaitForJobAfter(before, "KVEve");
    ASSERT_EQ(job.State, IPP_JSTATE_COMPLETED) << "job " << job.Id;
    const std::filesystem::path document = Received();
    ASSERT_FALSE(document.empty());
    EXPECT_TRUE(PdfInfo(document, QStringLiteral("Page size")).contains(QStringLiteral("(A4)"))) << document;
    EXPECT_TRUE(PdfText(document).contains(QStringLiteral("左上")));
    const InkBox ink = FirstPageInk(document);
    EXPECT_NEAR(ink.Y0, 54.72, 1.0);
    EXPECT_GE(ink.X0, 54.72 - 0.5);
    EXPECT_LE(ink.X0, 54.72 + 3.0);
    EXPECT_LT(ink.X1, 595); // the page's ink within the upright paper
}
