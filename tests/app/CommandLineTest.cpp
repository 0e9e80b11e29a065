// The program's command line: option parsing, and the modes without a window run as a separate
// process against the private CUPS server.

#include "app/CommandLine.h"
#include "support/Cups.h"
#include "support/Tools.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

namespace {

struct Result {
    int Status;
    QString Out;
    QString Err;
};

Result RunKamiview(const QStringList& arguments, const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(KAMIVIEW_BINARY), arguments);
    process.waitForFinished(120000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

QString Fixture(const char* name)
{
    return QStringLiteral(KAMIVIEW_SOURCE_DIR "/tests/fixtures/") + QString::fromLatin1(name);
}

QString PdfText(const QString& pdf)
{
    return RunTool(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

class WithoutWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!TestCupsServerRunning())
            GTEST_SKIP() << "the private CUPS server is not running (scripts/test starts it)";
    }
    QTemporaryDir dir;
};

} // namespace

TEST(CommandLine, OptionsAndTheirDefaults)
{
    const CommandLine plain = ParseCommandLine({});
    EXPECT_EQ(plain.Mode, RunMode::Window);
    EXPECT_EQ(plain.Copies, 1);
    EXPECT_EQ(plain.PageMargins.Bottom, 92);
    EXPECT_EQ(plain.FontName, QStringLiteral("ＭＳ ゴシック"));

    const CommandLine full = ParseCommandLine({"--pdf", "out.pdf", "in.txt", "--copies", "3", "--columns", "2", "--line-numbers",
                                               "-4", "--margins", "10,20,30,40", "--font", "IPAMincho", "--font-size", "9"});
    EXPECT_EQ(full.Mode, RunMode::Pdf);
    EXPECT_EQ(full.PdfOutput, "out.pdf");
    EXPECT_EQ(full.File, "in.txt");
    EXPECT_EQ(full.Copies, 3);
    EXPECT_EQ(full.Columns, 2);
    EXPECT_EQ(full.LineNumbers, -4);
    EXPECT_EQ(full.PageMargins.Left, 10);
    EXPECT_EQ(full.PageMargins.Bottom, 40);
    EXPECT_EQ(full.FontName, "IPAMincho");
    EXPECT_EQ(full.FontSize, 9);
    EXPECT_EQ(ParseCommandLine({"memo.txt"}).File, "memo.txt");
    EXPECT_EQ(ParseCommandLine({"--", "-odd.txt"}).File, "-odd.txt");
}

TEST(CommandLine, BadOptionsAndValuesAreUsageErrors)
{
    const QStringList bad[] = {
        {"--bogus"}, {"--copies", "0", "--print", "a"}, {"--copies", "1001", "--print", "a"}, {"--columns", "x", "--print", "a"},
        {"--margins", "1,2,3", "--print", "a"}, {"--margins", "1,2,3,101", "--print", "a"}, {"--print"}, {"--pdf", "out.pdf"},
        {"--line-numbers", "9", "a"}, {"a", "b"}, {"--report", "a"}, {"--font"},
    };
    for (const QStringList& arguments : bad)
        EXPECT_THROW(ParseCommandLine(arguments), UsageError) << arguments.join(' ').toStdString();
}

TEST_F(WithoutWindow, PdfOfAJapaneseFileReadsBack)
{
    const QString pdf = dir.filePath(QStringLiteral("out.pdf"));
    const Result result = RunKamiview({"--pdf", pdf, Fixture("japanese-sjis.txt"), "--columns", "2", "--line-numbers", "3"});
    ASSERT_EQ(result.Status, 0) << result.Err.toStdString();
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("この文書は、テキスト ファイルを印刷"))) << text.left(600).toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("表示、予定、能力")));
    EXPECT_TRUE(text.contains(QStringLiteral("  1: Kamiview 見本文書")));
    EXPECT_TRUE(text.contains(QStringLiteral("japanese-sjis.txt")));
    EXPECT_TRUE(text.contains(QStringLiteral("-1-")));
}

