#include "PrevBox/output/SheetComposition.h"

#include "PrevBox/layout/PageLayout.h"
#include "PrevBox/output/FileNames.h"
#include "platform/drawing/Canvas.h"

#include <algorithm>

namespace {

std::string PageNumberText(int page)
{
    return "-" + std::to_string(page) + "-";
}

// The top of a line centred in the band between the printable area's top and the top margin;
// negative when the band cannot hold it.
int HeaderTop(TCanvas& canvas, const SheetSource& s, const std::string& kanji)
{
    return (TopMarginPx(s.Metrics, s.PageMargins) - s.Metrics.UnprintableTop - canvas.TextHeight(kanji)) / 2;
}

// The same in the band between the bottom margin and the printable area's bottom.
int FooterTop(TCanvas& canvas, const SheetSource& s, const std::string& kanji)
{
    const PrinterMetrics& m = s.Metrics;
    const int y0 = (BottomMarginPx(m, s.PageMargins) - m.UnprintableBottom - canvas.TextHeight(kanji)) / 2;
    return y0 < 0 ? y0 : y0 + m.PaperHeight - m.UnprintableTop - BottomMarginPx(m, s.PageMargins);
}

// The header items, centred in the header's band.
void DrawHeader(TCanvas& canvas, const SheetSource& s, const std::string& kanji)
{
    const PrinterMetrics& m = s.Metrics;
    if (s.PrintOption & poFileName) {
        const int y = HeaderTop(canvas, s, kanji);
        if (y >= 0) {
            canvas.Code = &s.HeaderNameCode;
            canvas.TextOut(LeftMarginPx(m, s.PageMargins) - m.UnprintableLeft, y, s.HeaderName);
            canvas.Code = &CodePage::Ansi();
        }
    }
    if (s.PrintOption & poDateTime) {
        const int y = HeaderTop(canvas, s, kanji);
        if (y >= 0) {
            const int x = m.PaperWidth - m.UnprintableLeft - RightMarginPx(m, s.PageMargins) - canvas.TextWidth(s.DateTimeStamp);
            canvas.TextOut(x, y, s.DateTimeStamp);
        }
    }
}

// The page numbers, centred under their columns in the band below the bottom margin.
void DrawFooter(TCanvas& canvas, const SheetSource& s, const std::string& kanji, int firstPage, int lastPage)
{
    const int y = FooterTop(canvas, s, kanji);
    if (y < 0)
        return;
    const int columnWidth = PartitionWidth(s.Metrics, s.PageMargins, s.Partition, s.PartitionGap);
    for (int page = firstPage; page <= lastPage; ++page) {
        const std::string number = PageNumberText(page);
        const int columnLeft = PageRect(s, s.Plan.PlaceOf(page)).Left;
        canvas.TextOut(columnLeft + (columnWidth - canvas.TextWidth(number)) / 2, y, number);
    }
}

// A template's line in the band from `left` to `right` (the first pixel beyond) at `y`.
void DrawTemplate(TCanvas& canvas, const std::string& line, int left, int right, int y)
{
    const TemplateParts parts = SplitTemplate(line);
    canvas.Code = &CodePage::Utf8();
    if (!parts.Left.empty())
        canvas.TextOut(left, y, parts.Left);
    if (!parts.Centre.empty())
        canvas.TextOut(left + (right - left - canvas.TextWidth(parts.Centre)) / 2, y, parts.Centre);
    if (!parts.Right.empty())
        canvas.TextOut(right - canvas.TextWidth(parts.Right), y, parts.Right);
    canvas.Code = &CodePage::Ansi();
}

// The header template across the sheet between the margins, in the header's band; its page is
// the sheet's first.
void DrawHeaderTemplate(TCanvas& canvas, const SheetSource& s, const std::string& kanji, TemplateValues values)
{
    const PrinterMetrics& m = s.Metrics;
    const int y = HeaderTop(canvas, s, kanji);
    if (y < 0)
        return;
    DrawTemplate(canvas, ExpandTemplate(s.HeaderFormat, values), LeftMarginPx(m, s.PageMargins) - m.UnprintableLeft,
                 m.PaperWidth - m.UnprintableLeft - RightMarginPx(m, s.PageMargins), y);
}

// The footer template under each page's column, in the footer's band.
void DrawFooterTemplate(TCanvas& canvas, const SheetSource& s, const std::string& kanji, TemplateValues values,
                        int firstPage, int lastPage)
{
    const int y = FooterTop(canvas, s, kanji);
    if (y < 0)
        return;
    const int columnWidth = PartitionWidth(s.Metrics, s.PageMargins, s.Partition, s.PartitionGap);
    for (int page = firstPage; page <= lastPage; ++page) {
        values.Page = page;
        const int columnLeft = PageRect(s, s.Plan.PlaceOf(page)).Left;
        DrawTemplate(canvas, ExpandTemplate(s.FooterFormat, values), columnLeft, columnLeft + columnWidth, y);
    }
}

} // namespace

TRect PageRect(const SheetSource& s, int place)
{
    const PrinterMetrics& m = s.Metrics;
    const int width = PartitionWidth(m, s.PageMargins, s.Partition, s.PartitionGap);
    TRect rect;
    rect.Left = LeftMarginPx(m, s.PageMargins) - m.UnprintableLeft + place * (width + s.PartitionGap);
    rect.Top = TopMarginPx(m, s.PageMargins) - m.UnprintableTop;
    rect.Right = rect.Left + width;
    rect.Bottom = rect.Top + PartitionHeight(m, s.PageMargins);
    return rect;
}

std::shared_ptr<TMetafile> RenderSheet(int pageNo, const SheetSource& s)
{
    if (pageNo < 1 || pageNo > s.Pages.PageCount())
        return nullptr;
    const int sheetNo = s.Plan.SheetOf(pageNo);
    const int first = s.Plan.FirstPageOf(sheetNo);
    const int last = s.Plan.LastPageOf(sheetNo);

    auto sheet = std::make_shared<TMetafile>();
    sheet->Width = s.Metrics.PrintableWidth;
    sheet->Height = s.Metrics.PrintableHeight;
    TCanvas canvas(*sheet);
    canvas.Code = &s.TextCode;
    canvas.Font.PixelsPerInch = s.PrinterLogPixelsY;
    canvas.Font.Assign(s.Font);

    for (int page = pageNo; page <= last; ++page) {
        const PageStart start = s.Pages.GetPageStart(s.Text, page);
        DrawPage(canvas, start.View, PageRect(s, s.Plan.PlaceOf(page)), start.FirstLine, s.Lines, &start.RowBytes);
    }

    if ((s.PrintOption & (poFileName | poDateTime | poPageNumbers)) || !s.HeaderFormat.empty() || !s.FooterFormat.empty()) {
        canvas.Font.Assign(s.OptionFont);
        canvas.Code = &CodePage::Ansi(); // the header's own, whatever the text's code page
        const std::string kanji = CodePage::Ansi().FromUtf8("漢字");
        TemplateValues values = s.Values;
        values.Page = first;
        values.Pages = s.Pages.PageCount();
        values.Sheet = sheetNo;
        values.Sheets = s.Plan.SheetCount();
        if (!s.HeaderFormat.empty())
            DrawHeaderTemplate(canvas, s, kanji, values);
        else
            DrawHeader(canvas, s, kanji);
        if (!s.FooterFormat.empty())
            DrawFooterTemplate(canvas, s, kanji, values, pageNo, last);
        else if (s.PrintOption & poPageNumbers)
            DrawFooter(canvas, s, kanji, pageNo, last);
    }
    return sheet;
}
