#pragma once
// The printer backend over libcups: the chosen destination or the default one (lpoptions -d,
// PRINTER and CUPS_SERVER honoured), the resolution, paper with its imageable area and
// orientation that the destination's options and the chosen ones ask for, and the "scaling"
// option as the device-mode scale; jobs carry those options and are submitted and cancelled with
// libcups.

#include "platform/printer/Printer.h"

class CupsPrinterBackend : public PrinterBackend {
public:
    PrinterDeviceContext Open(const PrinterChoice& choice) override;
    // Pages go into a temporary PDF file at the printer's geometry; finishing submits the file
    // with libcups and checks every step, cancelling the CUPS job when a step fails.
    std::unique_ptr<PrintJob> StartJob(const PrinterDeviceContext& device, const std::string& title) override;
};
