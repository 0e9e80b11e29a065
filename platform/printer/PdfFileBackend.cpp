#include "platform/printer/PdfFileBackend.h"

#include "platform/Exception.h"
#include "platform/pdf/PdfPages.h"
#include "platform/printer/CupsPrinterBackend.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Pages go to a hidden file beside the output, renamed over it when the job is complete.
class PdfFileJob : public PrintJob {
public:
    PdfFileJob(const QString& outputPath, const PrinterDeviceContext& device, const std::string& title)
        : outputPath_(outputPath), partialPath_(PartialPathFor(outputPath)),
          pages_(partialPath_, PdfPaperOf(device), QString::fromStdString(title))
    {
    }
    ~PdfFileJob() override { QFile::remove(partialPath_); }
    PdfFileJob(const PdfFileJob&) = delete;
    PdfFileJob& operator=(const PdfFileJob&) = delete;

    void AddPage(const TMetafile& page) override { pages_.AddPage(page); }

    void Finish() override
    {
        pages_.Finish();
        QFile::remove(outputPath_);
        if (!QFile::rename(partialPath_, outputPath_))
            throw Exception("PDF ファイル " + outputPath_.toStdString() + " に書き込めません");
    }

    void Cancel() override {} // the partial file goes with the job

private:
    static QString PartialPathFor(const QString& outputPath)
    {
        const QFileInfo output(outputPath);
        return output.absolutePath() + QStringLiteral("/.") + output.fileName() + QStringLiteral(".partial");
    }

    QString outputPath_;
    QString partialPath_;
    PdfPages pages_;
};

} // namespace

PdfFilePrinterBackend::PdfFilePrinterBackend(const QString& outputPath, std::unique_ptr<PrinterBackend> device)
    : outputPath_(outputPath), device_(device ? std::move(device) : std::make_unique<CupsPrinterBackend>())
{
}

PrinterDeviceContext PdfFilePrinterBackend::OpenDefault()
{
    return device_->OpenDefault();
}

std::unique_ptr<PrintJob> PdfFilePrinterBackend::StartJob(const PrinterDeviceContext& device, const std::string& title)
{
    return std::make_unique<PdfFileJob>(outputPath_, device, title);
}
