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

// The page numbers, centred under their columns in the band below the bottom margin.
void DrawFooter(TCanvas& canvas, const SheetSource& s, const std::string& kanji, int firstPage, int lastPage,
                int columnLeft)
{
    const PrinterMetrics& m = s.Metrics;
    const int y0 = (BottomMarginPx(m, s.PageMargins) - m.UnprintableBottom - canvas.TextHeight(kanji)) / 2;
    if (y0 < 0)
        return;
    const int y = y0 + m.PaperHeight - m.UnprintableTop - BottomMarginPx(m, s.PageMargins);
    const int columnWidth = PartitionWidth(m, s.PageMargins, s.Partition, s.PartitionGap);
    for (int page = firstPage; page <= lastPage; ++page) {
        const std::string number = PageNumberText(page);
        canvas.TextOut(columnLeft + (columnWidth - canvas.TextWidth(number)) / 2, y, number);
        columnLeft += columnWidth + s.PartitionGap;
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
    const int column = (pageNo - 1) % s.Partition;
    const int first = pageNo - column;
    const int last = std::min(first + s.Partition - 1, s.Pages.PageCount());
    TRect rect = PageRect(s, column);
    const int columnLeft = rect.Left;

    auto sheet = std::make_shared<TMetafile>();
    sheet->Width = s.Metrics.PrintableWidth;
    sheet->Height = s.Metrics.PrintableHeight;
    TCanvas canvas(*sheet);
    canvas.Code = &s.TextCode;
    canvas.Font.PixelsPerInch = s.PrinterLogPixelsY;
    canvas.Font.Assign(s.Font);

    const int step = PartitionWidth(s.Metrics, s.PageMargins, s.Partition, s.PartitionGap) + s.PartitionGap;
    for (int page = pageNo; page <= last; ++page) {
        LayoutRows(canvas, s.Pages.GetPageView(s.Text, page), rect, s.Pages.GetPageFirstLine(page), Drawing, s.Rows);
        rect.Left += step;
        rect.Right += step;
    }

    if (s.PrintOption & (poFileName | poDateTime | poPageNumbers)) {
        canvas.Font.Assign(s.OptionFont);
        canvas.Code = &CodePage::Ansi(); // the header's own, whatever the text's code page
        const std::string kanji = CodePage::Ansi().FromUtf8("漢字");
        DrawHeader(canvas, s, kanji);
        if (s.PrintOption & poPageNumbers)
            DrawFooter(canvas, s, kanji, pageNo, last, columnLeft);
    }
    return sheet;
}
