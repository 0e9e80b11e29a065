// What users' files and printers do to the window: every file ends in a laid-out document or a
// message, every printer failure in a message, and the window keeps working.

#include "Frame/ErrorDisplay.h"
#include "Frame/Frame.h"
#include "app/Startup.h"
#include "platform/printer/Printer.h"
#include "support/BoxFixture.h"
#include "support/Cups.h"
#include "support/MessageBoxes.h"
#include "support/ShowForm.h"
#include "support/Tools.h"

#include <QTemporaryDir>
#include <QTest>

#include <cups/cups.h>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>

#include <sys/stat.h>

namespace {

QString Write(const QTemporaryDir& dir, const QString& name, const std::string& bytes)
{
    const QString path = dir.filePath(name);
    std::ofstream(path.toStdString(), std::ios::binary) << bytes;
    return path;
}

// Opens the file as "開く" does, through the window's error display.
ShownMessage OpenThroughTheWindow(TForm1& form, const QString& path)
{
    return MessageShownBy([&] { Guarded(&form, [&] { form.OpenFile(path); }); });
}

} // namespace

TEST(Startup, WithoutADefaultPrinterTheFatalBoxSaysSo)
{
    ScopedFakePrinter printer;
    printer.state->HasDefault = false;
    std::unique_ptr<TForm1> form;
    const ShownMessage shown = MessageShownBy([&] { form = CreateMainWindow(); });
    EXPECT_EQ(form, nullptr);
    EXPECT_EQ(shown.Title, QStringLiteral("アプリケーション エラー"));
    EXPECT_EQ(shown.Text, QStringLiteral("デフォルト プリンタが存在しません。"));
}

TEST(UsersFiles, EveryFileEndsInADocumentOrAMessage)
{
    FixedPitchBoxTest fixture;
    QTemporaryDir dir;
    TForm1 form;
    ASSERT_TRUE(ShowUntilStarted(form));

    std::mt19937 random(7);
    std::string randomBytes(200000, '\0');
    for (char& byte : randomBytes)
        byte = static_cast<char>(random());
    const std::string japanese = "日本語のテキスト、ｶﾀｶﾅ、表示\n二行目\n";
    QString eucJp;
    {
        const QString path = Write(dir, QStringLiteral("utf8.txt"), japanese);
        eucJp = dir.filePath(QStringLiteral("eucjp.txt"));
        ASSERT_EQ(std::system(("iconv -f UTF-8 -t EUC-JP " + path.toStdString() + " > " + eucJp.toStdString()).c_str()), 0);
    }
    struct Case {
        QString path;
        bool laidOut; // else a message
    };
    const Case cases[] = {
        {Write(dir, QStringLiteral("empty.txt"), ""), false},
        {Write(dir, QStringLiteral("line-ends.txt"), std::string(5000, '\n') + std::string(3000, '\r')), true},
        {Write(dir, QStringLiteral("random.bin"), randomBytes), true},
        {QStringLiteral(KAMIVIEW_BINARY_FOR_INPUT), true}, // an executable of the machine
        {Write(dir, QStringLiteral("utf8.txt"), japanese), true},
        {eucJp, true},
        {Write(dir, QStringLiteral("one-line.txt"), std::string(100 * 1024 * 1024, 'x')), true},
    };
    for (const Case& c : cases) {
        const ShownMessage shown = OpenThroughTheWindow(form, c.path);
        if (c.laidOut) {
            EXPECT_TRUE(shown.Text.isEmpty()) << c.path.toStdString() << ": " << shown.Text.toStdString();
            EXPECT_GT(form.PreviewBox1->PageCount(), 0) << c.path.toStdString();
        } else {
            // The empty file is a document of no pages, and the caption says so.
            EXPECT_EQ(form.PreviewBox1->PageCount(), 0);
            EXPECT_TRUE(form.windowTitle().contains(QStringLiteral(" - 0 Pages"))) << form.windowTitle().toStdString();
        }
    }
    // Files the layout cannot hold or cannot read give a message and change nothing.
    const std::string before = form.PreviewBox1->Text();
    const QString sparse = dir.filePath(QStringLiteral("huge.txt"));
    ASSERT_EQ(std::system(("truncate -s 3G " + sparse.toStdString()).c_str()), 0);
    EXPECT_TRUE(OpenThroughTheWindow(form, sparse).Text.contains(QStringLiteral("大きすぎて")));
    EXPECT_TRUE(OpenThroughTheWindow(form, dir.path()).Text.contains(QStringLiteral("は開けません")));
    // Devices and pipes never end or never begin: the window opens regular files only.
    const QString fifo = dir.filePath(QStringLiteral("fifo"));
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    for (const QString& path : {QStringLiteral("/dev/zero"), QStringLiteral("/dev/urandom"), fifo})
        EXPECT_EQ(OpenThroughTheWindow(form, path).Text, QStringLiteral("ファイル %1 は開けません。").arg(path));
    EXPECT_EQ(form.PreviewBox1->Text(), before);
}

