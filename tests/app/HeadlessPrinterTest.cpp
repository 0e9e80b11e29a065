// A run without a window reads its printer once, however many passes its options and files make.

#include "app/CommandLine.h"
#include "app/Headless.h"
#include "support/Cups.h"
#include "support/FakePrinter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

// Prints two files in one run inside the test process against a fake printer, and checks by its
// count of opens that the run opens it once and a later refresh opens it again.
TEST(HeadlessPrinter, ARunReadsItsPrinterOnceAndLetsGoAfter)
{
    ScopedFakePrinter printer;
    QTemporaryDir dir;
    QStringList arguments{"--print"};
    for (const char* name : {"a.txt", "b.txt"}) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        std::ofstream(path.toStdString(), std::ios::binary) << std::string(200, 'x') << "\nline\n";
        arguments << path;
    }
    arguments << QStringList{"--margins", "20,20,20,20", "--columns", "2", "--line-numbers", "4", "--kinsoku"};
    FontDatabaseStart fonts(false);

    ASSERT_EQ(RunWithoutWindow(ParseCommandLine(arguments), fonts), 0);
    EXPECT_EQ(printer.state->Opens, 1);
    ASSERT_FALSE(printer.state->Journal.empty());
    // Searching back from position 0 can match only at the start, so this tests a prefix. The
    // assertion above keeps front() and back() off an empty journal.
    EXPECT_EQ(printer.state->Journal.front().rfind("StartJob", 0), 0u);
    EXPECT_EQ(printer.state->Journal.back(), "Finish");

    Printer().Refresh();
    EXPECT_EQ(printer.state->Opens, 2);
}

// A printer that does not answer within the limit, while CUPS does, is said as the printer's
// silence, not as CUPS's.
TEST(HeadlessPrinter, APrinterThatDoesNotAnswerIsSaidAsSuch)
{
    if (!TestCupsServerRunning())
        GTEST_SKIP() << "the private CUPS server is not running (scripts/test starts it)";
    ScopedFakePrinter printer;
    printer.state->WhileOpening = [] { std::this_thread::sleep_for(std::chrono::milliseconds(5500)); };
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.txt"));
    std::ofstream(path.toStdString(), std::ios::binary) << "line\n";
    FontDatabaseStart fonts(false);
    testing::internal::CaptureStderr();
    const int status = RunWithoutWindow(ParseCommandLine({"--count", path, "-P", "KVSilent"}), fonts);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    EXPECT_EQ(said, "kamiview: プリンタ KVSilent が 5 秒のうちに応答しません\n");
    // The look given up on goes on with the printer object, which must outlive it.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
}
