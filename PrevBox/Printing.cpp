// Printing: the whole document as one job on the current printer, in collated copies, each sheet
// recorded from its first page and replayed unscaled at the printable area's corner.  Printed on
// both sides, a copy of an odd number of sheets ends with a blank back.

#include "PrevBox/PrevBox.h"

#include "PrevBox/output/FileNames.h"
#include "platform/printer/Printer.h"

void TPreviewBox::Print(int copies)
{
    if (PageCount() == 0 || copies < 1 || copies > 1000)
        return;
    StampDateTime();
    const int sheets = PaperCount();
    TPrinter& printer = Printer();
    printer.Title = fileNameCode_->ToUtf8(FileNamePart(fileName_, *fileNameCode_));
    printer.BeginDoc();
    try {
        for (int copy = 1; copy <= copies; ++copy) {
            for (int sheet = 1; sheet <= sheets; ++sheet) {
                // Recorded from the box as it is now: a sheet whose first page is gone prints empty.
                if (const auto record = RenderSheet(partition_ * (sheet - 1) + 1))
                    printer.Canvas().Draw(0, 0, record);
                if (sheet < sheets)
                    printer.NewPage();
            }
            if (copy < copies) {
                // On both sides, every copy starts on a front: an odd last sheet gets a blank back.
                if (printer.Handle().TwoSided && sheets % 2 == 1)
                    printer.NewPage();
                printer.NewPage();
            }
        }
    } catch (...) {
        printer.Abort();
        throw;
    }
    printer.EndDoc();
}
