// The pagination pass: the whole text laid out again from its first byte, page after page, into
// the page tables, with the pictures of the first sheets built while it goes so that they show
// before a long text is finished.

#include "PrevBox/PrevBox.h"

#include "platform/printer/Printer.h"

void TPreviewBox::Paginate()
{
    DoPreview();
    // Set by hand, not by a guard: an error that leaves the pass (no printer, say) leaves the
    // busy cursor on the box on purpose, with the tables of the last complete pass.
    setCursor(Qt::WaitCursor);
    StampDateTime();
    ReadPrinterMetrics();
    const TRect pageRect{0, 0, PartitionWidth(), PartitionHeight()};

    // Measured at the printer's resolution with the body font's point size: the resolution is set
    // before the font is assigned, so that assigning keeps the points.
    TMetafile measuring;
    measuring.Width = metrics_.PrintableWidth;
    measuring.Height = metrics_.PrintableHeight;
    TCanvas canvas(measuring);
    canvas.Code = encoding_;
    canvas.Font.PixelsPerInch = GetDeviceCaps(Printer().Handle(), LOGPIXELSY);
    canvas.Font.Assign(*font_);

    pages_.StartPass();
    int lineNo = 1;
    int offset = 0;
    int lastPageBytes = 0;
    startPage_ = 1;
    imageCount_ = 0;
    ResetScrollPositions();

    const int textLength = static_cast<int>(text_.size());
    const RowSettings rowSettings = RowSettingsNow();
    const char* lineEnd = nullptr; // shared by the pages of a line longer than a page
    const int visibleSheets = row_ * column_;
    while (offset < textLength) {
        pages_.BeginPage(offset, lineNo);
        const int pageCount = pages_.PageCount();
        // A page that begins a sheet closes the sheet before it: that one can be drawn now.
        if (partition_ == 1 || pageCount % partition_ == 1) {
            if (imageCount_ < visibleSheets) {
                ++imageCount_;
                if (imageCount_ > 1) {
                    BuildImage(pageCount - partition_, imageCount_ - 1);
                    RepaintNow();
                }
            } else if (imageCount_ * partition_ + 1 == pageCount) {
                BuildImage(pageCount - partition_, imageCount_);
                RepaintNow();
            }
        }
        const LayoutResult page = ::LayoutRows(canvas, std::string_view(text_).substr(static_cast<size_t>(offset)), pageRect,
                                               lineNo, Measuring, rowSettings, &lineEnd);
        lastPageBytes = page.ByteCount;
        lineNo += page.RowCount;
        if (lastPageBytes == 0)
            break;
        offset += lastPageBytes;
        pages_.NotePageBytes(lastPageBytes);
    }

    if (lastPageBytes == 0) {
        pages_.MakeEmpty();
        imageCount_ = 0;
    } else {
        pages_.Close(offset, lineNo);
        // The last page lies on the last reserved sheet, which is not drawn yet.
        if (imageCount_ * partition_ >= pages_.PageCount()) {
            BuildImage((imageCount_ - 1) * partition_ + 1, imageCount_);
            RepaintNow();
        }
    }

    RemoveImagesAfter(imageCount_);
    unsetCursor();
    DoPreviewed();
}
