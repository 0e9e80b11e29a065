#include "platform/printer/Printer.h"

#include "platform/text/CodePage.h"
#include "platform/text/Utf8Check.h"

#include "platform/Exception.h"
#include "platform/printer/CupsPrinterBackend.h"
#include "platform/printer/Within.h"

#include <QCoreApplication>

#include <utility>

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
    if (std::exchange(lookTaken_, false) || (held_ && handle_))
        return *handle_;
    handle_ = backend_->Open(choice_);
    return *handle_;
}

bool TPrinter::LookWithin(std::chrono::milliseconds limit)
{
    PrinterBackend* backend = backend_.get();
    const std::optional<PrinterDeviceContext> looked =
        Within<PrinterDeviceContext>([backend, choice = choice_] { return backend->Open(choice); }, limit);
    if (!looked)
        return false;
    Choose(choice_, *looked);
    return true;
}

void TPrinter::Choose(const PrinterChoice& choice)
{
    choice_ = choice;
    lookTaken_ = false;
    if (held_)
        handle_.reset();
}

void TPrinter::Choose(const PrinterChoice& choice, const PrinterDeviceContext& looked)
{
    choice_ = choice;
    handle_ = looked;
    lookTaken_ = true;
}

std::string JobName(const std::string& title)
{
    std::string name = CheckUtf8(title).Valid ? title : CodePage::Ansi().ToUtf8(title);
    if (name.size() > 31) {
        size_t cut = 31;
        while (cut > 0 && (static_cast<unsigned char>(name[cut]) & 0xC0) == 0x80)
            --cut; // never end inside a UTF-8 sequence
        name.resize(cut);
    }
    return name;
}

void TPrinter::BeginDoc()
{
    if (job_)
        throw Exception(PrintingInProgressMessage);
    job_ = backend_->StartJob(Handle(), JobName(Title));
    sheets_ = Handle().Sheets;
    sheet_ = 1;
    kept_ = 0;
    part_.reset();
    headings_.clear();
    page_.Clear();
    canvas_ = std::make_unique<TCanvas>(page_);
}

void TPrinter::EndPage()
{
    if (sheets_.Contains(sheet_)) {
        if (part_)
            job_->BeginPart(*std::exchange(part_, std::nullopt));
        for (const auto& [level, title] : headings_)
            job_->MarkHeading(level, title);
        job_->AddPage(page_);
        ++kept_;
    }
    headings_.clear();
    ++sheet_;
    page_.Clear();
}

TCanvas& TPrinter::Canvas()
{
    if (!canvas_)
        canvas_ = std::make_unique<TCanvas>(page_);
    return *canvas_;
}

void TPrinter::NewPage()
{
    EndPage();
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TPrinter::NextDocument(int sheets)
{
    if (Handle().TwoSided && sheets % 2 == 1)
        NewPage();
    NewPage();
}

void TPrinter::NextCopy(int sheets)
{
    NextDocument(sheets);
    sheet_ = 1;
}

void TPrinter::BeginPart(const std::string& title)
{
    part_ = title;
}

void TPrinter::MarkHeading(int level, const std::string& title)
{
    headings_.emplace_back(level, title);
}

void TPrinter::EndDoc()
{
    try {
        const int sheets = sheet_;
        EndPage();
        if (kept_ == 0)
            throw Exception("page-ranges=" + sheets_.Text() + " に当たるシートがありません (" + std::to_string(sheets) +
                            " 枚のジョブです)");
        lastRequest_ = job_->Finish();
    } catch (...) {
        // A job that could not be ended is cancelled, as one that failed on an earlier page.
        Abort();
        throw;
    }
    EndJob();
}

void TPrinter::Abort()
{
    if (job_)
        job_->Cancel();
    EndJob();
}

void TPrinter::EndJob()
{
    job_.reset();
    page_.Clear();
    canvas_.reset();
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
    PrinterSlot() = backend ? std::make_unique<TPrinter>(std::move(backend)) : nullptr;
}
