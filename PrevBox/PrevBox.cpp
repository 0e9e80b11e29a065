#include "PrevBox/PrevBox.h"

#include "PrevBox/PreviewImage.h"
#include "platform/DateTime.h"
#include "platform/desktop/Screen.h"
#include "platform/printer/Printer.h"
#include "platform/text/CodePage.h"

#include <QScrollBar>

namespace {

std::unique_ptr<TFont> NewBoxFont()
{
    auto font = std::make_unique<TFont>();
    font->Name = "ＭＳ ゴシック";
    font->SetSize(12);
    font->Style = 0;
    return font;
}

} // namespace

TPreviewBox::TPreviewBox(QWidget* owner) : QScrollArea(owner)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setWidget(new QWidget);
    widget()->resize(0, 0);
    widget()->setMouseTracking(true);
    viewport()->setMouseTracking(true);
    // The snapshot comes before the defaults take effect: without a printer there is no box.
    // The other defaults are the members' initial values; the two fonts are made here.
    ReadPrinterMetrics();
    font_ = NewBoxFont();
    optionFont_ = NewBoxFont();
}

TPreviewBox::~TPreviewBox()
{
    RemoveImagesAfter(0);
}

void TPreviewBox::ReadPrinterMetrics()
{
    metrics_ = ::ReadPrinterMetrics(Printer());
}

void TPreviewBox::StampDateTime()
{
    dateTime_ = QDateTime::currentDateTime();
    dateTimeStamp_ = CodePage::Ansi().FromUtf8(DateTimeText(dateTime_));
}

int TPreviewBox::PartitionWidth() const
{
    return ::PartitionWidth(metrics_, margins_, partition_, partitionGap_);
}

int TPreviewBox::PartitionHeight() const
{
    return ::PartitionHeight(metrics_, margins_);
}

SheetPlan TPreviewBox::Plan() const
{
    return SheetPlan::SideBySide(pages_.PageCount(), partition_, vertical_);
}

int TPreviewBox::ImageWidth()
{
    if (screenDpiX_ == -1)
        screenDpiX_ = ScreenLogPixelsX();
    return ::ImageWidth(metrics_, screenDpiX_, ratio_);
}

int TPreviewBox::ImageHeight()
{
    if (screenDpiY_ == -1)
        screenDpiY_ = ScreenLogPixelsY();
    return ::ImageHeight(metrics_, screenDpiY_, ratio_);
}

LineSettings TPreviewBox::LineSettingsNow() const
{
    LineSettings settings{lineNumber_, tabSize_, kinsoku_, ::HangRoom(metrics_, margins_, partition_, partitionGap_), grid_,
                         gridLines_, vertical_};
    settings.FormFeed = formFeed_;
    if (vertical_) {
        settings.HangRoom = HangRoomDown(metrics_, margins_);
        settings.SideBySideDigits = sideBySideDigits_;
    }
    return settings;
}

LayoutResult TPreviewBox::LayoutRows(TCanvas& canvas, std::string_view pageData, const TRect& rect, int lineNo,
                                     bool measureOnly) const
{
    if (measureOnly)
        return MeasurePage(canvas, pageData, rect, lineNo, LineSettingsNow());
    return DrawPage(canvas, pageData, rect, lineNo, LineSettingsNow());
}

int TPreviewBox::FitRow(TCanvas& canvas, std::string_view rowData, const TRect& rect, int rowIndex, int lineNo,
                        bool measureOnly) const
{
    if (measureOnly)
        return FitLine(canvas, rowData, rect, rowIndex, lineNo, LineSettingsNow()).Consumed;
    return DrawLine(canvas, rowData, rect, rowIndex, lineNo, LineSettingsNow());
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
