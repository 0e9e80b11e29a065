#include "platform/printer/PdfFileBackend.h"

#include "platform/Exception.h"
#include "platform/pdf/PdfPages.h"
#include "platform/printer/CupsPrinterBackend.h"

#include <QFile>
#include <QSaveFile>

namespace {

// Pages go to a QSaveFile: a temporary file of its own beside the output, created exclusively
// (nothing planted under a guessable name is followed) and renamed over the output only when the
// job is complete.  Until then the output is the old file, whole; a job that fails or is
// cancelled leaves it so.
class PdfFileJob : public PrintJob {
public:
    PdfFileJob(const QString& outputPath, const PrinterDeviceContext& device, const std::string& title)
        : file_(outputPath), pages_(Open(file_), PdfPaperOf(device), QString::fromStdString(title))
    {
    }

    void AddPage(const TMetafile& page) override { pages_.AddPage(page); }
    void BeginPart(const std::string& title) override { pages_.BeginPart(QString::fromStdString(title)); }
    void MarkHeading(int level, const std::string& title) override { pages_.MarkHeading(level, QString::fromStdString(title)); }

    std::string Finish() override
    {
        pages_.Finish();
        if (!file_.commit())
            throw Exception(CannotWriteMessage(file_.fileName(), file_.errorString()));
        return {};
    }

    void Cancel() override {} // an uncommitted QSaveFile is discarded with the job

private:
    static QSaveFile& Open(QSaveFile& file)
    {
        if (!file.open(QIODevice::WriteOnly))
            throw Exception(CannotWriteMessage(file.fileName(), file.errorString()));
        return file;
    }

    static std::string CannotWriteMessage(const QString& path, const QString& reason)
    {
        return "PDF ファイル " + path.toStdString() + " に書き込めません: " + reason.toStdString();
    }

    QSaveFile file_;
    PdfPages pages_;
};

// Pages go straight to a stream that is open already, such as standard output.
class PdfStreamJob : public PrintJob {
public:
    PdfStreamJob(FILE* stream, const PrinterDeviceContext& device, const std::string& title)
        : pages_(Open(file_, stream), PdfPaperOf(device), QString::fromStdString(title))
    {
    }

    void AddPage(const TMetafile& page) override { pages_.AddPage(page); }
    void BeginPart(const std::string& title) override { pages_.BeginPart(QString::fromStdString(title)); }
    void MarkHeading(int level, const std::string& title) override { pages_.MarkHeading(level, QString::fromStdString(title)); }

    std::string Finish() override
    {
        pages_.Finish();
        if (!file_.flush())
            throw Exception(CannotWriteMessage(file_.errorString()));
        return {};
    }

    void Cancel() override {} // what was written is the reader's

private:
    static QFile& Open(QFile& file, FILE* stream)
    {
        if (!file.open(stream, QIODevice::WriteOnly))
            throw Exception(CannotWriteMessage(file.errorString()));
        return file;
    }

    static std::string CannotWriteMessage(const QString& reason)
    {
        return "PDF を標準出力に書き込めません: " + reason.toStdString();
    }

    QFile file_;
    PdfPages pages_;
};

} // namespace

PdfFilePrinterBackend::PdfFilePrinterBackend(const QString& outputPath, std::unique_ptr<PrinterBackend> device)
    : outputPath_(outputPath), device_(device ? std::move(device) : std::make_unique<CupsPrinterBackend>())
{
}

PdfFilePrinterBackend::PdfFilePrinterBackend(FILE* stream) : stream_(stream), device_(std::make_unique<CupsPrinterBackend>()) {}

PrinterDeviceContext PdfFilePrinterBackend::Open(const PrinterChoice& choice)
{
    return device_->Open(choice);
}

std::unique_ptr<PrintJob> PdfFilePrinterBackend::StartJob(const PrinterDeviceContext& device, const std::string& title)
{
    if (stream_)
        return std::make_unique<PdfStreamJob>(stream_, device, title);
    return std::make_unique<PdfFileJob>(outputPath_, device, title);
}
