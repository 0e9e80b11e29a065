#include "PrevBox/PrevBox.h"

#include "PrevBox/PreviewImage.h"
#include "platform/desktop/Screen.h"
#include "platform/printer/Printer.h"

#include <QScrollBar>

TPreviewBox::TPreviewBox(QWidget* owner) : QScrollArea(owner)
{
    document_.SetView(this);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setWidget(new QWidget);
    widget()->resize(0, 0);
    widget()->setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

TPreviewBox::~TPreviewBox()
{
    RemoveImagesAfter(0);
}

int TPreviewBox::ImageWidth()
{
    if (screenDpiX_ == -1)
        screenDpiX_ = ScreenLogPixelsX();
    return ::ImageWidth(document_.Metrics(), screenDpiX_, ratio_);
}

int TPreviewBox::ImageHeight()
{
    if (screenDpiY_ == -1)
        screenDpiY_ = ScreenLogPixelsY();
    return ::ImageHeight(document_.Metrics(), screenDpiY_, ratio_);
}

LayoutResult TPreviewBox::LayoutRows(TCanvas& canvas, std::string_view pageData, const TRect& rect, int lineNo,
                                     bool measureOnly) const
{
    if (measureOnly)
        return MeasurePage(canvas, pageData, rect, lineNo, document_.LineSettingsNow());
    return DrawPage(canvas, pageData, rect, lineNo, document_.LineSettingsNow());
}

int TPreviewBox::FitRow(TCanvas& canvas, std::string_view rowData, const TRect& rect, int rowIndex, int lineNo,
                        bool measureOnly) const
{
    if (measureOnly)
        return FitLine(canvas, rowData, rect, rowIndex, lineNo, document_.LineSettingsNow()).Consumed;
    return DrawLine(canvas, rowData, rect, rowIndex, lineNo, document_.LineSettingsNow());
}

void TPreviewBox::DoPreview()
{
    if (OnPreview)
        OnPreview(this);
}

void TPreviewBox::DoPreviewed()
{
    if (OnPreviewed)
        OnPreviewed(this);
}

void TPreviewBox::ResetScrollPositions()
{
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void TPreviewBox::RepaintNow()
{
    viewport()->repaint();
}
