// The preview images: one picture of a sheet on its paper per image, in a grid of Column images
// a row from the sheet of StartPage, each the size of the paper at the zoom Ratio.

#include "PrevBox/PrevBox.h"

#include "PrevBox/PreviewImage.h"
#include "PrevBox/output/PreviewPicture.h"
#include "platform/desktop/Screen.h"
#include "platform/printer/Printer.h"

void TPreviewBox::BuildImage(int firstPage, int imageIndex)
{
    if (firstPage < 1 || firstPage > PageCount() || imageIndex < 1 || imageIndex > imageCount_)
        return;
    const QSize cell = imageIndex == 1 ? QSize(0, 0) : images_.front()->size();
    while (static_cast<int>(images_.size()) < imageIndex)
        images_.push_back(NewImage());
    TImage* image = images_[static_cast<size_t>(imageIndex) - 1];
    image->ClearPicture();
    const int gridIndex = imageIndex - 1;
    image->move(cell.width() * (gridIndex % sheetsAcross_), cell.height() * (gridIndex / sheetsAcross_));

    auto picture = ComposePreviewPicture(Metrics(), RenderSheet(firstPage));
    static const int screenDpi = ScreenLogPixelsY(); // read once, as the screen's picture unit
    image->SetPicture(std::move(picture), PreviewDisplaySize(Metrics(), Printer().Handle(), screenDpi, ratio_));
    FitContentToImages();
}

void TPreviewBox::UpdatePreview()
{
    DoPreview();
    // By hand on purpose, as in Paginate: only a pass that completes restores the cursor.
    setCursor(Qt::WaitCursor);
    document_.StampDateTime();
    if (startPage_ < 1 || startPage_ > PageCount())
        startPage_ = 1;
    const SheetPlan plan = Plan();
    const int startSheet = plan.SheetOf(startPage_);
    imageCount_ = std::min(plan.SheetCount() - startSheet + 1, sheetsDown_ * sheetsAcross_);
    RemoveImagesAfter(imageCount_);
    ResetScrollPositions();
    for (int k = 1; k <= imageCount_; ++k)
        BuildImage(k == 1 ? startPage_ : plan.FirstPageOf(startSheet + k - 1), k);
    unsetCursor();
    DoPreviewed();
}

int TPreviewBox::PreviewWidth()
{
    return std::min(sheetsAcross_, imageCount_) * ImageWidth();
}

int TPreviewBox::PreviewHeight()
{
    const int rowsOfSheets = imageCount_ / sheetsAcross_ + (imageCount_ % sheetsAcross_ != 0 ? 1 : 0);
    return rowsOfSheets * ImageHeight();
}

void TPreviewBox::RemoveImagesAfter(int count)
{
    while (static_cast<int>(images_.size()) > count) {
        TImage* image = images_.back();
        image->ClearPicture();
        delete image;
        images_.pop_back();
    }
    FitContentToImages();
}

// The scrolled content is as large as the images reach, so the box scrolls to all of them.
void TPreviewBox::FitContentToImages()
{
    QSize extent(0, 0);
    for (const TImage* image : images_)
        extent = extent.expandedTo(QSize(image->x() + image->width(), image->y() + image->height()));
    widget()->resize(extent);
}