// Under the sanitizer build, LeakSanitizer checks what the rounds leave behind; the growth of
// resident memory is a figure of the benchmarks.
TEST(UsersFiles, ThousandsOfDocumentsAndGridChangesLeaveAWorkingWindow)
{
    FixedPitchBoxTest fixture;
    QTemporaryDir dir;
    TForm1 form;
    ASSERT_TRUE(ShowUntilStarted(form));
    const QString paths[] = {Write(dir, QStringLiteral("a.txt"), NumberedLines(40)), Write(dir, QStringLiteral("b.pas"), NumberedLines(400))};
    for (int round = 1; round <= 1000; ++round) {
        form.OpenFile(paths[round % 2]);
        form.PreviewBox1->SetColumn(1 + round % 6);
        form.PreviewBox1->SetRow(1 + round % 3);
    }
    // Round 1000 opened a.txt (40 lines, 15 rows a page: 3 pages) in a 5 x 2 grid.
    EXPECT_EQ(form.PreviewBox1->PageCount(), 3);
    EXPECT_EQ(form.PreviewBox1->ImageCount(), 3);
    EXPECT_EQ(form.PreviewBox1->Column(), 5);
    EXPECT_EQ(form.PreviewBox1->Row(), 2);
}

namespace {

class PrinterTrouble : public CupsServerTest {
protected:
};

} // namespace

TEST_F(PrinterTrouble, AQueueDeletedAfterThePreviewIsAMessage)
{
    std::string message;
    {
        ScopedQueue gone("KVGone");
        ASSERT_TRUE(gone.Created());
        ScopedDefaultQueue useIt("KVGone");
        TPreviewBox box;
        box.SetText("x");
        Lp("lpadmin -x KVGone");
        try {
            box.Print(1);
        } catch (const std::exception& error) {
            message = error.what();
        }
    }
    EXPECT_NE(message.find("KVGone"), std::string::npos) << message;
    EXPECT_FALSE(Printer().Printing());
}

TEST_F(PrinterTrouble, ADisabledQueueStillTakesTheJob)
{
    // A queue of the test's own, so that nothing else finds it disabled.
    ScopedQueue queue("KVOff");
    ASSERT_TRUE(queue.Created());
    ScopedDefaultQueue useIt("KVOff");
    ASSERT_TRUE(Lp("cupsdisable KVOff"));
    const int before = LastJobId();
    TPreviewBox box;
    box.SetText("x");
    EXPECT_NO_THROW(box.Print(1));
    ASSERT_TRUE(Lp("cupsenable KVOff"));
    const PrintedJob job = WaitForJobAfter(before, "KVOff");
    EXPECT_EQ(job.State, IPP_JSTATE_COMPLETED) << "job " << job.Id; // printed once the queue is enabled again
    EXPECT_EQ(PdfPageCount(job.Output), 1);
}

TEST_F(PrinterTrouble, AServerStoppedBeforeTheHandOverReachesTheWindow)
{
    ScopedCupsServer server("spooling");
    ASSERT_TRUE(server.Started());
    server.UseHere();
    QTemporaryDir files;
    TForm1 form;
    ASSERT_TRUE(ShowUntilStarted(form));
    form.OpenFile(Write(files, QStringLiteral("long.txt"), NumberedLines(2000)));
    ASSERT_GT(form.PreviewBox1->PageCount(), 3);
    // Stopped while the sheets are drawn, before the job reaches CUPS.
    QTimer::singleShot(0, [&] { server.Stop(); });
    const ShownMessage shown = MessageShownBy([&] { form.Button1->click(); });
    EXPECT_TRUE(shown.Text.contains(QStringLiteral("KV600"))) << shown.Text.toStdString();
    EXPECT_EQ(shown.Icon, QMessageBox::Critical);
    EXPECT_FALSE(Printer().Printing());
    // The window keeps working.
    form.PreviewBox1->SetColumn(2);
    EXPECT_EQ(form.PreviewBox1->ImageCount(), 4);
}

// A message box that no test waits for fails the test it comes up in and is closed, instead of
// holding the suite until its time runs out.
TEST(ModalWatchdog, AnUnexpectedDialogFailsTheTestAndIsClosed)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("予期しない"), QStringLiteral("だれも待っていない"));
    EXPECT_NONFATAL_FAILURE(box.exec(), "an unexpected modal dialog \"予期しない\" stayed up: だれも待っていない");
    EXPECT_FALSE(box.isVisible());
}
