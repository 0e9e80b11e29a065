// The box's own published properties' setters (the sheets' grid and the zoom): each checks its
// value, stores it and redraws the pictures.  The document's forward to its model.

#include "PrevBox/PrevBox.h"

#include "PrevBox/LayoutChoices.h"

void TPreviewBox::SetColumn(int value)
{
    if (!LayoutChoices()[SheetsAcrossChoice].Accepts(value) || value == sheetsAcross_)
        return;
    sheetsAcross_ = value;
    UpdatePreview();
}

void TPreviewBox::SetRow(int value)
{
    if (!LayoutChoices()[SheetsDownChoice].Accepts(value) || value == sheetsDown_)
        return;
    sheetsDown_ = value;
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