TEST_F(WithoutWindow, PrintGoesToTheDefaultPrinter)
{
    const std::filesystem::path output = std::filesystem::path(TestCupsDir()) / "out" / "KV600.pdf";
    std::filesystem::remove(output);
    const Result result = RunKamiview({"--print", Fixture("japanese-sjis.txt"), "--copies", "2"});
    ASSERT_EQ(result.Status, 0) << result.Err.toStdString();
    for (int wait = 0; wait < 300 && !std::filesystem::exists(output); ++wait)
        QProcess::execute(QStringLiteral("sleep"), {QStringLiteral("0.1")});
    EXPECT_TRUE(std::filesystem::exists(output));
}

TEST_F(WithoutWindow, ReportOnStandardOutput)
{
    const Result result = RunKamiview({"--report"});
    ASSERT_EQ(result.Status, 0) << result.Err.toStdString();
    const QStringList lines = result.Out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 36);
    EXPECT_EQ(lines[0], QStringLiteral("印刷可能領域のサイズ"));
    EXPECT_EQ(lines[1], QStringLiteral("  4758×6817 pixel"));
    EXPECT_FALSE(result.Out.contains('\r'));
}

TEST_F(WithoutWindow, FailuresExitWithTheWindowsMessage)
{
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    const Result unreadable = RunKamiview({"--print", missing});
    EXPECT_EQ(unreadable.Status, 1);
    EXPECT_TRUE(unreadable.Err.contains(QStringLiteral("ファイル %1 は開けません").arg(missing))) << unreadable.Err.toStdString();

    const Result bad = RunKamiview({"--copies", "many", "--print", missing});
    EXPECT_EQ(bad.Status, 2);
    EXPECT_EQ(bad.Err.count('\n'), 1) << bad.Err.toStdString();

    EXPECT_EQ(RunKamiview({"--help"}).Status, 0);
    EXPECT_TRUE(RunKamiview({"--version"}).Out.startsWith(QStringLiteral("kamiview ")));
}

TEST_F(WithoutWindow, AFileWithoutReadPermissionIsAMessage)
{
    // Root reads every file: as root, the program runs as nobody for this.
    QStringList command;
    const bool root = geteuid() == 0;
    if (root && !QFile::exists(QStringLiteral("/usr/sbin/runuser")))
        GTEST_SKIP() << "runuser is missing";
    QTemporaryDir shared(QStringLiteral("/tmp/kamiview-unreadable-XXXXXX"));
    QFile::setPermissions(shared.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                             QFileDevice::ReadOther | QFileDevice::ExeOther);
    const QString locked = shared.filePath(QStringLiteral("locked.txt"));
    {
        QFile file(locked);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("secret\n");
    }
    QFile::setPermissions(locked, QFileDevice::Permissions());
    QProcess process;
    if (root)
        process.start(QStringLiteral("/usr/sbin/runuser"), {QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"),
                                                          QStringLiteral(KAMIVIEW_BINARY), QStringLiteral("--pdf"),
                                                          shared.filePath(QStringLiteral("out.pdf")), locked});
    else
        process.start(QStringLiteral(KAMIVIEW_BINARY), {QStringLiteral("--pdf"), shared.filePath(QStringLiteral("out.pdf")), locked});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    EXPECT_EQ(process.exitCode(), 1) << err.toStdString();
    EXPECT_TRUE(err.contains(QStringLiteral("ファイル %1 は開けません").arg(locked))) << err.toStdString();
}

TEST_F(WithoutWindow, WithoutADefaultPrinterPrintingSaysSo)
{
    const std::string server = std::string(KAMIVIEW_SOURCE_DIR) + "/tests/cups/server";
    const std::string folder = TestCupsDir() + "-cli-nodefault";
    ASSERT_TRUE(Lp(server + " start " + folder + " --no-default"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), QString::fromStdString(folder + "/cups.sock"));
    environment.insert(QStringLiteral("CUPS_SERVERROOT"), QString::fromStdString(folder + "/client"));
    const Result result = RunKamiview({"--print", Fixture("japanese-sjis.txt")}, environment);
    Lp(server + " stop " + folder);
    EXPECT_EQ(result.Status, 1);
    EXPECT_TRUE(result.Err.contains(QStringLiteral("デフォルト プリンタが存在しません"))) << result.Err.toStdString();
}
