#pragma once
// A printer backend that writes jobs into a PDF file instead of printing them, laid out for the
// printer another backend describes (the CUPS default printer unless told otherwise).  The file
// appears only when a job finishes; a cancelled job leaves nothing.

#include "platform/printer/Printer.h"

#include <QString>

#include <memory>

class PdfFilePrinterBackend : public PrinterBackend {
public:
    explicit PdfFilePrinterBackend(const QString& outputPath, std::unique_ptr<PrinterBackend> device = nullptr);
    PrinterDeviceContext OpenDefault() override;
    std::unique_ptr<PrintJob> StartJob(const PrinterDeviceContext& device, const std::string& title) override;

private:
    QString outputPath_;
    std::unique_ptr<PrinterBackend> device_;
};
