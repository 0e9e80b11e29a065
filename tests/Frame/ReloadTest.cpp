// The open file changing on disk, on the worked example's printer with fixed-pitch text (fifteen
// rows a page, a grid of four by two sheets): written in place, replaced by a rename, deleted,
// changed while a job prints, and changed while the report is shown.

#include "support/BoxFixture.h"
#include "support/MessageBoxes.h"
#include "support/ScriptedForm.h"
#include "support/ShowForm.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <utility>

#include <unistd.h>
#include <utime.h>

namespace {

class Reload : public ::testing::Test, protected FixedPitchBoxTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ShowUntilStarted(form));
        path = dir.filePath(QStringLiteral("edited.txt"));
        Write(path, NumberedLines(20 * RowsPerPage));
        form.OpenFile(path);
        ASSERT_EQ(Box().PageCount(), 20);
    }

    static void Write(const QString& file, const std::string& bytes)
    {
        std::ofstream(file.toStdString(), std::ios::binary | std::ios::trunc) << bytes;
    }

    // An editor's save: a new file renamed over the old one.
    void Replace(const std::string& bytes)
    {
        const QString temporary = dir.filePath(QStringLiteral(".edited.txt.new"));
        Write(temporary, bytes);
        ASSERT_EQ(std::rename(temporary.toLocal8Bit().constData(), path.toLocal8Bit().constData()), 0);
    }

    bool PagesBecome(int pages) { return QTest::qWaitFor([&] { return Box().PageCount() == pages; }, 5000); }

    TPreviewBox& Box() { return *form.PreviewBox1; }

    QTemporaryDir dir;
    QString path;
    ScriptedForm form;
};

} // namespace

TEST_F(Reload, AFileWrittenInPlaceIsReadAgainWhereTheGridWas)
{
    Box().SetStartPage(5);
    // Shift-JIS (ASCII) before, UTF-8 now: detected again.
    Write(path, "日本語\r\n" + NumberedLines(30 * RowsPerPage - 1));
    ASSERT_TRUE(PagesBecome(30));
    EXPECT_EQ(Box().StartPage(), 5);
    EXPECT_EQ(Box().TextCodePage().Name(), "UTF-8");
    EXPECT_EQ(form.windowTitle(), QStringLiteral("edited.txt - 30 Pages  ( 30 枚 )"));

    // Shorter: as far as the new text goes (8 sheets from page 3 reach page 10).
    Box().SetStartPage(13);
    Write(path, NumberedLines(10 * RowsPerPage));
    ASSERT_TRUE(PagesBecome(10));
    EXPECT_EQ(Box().StartPage(), 3);
}

TEST_F(Reload, AFileReplacedByARenameIsFollowedUnderItsName)
{
    form.ChooseEncoding("EUC-JP");
    Replace(NumberedLines(25 * RowsPerPage));
    ASSERT_TRUE(PagesBecome(25));
    EXPECT_EQ(Box().TextCodePage().Name(), "EUC-JP"); // the forced encoding stays
    Replace(NumberedLines(26 * RowsPerPage));
    ASSERT_TRUE(PagesBecome(26)) << "the second save is not followed";
    // Another file of the folder changing is no change of this one: no pass.
    PassLog log;
    log.Attach(Box());
    Write(dir.filePath(QStringLiteral("other.txt")), "x");
    QTest::qWait(800);
    EXPECT_EQ(log.Pairs(), std::make_pair(0, 0));
}

TEST_F(Reload, ADeletedFileLeavesTheDocumentUntilItComesBack)
{
    const std::string text = Box().Text();
    ASSERT_TRUE(QFile::remove(path));
    QTest::qWait(800);
    EXPECT_EQ(Box().Text(), text);
    EXPECT_EQ(Box().PageCount(), 20);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("edited.txt - 20 Pages  ( 20 枚 )"));

    Write(path, NumberedLines(3 * RowsPerPage));
    EXPECT_TRUE(PagesBecome(3));
}

TEST_F(Reload, AChangeWhileAJobPrintsWaitsForTheJob)
{
    bool changedWhilePrinting = false;
    int pagesDuringTheJob = 0;
    printer.state->WhilePrinting = [&] {
        if (changedWhilePrinting)
            return;
        changedWhilePrinting = true;
        Write(path, NumberedLines(2 * RowsPerPage));
        QTest::qWait(1000); // the change is noticed and settles while the job runs
        pagesDuringTheJob = Box().PageCount();
    };
    form.Button1Click();
    EXPECT_EQ(pagesDuringTheJob, 20);
    EXPECT_EQ(printer.state->Pages.size(), 20u); // the job printed the document it started with
    EXPECT_TRUE(PagesBecome(2));
}

