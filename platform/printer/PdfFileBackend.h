#pragma once
// A printer backend that writes jobs into a PDF file instead of printing them, laid out for the
// printer another backend describes (the CUPS printer chosen unless told otherwise).  The file
// appears only when a job finishes; a cancelled job leaves nothing.  Or it writes them to an open
// stream (standard output), which gets what was written when a job fails.

#include "platform/printer/Printer.h"

#include <QString>

#include <cstdio>
#include <memory>

class PdfFilePrinterBackend : public PrinterBackend {
public:
    explicit PdfFilePrinterBackend(const QString& outputPath, std::unique_ptr<PrinterBackend> device = nullptr);
    explicit PdfFilePrinterBackend(FILE* stream);
    PrinterDeviceContext Open(const PrinterChoice& choice) override;
    std::unique_ptr<PrintJob> StartJob(const PrinterDeviceContext& device, const std::string& title) override;

private:
    QString outputPath_;
    FILE* stream_ = nullptr;
    std::unique_ptr<PrinterBackend> device_;
};
