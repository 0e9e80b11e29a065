// The model's layout: the pagination pass, the whole text laid out again from its first byte, page
// after page, into the page tables; a text that grew at its end laid out on from its last page.

#include "PrevBox/document/DocumentModel.h"

#include "PrevBox/layout/PageLayout.h"
#include "PrevBox/layout/PageSamples.h"

#include <cstdlib>

LineSettings TDocumentModel::LineSettingsNow() const
{
    LineSettings settings{lineNumber_, tabSize_, kinsoku_, ::HangRoom(metrics_, margins_, partition_, partitionGap_), grid_,
                          gridLines_, vertical_};
    settings.FormFeed = formFeed_;
    settings.Notation = notation_;
    if (typeset_) {
        settings.Kinsoku = true;
        settings.Justify = !grid_.On();
    }
    if (const int pitch = linePitch_ > 0 ? linePitch_ : typeset_ ? TypesetLinePitch : 0; pitch > 0)
        settings.Pitch = MulDiv(std::abs(PrintedFont().Height), pitch, 100);
    if (vertical_) {
        settings.HangRoom = HangRoomDown(metrics_, margins_);
        settings.SideBySideDigits = sideBySideDigits_;
    }
    return settings;
}

SheetPlan TDocumentModel::Plan() const
{
    return SheetPlan::SideBySide(pages_.PageCount(), partition_, vertical_);
}

int TDocumentModel::PartitionWidth() const
{
    return ::PartitionWidth(metrics_, margins_, partition_, partitionGap_);
}

int TDocumentModel::PartitionHeight() const
{
    return ::PartitionHeight(metrics_, margins_);
}

bool TDocumentModel::LayOutPagesFrom(int offset, int lineNo, const std::function<void(int pageCount)>& pageBegun)
{
    const TRect pageRect{0, 0, PartitionWidth(), PartitionHeight()};
    // Measured at the printer's resolution with the body font's point size.
    TMetafile measuring;
    measuring.Width = metrics_.PrintableWidth;
    measuring.Height = metrics_.PrintableHeight;
    TCanvas canvas(measuring);
    canvas.Code = textCodePage_;
    canvas.Font = PrintedFont();

    const int textLength = static_cast<int>(text_.size());
    const LineSettings settings = LineSettingsNow();
    const char* lineEnd = nullptr; // shared by the pages of a line longer than a page
    RowLengths rows; // noted for drawing the page, which then need not measure them again
    int lastPageBytes = 0;
    while (offset < textLength) {
        pages_.BeginPage(offset, lineNo);
        if (pageBegun)
            pageBegun(pages_.PageCount());
        const LayoutResult page =
            MeasurePage(canvas, std::string_view(text_).substr(static_cast<size_t>(offset)), pageRect, lineNo, settings, &lineEnd, &rows);
        pages_.NotePageRows(rows);
        lastPageBytes = page.ByteCount;
        lineNo += page.LineCount;
        if (lineEnd)
            pages_.NoteLineEnd(static_cast<int>(lineEnd - text_.data()));
        if (lastPageBytes == 0)
            return false;
        offset += lastPageBytes;
        pages_.NotePageBytes(lastPageBytes);
    }
    if (lastPageBytes == 0)
        return false;
    pages_.Close(offset, lineNo);
    return true;
}

std::string TDocumentModel::WhyNoPage() const
{
    if (PageCount() > 0 || text_.empty())
        return {};
    TMetafile measuring;
    TCanvas canvas(measuring);
    canvas.Font = PrintedFont();
    const int rowHeight = PageSamples(canvas).RowHeight();
    return "ページ (" + std::to_string(PartitionWidth()) + " x " + std::to_string(PartitionHeight()) +
           " pixel) が小さすぎて 1 文字も入りません (文字の高さ " + std::to_string(rowHeight) +
           " pixel): 余白, 段数, 行番号の桁, フォントの大きさのどれかを小さくしてください";
}

bool TDocumentModel::Paginate(const std::function<void(int pageCount)>& pageBegun)
{
    StampDateTime();
    ReadPrinterMetrics();
    pages_.StartPass();
    const bool laidOut = LayOutPagesFrom(0, 1, pageBegun);
    if (!laidOut)
        pages_.MakeEmpty();
    return laidOut;
}

void TDocumentModel::RefreshDocument(const std::string& text, const CodePage& encoding)
{
    const int pages = pages_.PageCount();
    const bool grew = &encoding == textCodePage_ && pages > 0 && text.size() > text_.size() &&
                      std::string_view(text).substr(0, text_.size()) == text_;
    const PrinterMetrics before = metrics_;
    if (grew)
        ReadPrinterMetrics();
    if (!grew || !(metrics_ == before)) {
        SetDocument(text, encoding);
        return;
    }
    // Every page before the last one ends where it ended: each ends a row of a line that the old
    // text ended with CR LF.  The last one is laid out again, now with what follows it.
    const int lastStart = pages_.PageStarts()[static_cast<size_t>(pages) - 1];
    const int lastFirstLine = pages_.PageFirstLines()[static_cast<size_t>(pages) - 1];
    pages_.DropFrom(pages);
    text_ = text;
    ReadNotation();
    if (!LayOutPagesFrom(lastStart, lastFirstLine, {})) {
        Relayout(); // a page that took nothing: the whole pass decides what stands
        return;
    }
    StampDateTime();
    Redraw(); // the view's sheets stay where they were, now with the pages that came
}
