/*
 * Keeps one process-wide printer object and, inside it, the device context last read from the
 * backend. Handle reads it on the first call and Refresh on every call.
 */
#include "platform/Printer.h"

#include "platform/CupsPrinterBackend.h"

namespace {

std::unique_ptr<TPrinter>& PrinterSlot()
{
    static std::unique_ptr<TPrinter> slot;
    return slot;
}

} // namespace

TPrinter::TPrinter(std::unique_ptr<PrinterBackend> backend) : backend_(std::move(backend)) {}

const PrinterDeviceContext& TPrinter::Handle()
{
    if (!handle_)
        return Refresh();
    return *handle_;
}

const PrinterDeviceContext& TPrinter::Refresh()
{
    handle_ = backend_->OpenDefault();
    return *handle_;
}

TPrinter& Printer()
{
    auto& slot = PrinterSlot();
    if (!slot)
        slot = std::make_unique<TPrinter>(std::make_unique<CupsPrinterBackend>());
    return *slot;
}

void SetPrinterBackend(std::unique_ptr<PrinterBackend> backend)
{
    // The replaced object is destroyed, so references taken earlier from Printer() or Handle()
    // must not be used afterwards.
    PrinterSlot() = backend ? std::make_unique<TPrinter>(std::move(backend)) : nullptr;
}
