#pragma once
// Printer(): the process-wide printer object, over a backend that talks to the print system.
// The real backend is CUPS; tests install a scripted one.

#include "platform/PrinterDevice.h"

#include <memory>
#include <optional>

// What the printer object needs of a print system.
class PrinterBackend {
public:
    virtual ~PrinterBackend() = default;
    // Reads the default printer as it is now.  Throws Exception(NoDefaultPrinterMessage) when
    // the print system has no default printer, Exception with the system's reason on any other
    // failure.
    virtual PrinterDeviceContext OpenDefault() = 0;
};

class TPrinter {
public:
    explicit TPrinter(std::unique_ptr<PrinterBackend> backend);

    // The device context of the last look at the printer; the first call takes that look.
    const PrinterDeviceContext& Handle();
    // Takes a new look at the default printer and makes it the device context.  A failure leaves
    // the previous context in place.
    const PrinterDeviceContext& Refresh();
    // The device-mode block of the device context.
    DEVMODE GetPrinter() { return Handle().DevMode; }

    PrinterBackend& Backend() { return *backend_; }

private:
    std::unique_ptr<PrinterBackend> backend_;
    std::optional<PrinterDeviceContext> handle_;
};

// The printer object; made over CUPS at first use unless a backend was installed.
TPrinter& Printer();
// Replaces the printer object by one over the given backend (nullptr: CUPS again).
void SetPrinterBackend(std::unique_ptr<PrinterBackend> backend);
