#pragma once
// A printer backend for tests: the device context is whatever the test sets, and the default
// printer can be made to vanish.

#include "platform/Exception.h"
#include "platform/Printer.h"

#include <memory>

class FakePrinterBackend : public PrinterBackend {
public:
    struct State {
        PrinterDeviceContext Context;
        bool HasDefault = true;
        int Opens = 0; // looks taken at the printer
    };

    explicit FakePrinterBackend(std::shared_ptr<State> state) : state_(std::move(state)) {}

    PrinterDeviceContext OpenDefault() override
    {
        ++state_->Opens;
        if (!state_->HasDefault)
            throw Exception(NoDefaultPrinterMessage);
        return state_->Context;
    }

private:
    std::shared_ptr<State> state_;
};

// The worked example's printer: A4 at 600 dpi, 100-pixel borders left and top.
inline PrinterDeviceContext WorkedExamplePrinter()
{
    PrinterDeviceContext dc;
    dc.Name = "worked-example";
    dc.LogPixelsX = dc.LogPixelsY = 600;
    dc.PhysicalWidth = 4960;
    dc.PhysicalHeight = 7014;
    dc.HorzRes = 4760;
    dc.VertRes = 6814;
    dc.PhysicalOffsetX = 100;
    dc.PhysicalOffsetY = 100;
    dc.HorzSize = 202;
    dc.VertSize = 288;
    return dc;
}

// Installs a fake printer as Printer() for the life of the object.
class ScopedFakePrinter {
public:
    explicit ScopedFakePrinter(const PrinterDeviceContext& context = WorkedExamplePrinter())
        : state(std::make_shared<FakePrinterBackend::State>())
    {
        state->Context = context;
        SetPrinterBackend(std::make_unique<FakePrinterBackend>(state));
    }
    ~ScopedFakePrinter() { SetPrinterBackend(nullptr); }
    ScopedFakePrinter(const ScopedFakePrinter&) = delete;
    ScopedFakePrinter& operator=(const ScopedFakePrinter&) = delete;

    std::shared_ptr<FakePrinterBackend::State> state;
};
