#pragma once
// The printer backend over libcups: the default destination (lpoptions -d, PRINTER and
// CUPS_SERVER honoured), its default resolution, its default media with its imageable area, and
// its "scaling" option as the device-mode scale; jobs submitted and cancelled with libcups.

#include "platform/printer/Printer.h"

class CupsPrinterBackend : public PrinterBackend {
public:
    PrinterDeviceContext OpenDefault() override;
    // Pages go into a temporary PDF file at the printer's geometry; finishing submits the file
    // with libcups and checks every step, cancelling the CUPS job when a step fails.
    std::unique_ptr<PrintJob> StartJob(const PrinterDeviceContext& device, const std::string& title) override;
};
