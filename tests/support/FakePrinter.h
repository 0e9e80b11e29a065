#pragma once
// A printer backend for tests: the device context is whatever the test sets, the default
// printer can be made to vanish, every job call is written to a journal, and any step of a job
// can be made to fail.

#include "platform/Exception.h"
#include "platform/printer/Printer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class FakePrinterBackend : public PrinterBackend {
public:
    struct State {
        PrinterDeviceContext Context;
        bool HasDefault = true;
        int Opens = 0;                     // looks taken at the printer
        std::vector<std::string> Journal;  // "StartJob title", "AddPage", "Finish", "Cancel"
        std::vector<TMetafile> Pages;      // the pages of the jobs, in order
        bool FailStartJob = false;
        int FailOnPage = 0;                // the AddPage call (1-based, all jobs) that fails
        bool FailFinish = false;
        std::function<void()> WhilePrinting; // run on every AddPage, before it is journalled
        PrinterChoice LastChoice;          // what the last look was asked to read
        std::function<void()> WhileOpening; // run at the start of every look (on its thread)
    };

    explicit FakePrinterBackend(std::shared_ptr<State> state) : state_(std::move(state)) {}

    PrinterDeviceContext Open(const PrinterChoice& choice) override
    {
        if (state_->WhileOpening)
            state_->WhileOpening();
        ++state_->Opens;
        state_->LastChoice = choice;
        if (!state_->HasDefault)
            throw Exception(NoDefaultPrinterMessage);
        return state_->Context;
    }

    std::unique_ptr<PrintJob> StartJob(const PrinterDeviceContext&, const std::string& title) override
    {
        if (state_->FailStartJob)
            throw Exception("start failed");
        state_->Journal.push_back("StartJob " + title);
        return std::make_unique<Job>(state_);
    }

private:
    class Job : public PrintJob {
    public:
        explicit Job(std::shared_ptr<State> state) : state_(std::move(state)) {}
        void AddPage(const TMetafile& page) override
        {
            if (state_->WhilePrinting)
                state_->WhilePrinting();
            if (static_cast<int>(state_->Pages.size()) + 1 == state_->FailOnPage)
                throw Exception("page failed");
            state_->Journal.push_back("AddPage");
            state_->Pages.push_back(page);
        }
        std::string Finish() override
        {
            if (state_->FailFinish)
                throw Exception("finish failed");
            state_->Journal.push_back("Finish");
            return "FAKE-" + std::to_string(state_->Journal.size());
        }
        void BeginPart(const std::string& title) override { state_->Journal.push_back("BeginPart " + title); }
        void MarkHeading(int level, const std::string& title) override
        {
            state_->Journal.push_back("MarkHeading " + std::to_string(level) + " " + title);
        }
        void Cancel() override { state_->Journal.push_back("Cancel"); }

    private:
        std::shared_ptr<State> state_;
    };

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

// A4 at 600 dpi across and 300 dpi down, with borders of their own on each side: 100 pixels left
// and right (1/6 inch), 60 at the top (1/5 inch), 45 at the bottom (0.15 inch).
inline PrinterDeviceContext Printer600x300()
{
    PrinterDeviceContext dc;
    dc.Name = "600x300";
    dc.LogPixelsX = 600;
    dc.LogPixelsY = 300;
    dc.PhysicalWidth = 4960;
    dc.PhysicalHeight = 3507;
    dc.HorzRes = 4760;
    dc.VertRes = 3402;
    dc.PhysicalOffsetX = 100;
    dc.PhysicalOffsetY = 60;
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