TEST_F(Reload, NotWhileTheReportIsShown)
{
    form.Button3Click();
    const std::string report = Box().Text();
    Write(path, NumberedLines(4 * RowsPerPage));
    QTest::qWait(800);
    EXPECT_EQ(form.windowTitle(), QStringLiteral("紙情報"));
    EXPECT_EQ(Box().Text(), report);
}

// A save made while the file is read and laid out (a large file's pass) is read once the pass is
// over: the version read is the one noted before reading.
TEST_F(Reload, ASaveDuringThePassIsRead)
{
    bool saved = false;
    Box().OnPreview = [&](QObject*) {
        if (!std::exchange(saved, true))
            Write(path, NumberedLines(7 * RowsPerPage));
    };
    form.OpenFile(path);
    ASSERT_TRUE(saved);
    ASSERT_EQ(Box().PageCount(), 20); // the pass lays out what was read
    EXPECT_TRUE(PagesBecome(7));
}

// Reading again fails (here the file became too large for the layout): the document stays, and
// the caption says why; no message box comes up unasked.
TEST_F(Reload, AFailedReadingKeepsTheDocumentWithoutAMessageBox)
{
    const ShownMessage shown = MessageShownBy([&] {
        ASSERT_EQ(truncate(path.toLocal8Bit().constData(), (1LL << 31) + 10), 0);
        ASSERT_TRUE(QTest::qWaitFor([&] { return form.windowTitle().contains(QStringLiteral("大きすぎて")); }, 5000))
            << form.windowTitle().toStdString();
    });
    EXPECT_TRUE(shown.Text.isEmpty()) << shown.Text.toStdString();
    EXPECT_EQ(Box().PageCount(), 20);
    EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("edited.txt - 20 Pages  ( 20 枚 ) - ファイル ")))
        << form.windowTitle().toStdString();
    // A reading that works again clears it.
    Write(path, NumberedLines(5 * RowsPerPage));
    ASSERT_TRUE(PagesBecome(5));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("edited.txt - 5 Pages  ( 5 枚 )"));
}

// A template's %m is the time of the file as read last, and the caption says where a zero byte cut
// the text read, until a reading without one.
TEST_F(Reload, AFileReadAgainCarriesItsTimeAndItsCut)
{
    auto touch = [&](std::time_t when) {
        const struct utimbuf times {when, when};
        ASSERT_EQ(utime(path.toLocal8Bit().constData(), &times), 0);
    };
    auto footerOfFirstSheet = [&] {
        std::string texts;
        for (const PlacedText& text : TextsOf(*Box().Images().front()->Picture()))
            texts += text.Text + "|";
        return texts;
    };
    touch(1577872800); // 2020-01-01 10:00 UTC
    form.OpenFile(path);
    Box().SetFooterFormat("%m{%Y}");
    EXPECT_NE(footerOfFirstSheet().find("|2020|"), std::string::npos) << footerOfFirstSheet();

    std::string text = NumberedLines(20 * RowsPerPage) + "line";
    text += '\0';
    text += "cut\r\n" + NumberedLines(RowsPerPage);
    Write(path, text);
    touch(1612325106); // 2021-02-03 04:05:06 UTC
    ASSERT_TRUE(PagesBecome(21));
    EXPECT_NE(footerOfFirstSheet().find("|2021|"), std::string::npos) << footerOfFirstSheet();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("edited.txt - 21 Pages  ( 21 枚 ) - %1 行目の NUL で切れています (後の %2 行は読み込まれていません)")
                                      .arg(20 * RowsPerPage + 1)
                                      .arg(RowsPerPage));

    Write(path, NumberedLines(5 * RowsPerPage));
    ASSERT_TRUE(PagesBecome(5));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("edited.txt - 5 Pages  ( 5 枚 )"));
}

// A log that grows all the time is read again at most once a second, yet it is read while it
// grows, and each time the layout goes on from where it was (the grid stays).
TEST_F(Reload, AFileThatKeepsGrowingIsReadOnceASecond)
{
    Box().SetStartPage(3);
    int readings = 0;
    Box().OnPreviewed = [&](QObject*) { ++readings; };
    std::string text = NumberedLines(20 * RowsPerPage);
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 2500) {
        text += "line\r\n";
        Write(path, text);
        QTest::qWait(100);
    }
    EXPECT_GE(readings, 1) << "a file that never settles is read all the same";
    EXPECT_LE(readings, 3);
    EXPECT_GT(Box().PageCount(), 20);
    EXPECT_EQ(Box().StartPage(), 3);
}
