// Jobs written into a PDF file: the file appears whole when the job ends, and not before; what
// lies beside it under any name is left alone.

#include "platform/Exception.h"
#include "platform/printer/PdfFileBackend.h"
#include "support/FakePrinter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class PdfFileBackend : public ::testing::Test {
protected:
    // A backend writing to `name` in the test's folder, for the worked example's printer.
    std::unique_ptr<PdfFilePrinterBackend> Backend(const QString& name)
    {
        auto device = std::make_unique<FakePrinterBackend>(std::make_shared<FakePrinterBackend::State>());
        return std::make_unique<PdfFilePrinterBackend>(folder.filePath(name), std::move(device));
    }

    QString Write(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    static QByteArray Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QStringList Names() const { return QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name); }

    QTemporaryDir folder;
    TMetafile page;
};

} // namespace

TEST_F(PdfFileBackend, TheFileAppearsWhenTheJobEnds)
{
    const QString old = Write(QStringLiteral("out.pdf"), "old contents");
    auto backend = Backend(QStringLiteral("out.pdf"));
    auto job = backend->StartJob(WorkedExamplePrinter(), "t");
    job->AddPage(page);
    EXPECT_EQ(Read(old), "old contents");
    job->Finish();
    EXPECT_TRUE(Read(old).startsWith("%PDF-"));
    job.reset();
    EXPECT_EQ(Names(), QStringList{QStringLiteral("out.pdf")});
}

TEST_F(PdfFileBackend, AJobThatDoesNotEndLeavesTheOldFileWhole)
{
    const QString old = Write(QStringLiteral("out.pdf"), "old contents");
    auto backend = Backend(QStringLiteral("out.pdf"));
    {
        auto job = backend->StartJob(WorkedExamplePrinter(), "t");
        job->AddPage(page);
        job->Cancel();
    }
    {
        auto job = backend->StartJob(WorkedExamplePrinter(), "t");
        job->AddPage(page); // and then an error: the job goes without Finish
    }
    EXPECT_EQ(Read(old), "old contents");
    EXPECT_EQ(Names(), QStringList{QStringLiteral("out.pdf")});
}

TEST_F(PdfFileBackend, ALinkPlantedBesideTheOutputIsNotFollowed)
{
    const QString victim = Write(QStringLiteral("victim"), "precious");
    // The names an earlier writer used and names of the shape a temporary file beside it takes.
    const QStringList planted{QStringLiteral(".out.pdf.partial"), QStringLiteral("out.pdf.partial"), QStringLiteral("out.pdf.tmp"),
                              QStringLiteral(".out.pdf.tmp"), QStringLiteral("out.pdf~")};
    for (const QString& name : planted)
        ASSERT_TRUE(QFile::link(victim, folder.filePath(name))) << name.toStdString();
    auto backend = Backend(QStringLiteral("out.pdf"));
    auto job = backend->StartJob(WorkedExamplePrinter(), "t");
    job->AddPage(page);
    job->Finish();
    EXPECT_EQ(Read(victim), "precious");
    const QFileInfo output(folder.filePath(QStringLiteral("out.pdf")));
    EXPECT_FALSE(output.isSymLink());
    EXPECT_TRUE(Read(output.filePath()).startsWith("%PDF-"));
}

TEST_F(PdfFileBackend, AnOutputThatCannotBeCreatedIsAMessage)
{
    auto backend = Backend(QStringLiteral("missing/out.pdf"));
    try {
        backend->StartJob(WorkedExamplePrinter(), "t");
        FAIL() << "a file in a missing folder was created";
    } catch (const Exception& error) {
        EXPECT_NE(error.Message().find("書き込めません"), std::string::npos) << error.Message();
    }
}
