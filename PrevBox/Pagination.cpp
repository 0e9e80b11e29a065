// The box's pagination pass: the document laid out again, with the pictures of the first sheets
// built while it goes so that they show before a long text is finished.

#include "PrevBox/PrevBox.h"

#include "PrevBox/output/PageTemplate.h"

void TPreviewBox::Paginate()
{
    DoPreview();
    // Set by hand, not by a guard: an error that leaves the pass (no printer, say) leaves the
    // busy cursor on the box on purpose, with the tables of the last complete pass.
    setCursor(Qt::WaitCursor);
    startPage_ = 1;
    imageCount_ = 0;
    ResetScrollPositions();

    const int visibleSheets = sheetsDown_ * sheetsAcross_;
    const bool laidOut = document_.Paginate([&](int pageCount) {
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
        imageCount_ = 0;
    } else if (Plan().SheetCount() <= imageCount_) {
        // The last page lies on the last reserved sheet, which is not drawn yet.
        BuildImage(Plan().FirstPageOf(imageCount_), imageCount_);
        RepaintNow();
    }
    // The sheets drawn while the pass went on showed the pages and sheets counted so far.
    if (laidOut && (TemplateShowsTotals(HeaderFormat()) || TemplateShowsTotals(FooterFormat()))) {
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
    // A long text's pass: the pass the document runs restores the cursor.
    setCursor(Qt::WaitCursor);
    document_.RefreshDocument(text, encoding);
}
