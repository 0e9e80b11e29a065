#include "PrevBox/output/SheetComposition.h"

#include "PrevBox/output/FileNames.h"
#include "platform/drawing/Canvas.h"

#include <algorithm>

namespace {

std::string PageNumberText(int page)
{
    return "-" + std::to_string(page) + "-";
}

// The header items, centred in the band between the printable area's top and the top margin.
void DrawHeader(TCanvas& canvas, const SheetSource& s, const std::string& kanji)
{
    const PrinterMetrics& m = s.Metrics;
    if (s.PrintOption & poFileName) {
        const int y = (TopMarginPx(m, s.PageMargins) - m.UnprintableTop - canvas.TextHeight(kanji)) / 2;
        if (y >= 0) {
            canvas.Code = &s.FileNameCode;
            canvas.TextOut(LeftMarginPx(m, s.PageMargins) - m.UnprintableLeft, y, FileNamePart(s.FileName, s.FileNameCode));
            canvas.Code = &CodePage::Ansi();
        }
    }
    if (s.PrintOption & poDateTime) {
        const int y = (TopMarginPx(m, s.PageMargins) - m.UnprintableTop - canvas.TextHeight(kanji)) / 2;
        if (y >= 0) {
            const int x = m.PaperWidth - m.UnprintableLeft - RightMarginPx(m, s.PageMargins) - canvas.TextWidth(s.DateTimeStamp);
            canvas.TextOut(x, y, s.DateTimeStamp);
        }
    }
}

// The column of the sheet that the page `onSheet` places from the sheet's first (0) holds: from the
// left, or from the right in vertical writing, as a book's pages run.
int ColumnOf(const SheetSource& s, int onSheet)
{
    return s.Rows.Vertical ? s.Partition - 1 - onSheet : onSheet;
}

// The page numbers, centred under their columns in the band below the bottom margin.
void DrawFooter(TCanvas& canvas, const SheetSource& s, const std::string& kanji, int sheetFirst, int firstPage, int lastPage)
{
    const PrinterMetrics& m = s.Metrics;
    const int y0 = (BottomMarginPx(m, s.PageMargins) - m.UnprintableBottom - canvas.TextHeight(kanji)) / 2;
    if (y0 < 0)
        return;
    const int y = y0 + m.PaperHeight - m.UnprintableTop - BottomMarginPx(m, s.PageMargins);
    const int columnWidth = PartitionWidth(m, s.PageMargins, s.Partition, s.PartitionGap);
    for (int page = firstPage; page <= lastPage; ++page) {
        const std::string number = PageNumberText(page);
        const int columnLeft = PageRect(s, ColumnOf(s, page - sheetFirst)).Left;
        canvas.TextOut(columnLeft + (columnWidth - canvas.TextWidth(number)) / 2, y, number);
    }
}

} // namespace

TRect PageRect(const SheetSource& s, int column)
{
    const PrinterMetrics& m = s.Metrics;
    const int width = PartitionWidth(m, s.PageMargins, s.Partition, s.PartitionGap);
    TRect rect;
    rect.Left = LeftMarginPx(m, s.PageMargins) - m.UnprintableLeft + column * (width + s.PartitionGap);
    rect.Top = TopMarginPx(m, s.PageMargins) - m.UnprintableTop;
    rect.Right = rect.Left + width;
    rect.Bottom = rect.Top + PartitionHeight(m, s.PageMargins);
    return rect;
}

std::shared_ptr<TMetafile> RenderSheet(int pageNo, const SheetSource& s)
{
    if (pageNo < 1 || pageNo > s.Pages.PageCount())
        return nullptr;
    const int first = pageNo - (pageNo - 1) % s.Partition;
    const int last = std::min(first + s.Partition - 1, s.Pages.PageCount());

    auto sheet = std::make_shared<TMetafile>();
    sheet->Width = s.Metrics.PrintableWidth;
    sheet->Height = s.Metrics.PrintableHeight;
    TCanvas canvas(*sheet);
    canvas.Code = &s.TextCode;
    canvas.Font.PixelsPerInch = s.PrinterLogPixelsY;
    canvas.Font.Assign(s.Font);

    for (int page = pageNo; page <= last; ++page)
        LayoutRows(canvas, s.Pages.GetPageView(s.Text, page), PageRect(s, ColumnOf(s, page - first)),
                   s.Pages.GetPageFirstLine(page), Drawing, s.Rows);

    if (s.PrintOption & (poFileName | poDateTime | poPageNumbers)) {
        canvas.Font.Assign(s.OptionFont);
        canvas.Code = &CodePage::Ansi(); // the header's own, whatever the text's code page
        const std::string kanji = CodePage::Ansi().FromUtf8("漢字");
        DrawHeader(canvas, s, kanji);
        if (s.PrintOption & poPageNumbers)
            DrawFooter(canvas, s, kanji, first, pageNo, last);
    }
    return sheet;
}
