#pragma once
// Printer(): the process-wide printer object, over a backend that talks to the print system.
// The real backend is CUPS; tests install a scripted one.

#include "platform/drawing/Canvas.h"
#include "platform/printer/PrintJob.h"
#include "platform/printer/PrinterDevice.h"

#include <chrono>
#include <memory>
#include <optional>
#include <string>

// What the printer object needs of a print system.
class PrinterBackend {
public:
    virtual ~PrinterBackend() = default;
    // Reads the chosen printer (the default one when the choice names none) as it is now, with
    // the options a job for it will carry.  Throws Exception(NoDefaultPrinterMessage) when the
    // print system has no default printer, Exception with the system's reason on any other
    // failure.
    virtual PrinterDeviceContext Open(const PrinterChoice& choice) = 0;
    // Starts a job on the printer of `device`, named `title` (UTF-8, at most 31 bytes).
    virtual std::unique_ptr<PrintJob> StartJob(const PrinterDeviceContext& device, const std::string& title) = 0;
};

class TPrinter {
public:
    explicit TPrinter(std::unique_ptr<PrinterBackend> backend);

    // The device context of the last look at the printer; the first call takes that look.
    const PrinterDeviceContext& Handle();
    // Takes a new look at the chosen printer and makes it the device context.  A failure leaves
    // the previous context in place.
    const PrinterDeviceContext& Refresh();
    // What to print on from now on: the next look (Refresh) reads it.
    void Choose(const PrinterChoice& choice);
    // The same with the look at it just taken (under a time limit, say): the next look is that
    // one instead of a second round trip, every later one reads again.
    void Choose(const PrinterChoice& choice, const PrinterDeviceContext& looked);
    const PrinterChoice& Choice() const { return choice_; }
    // Takes a new look at the chosen printer, as Refresh does, giving up after `limit`: false when
    // it has not answered by then (the look goes on out of sight; the printer object must then
    // outlive it, as the process's one does).  Throws what the look throws.
    bool LookWithin(std::chrono::milliseconds limit);
    // While held, a look (Refresh) is the one in hand, once there is one, instead of a new round
    // trip: a run without a window is one job on one printer, whose state it reads once however
    // many passes its options and files make.  A printer chosen while held is read at its next
    // look.
    void HoldLook(bool held) { held_ = held; }
    // The print system's name of the last job handed over ("QUEUE-123"); empty for a file.
    const std::string& LastRequest() const { return lastRequest_; }

    // The print job.  Title is UTF-8, or Windows-31j where it is not valid UTF-8; the print
    // system gets its first 31 bytes' worth in UTF-8.
    std::string Title;
    // Starts a job and its first page; "印刷中" while a job of this program runs.
    void BeginDoc();
    // The current page, in printer pixels from the printable area's corner.
    TCanvas& Canvas();
    // Ends the current page and starts the next; lets the window repaint meanwhile, but holds
    // user input back until the job has been handed over.  A page the device context's sheet
    // ranges leave out is dropped (its drawing costs nothing more).
    void NewPage();
    // Ends the current page so that the next document of the job starts on a new sheet, on a
    // front when printing on both sides: after a document of an odd number of `sheets`, a blank
    // back comes first.
    void NextDocument(int sheets);
    // The same before the next copy of the job's documents: the sheet ranges count each copy's
    // sheets from 1, as lp's page-ranges applies to every copy.
    void NextCopy(int sheets);
    // The next page begins a part named `title` (UTF-8) that the job's outline shows; where the
    // sheet ranges leave the part's pages out, the part is not shown.
    void BeginPart(const std::string& title);
    // The current page holds a heading `title` (UTF-8) at `level` (1 the largest) that the
    // job's outline shows, where the sheet ranges keep the page.
    void MarkHeading(int level, const std::string& title);
    // Ends the last page and hands the job over.  Cancels the job and throws Exception when its
    // sheet ranges leave every sheet out.
    void EndDoc();
    // Cancels the job: nothing of it is printed.
    void Abort();
    bool Printing() const { return job_ != nullptr; }

private:
    void EndJob();
    // Hands the current page to the job where the sheet ranges keep it, and starts the next.
    void EndPage();

    std::unique_ptr<PrinterBackend> backend_;
    PrinterChoice choice_;
    std::string lastRequest_;
    std::optional<PrinterDeviceContext> handle_;
    bool lookTaken_ = false; // handle_ is a look at choice_ that no Refresh has used yet
    bool held_ = false;
    std::unique_ptr<PrintJob> job_;
    SheetRanges sheets_;   // of the job, as its device context had them when it began
    int sheet_ = 0;        // the current page's number in the job
    int kept_ = 0;         // pages handed to the job
    std::optional<std::string> part_; // a part whose first page is still to come
    std::vector<std::pair<int, std::string>> headings_; // the current page's
    TMetafile page_;
    std::unique_ptr<TCanvas> canvas_;
};

// The name a print system gets for a title (UTF-8, or Windows-31j where it is not valid UTF-8):
// UTF-8 cut to at most 31 bytes without splitting a character.
std::string JobName(const std::string& title);

// The printer object; made over CUPS at first use unless a backend was installed.
TPrinter& Printer();
// Replaces the printer object by one over the given backend (nullptr: CUPS again).
void SetPrinterBackend(std::unique_ptr<PrinterBackend> backend);
