// Printing: the whole document as one job on the current printer, in collated copies, each sheet
// recorded from its first page and replayed unscaled at the printable area's corner.  Printed on
// both sides, a copy of an odd number of sheets ends with a blank back.

#include "PrevBox/PrevBox.h"

#include "platform/printer/Printer.h"

void TPreviewBox::Print(int copies)
{
    if (PageCount() == 0 || copies < 1 || copies > 1000)
        return;
    StampDateTime(); // every copy's header says when the job began
    TPrinter& printer = Printer();
    printer.Title = HeaderFileName();
    printer.BeginDoc();
    try {
        for (int copy = 1; copy <= copies; ++copy) {
            if (copy > 1)
                printer.NextCopy(PaperCount());
            PrintSheets();
        }
    } catch (...) {
        printer.Abort();
        throw;
    }
    printer.EndDoc();
}

void TPreviewBox::PrintSheets()
{
    const SheetPlan plan = Plan();
    const int sheets = plan.SheetCount();
    TPrinter& printer = Printer();
    for (int sheet = 1; sheet <= sheets; ++sheet) {
        // Recorded from the box as it is now: a sheet whose first page is gone prints empty.
        if (const auto record = RenderSheet(plan.FirstPageOf(sheet)))
            printer.Canvas().Draw(0, 0, record);
        if (sheet < sheets)
            printer.NewPage();
    }
}
