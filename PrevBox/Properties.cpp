// The box's own published properties' setters (the sheets' grid and the zoom): each checks its
// value, stores it and redraws the pictures.  The document's forward to its model.

#include "PrevBox/PrevBox.h"

#include "PrevBox/LayoutChoices.h"

void TPreviewBox::SetColumn(int value)
{
    if (!LayoutChoices()[PreviewColumnsChoice].Accepts(value) || value == column_)
        return;
    column_ = value;
    UpdatePreview();
}

void TPreviewBox::SetRow(int value)
{
    if (!LayoutChoices()[PreviewRowsChoice].Accepts(value) || value == row_)
        return;
    row_ = value;
    UpdatePreview();
}

void TPreviewBox::SetStartPage(int value)
{
    if (value < 1 || value > PageCount() || value == startPage_)
        return;
    startPage_ = value;
    UpdatePreview();
}

void TPreviewBox::SetRatio(int value)
{
    if (!LayoutChoices()[ZoomChoice].Accepts(value) || value == ratio_)
        return;
    ratio_ = value;
    UpdatePreview();
}

void TPreviewBox::Clear()
{
    SetText(std::string());
    SetFileName(std::string());
}
