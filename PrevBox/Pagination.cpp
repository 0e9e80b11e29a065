// The pagination pass: the whole text laid out again from its first byte, page after page, into
// the page tables, with the pictures of the first sheets built while it goes so that they show
// before a long text is finished.  A text that grew at its end is laid out on from its last page.

#include "PrevBox/PrevBox.h"

#include "PrevBox/output/PageTemplate.h"

bool TPreviewBox::LayOutPagesFrom(int offset, int lineNo, const std::function<void()>& pageBegun)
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
        pageBegun();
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

std::string TPreviewBox::WhyNoPage() const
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

void TPreviewBox::Paginate()
{
    DoPreview();
    // Set by hand, not by a guard: an error that leaves the pass (no printer, say) leaves the
    // busy cursor on the box on purpose, with the tables of the last complete pass.
    setCursor(Qt::WaitCursor);
    StampDateTime();
    ReadPrinterMetrics();

    pages_.StartPass();
    startPage_ = 1;
    imageCount_ = 0;
    ResetScrollPositions();

    const int visibleSheets = row_ * column_;
    const bool laidOut = LayOutPagesFrom(0, 1, [&] {
        const int pageCount = pages_.PageCount();
        const SheetPlan plan = Plan();
        // A page that begins a sheet closes the sheet before it: that one can be drawn now.
        if (plan.BeginsSheet(pageCount)) {
            const int sheet = plan.SheetOf(pageCount);
            if (imageCount_ < visibleSheets) {
                ++imageCount_;
                if (imageCount_ > 1) {
                    BuildImage(plan.FirstPageOf(sheet - 1), imageCount_ - 1);
                    RepaintNow();
                }
            } else if (sheet == imageCount_ + 1) {
                BuildImage(plan.FirstPageOf(sheet - 1), imageCount_);
                RepaintNow();
            }
        }
    });

    if (!laidOut) {
        pages_.MakeEmpty();
        imageCount_ = 0;
    } else if (Plan().SheetCount() <= imageCount_) {
        // The last page lies on the last reserved sheet, which is not drawn yet.
        BuildImage(Plan().FirstPageOf(imageCount_), imageCount_);
        RepaintNow();
    }
    // The sheets drawn while the pass went on showed the pages and sheets counted so far.
    if (laidOut && (TemplateShowsTotals(headerFormat_) || TemplateShowsTotals(footerFormat_))) {
        for (int k = 1; k <= imageCount_; ++k)
            BuildImage(Plan().FirstPageOf(k), k);
        RepaintNow();
    }

    RemoveImagesAfter(imageCount_);
    unsetCursor();
    DoPreviewed();
}

void TPreviewBox::RefreshDocument(const std::string& text, const CodePage& encoding)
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
    setCursor(Qt::WaitCursor);
    // Every page before the last one ends where it ended: each ends a row of a line that the old
    // text ended with CR LF.  The last one is laid out again, now with what follows it.
    const int lastStart = pages_.PageStarts()[static_cast<size_t>(pages) - 1];
    const int lastFirstLine = pages_.PageFirstLines()[static_cast<size_t>(pages) - 1];
    pages_.DropFrom(pages);
    text_ = text;
    if (!LayOutPagesFrom(lastStart, lastFirstLine, [] {})) {
        Paginate(); // a page that took nothing: the whole pass decides what stands
        return;
    }
    StampDateTime();
    UpdatePreview(); // the grid stays where it was, now with the pages that came
}
