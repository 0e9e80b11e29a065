#pragma once
// The printer backend over libcups: the default destination (lpoptions -d, PRINTER and
// CUPS_SERVER honoured), its default resolution, its default media with its imageable area, and
// its "scaling" option as the device-mode scale.

#include "platform/Printer.h"

class CupsPrinterBackend : public PrinterBackend {
public:
    PrinterDeviceContext OpenDefault() override;
};
