// The published properties' setters: each checks its value, stores it and runs the pass the
// change needs (a new layout, or new pictures only).

#include "PrevBox/PrevBox.h"

#include "PrevBox/LayoutChoices.h"
#include "PrevBox/output/FileNames.h"
#include "platform/printer/Printer.h"

namespace {

// The tab size a file's extension asks for.
int TabSizeForExtension(const std::string& extension)
{
    if (extension == ".pas")
        return 2;
    if (extension == ".c" || extension == ".h" || extension == ".cpp" || extension == ".hpp")
        return 4;
    return 8;
}

} // namespace

void TPreviewBox::SetText(const std::string& value)
{
    SetDocument(value, CodePage::Ansi());
}

void TPreviewBox::SetDocument(const std::string& text, const CodePage& encoding)
{
    textCodePage_ = &encoding;
    text_ = text;
    Paginate();
}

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

void TPreviewBox::SetFont(const TFont* value)
{
    if (!value || value == font_.get())
        return;
    font_->Assign(*value);
    Paginate();
}

TFont TPreviewBox::PrintedFont() const
{
    // The resolution is set before the font is assigned, so that assigning keeps the points.
    TFont font;
    font.PixelsPerInch = GetDeviceCaps(Printer().Handle(), LOGPIXELSY);
    font.Assign(*font_);
    return font;
}

void TPreviewBox::SetPrintOption(int value)
{
    if (value < 0 || value > 7 || value == printOption_)
        return;
    printOption_ = value;
    UpdatePreview();
}

void TPreviewBox::SetOptionFont(const TFont* value)
{
    if (!value || value == optionFont_.get())
        return;
    optionFont_->Assign(*value);
    UpdatePreview();
}

void TPreviewBox::SetFileName(const std::string& value)
{
    SetFileName(value, CodePage::Ansi());
}

void TPreviewBox::SetFileName(const std::string& value, const CodePage& codePage)
{
    fileName_ = value;
    fileNameCode_ = &codePage;
    if (!defaultExt_) {
        UpdatePreview();
        return;
    }
    const int tabSize = TabSizeForExtension(LowerCaseExtension(fileName_, *fileNameCode_));
    if (tabSize != tabSize_) {
        tabSize_ = tabSize;
        Paginate();
    } else {
        UpdatePreview(); // the header shows the new name
    }
}

void TPreviewBox::SetTabSize(int value)
{
    if (defaultExt_ || !LayoutChoices()[TabSizeChoice].Accepts(value))
        return;
    tabSize_ = value;
    Paginate();
}

void TPreviewBox::SetDefaultExt(bool value)
{
    if (value == defaultExt_)
        return;
    defaultExt_ = value;
    if (defaultExt_)
        SetFileName(fileName_, *fileNameCode_);
}

void TPreviewBox::SetLineNumber(int value)
{
    if (!LayoutChoices()[LineNumberChoice].Accepts(value) || value == lineNumber_)
        return;
    lineNumber_ = value;
    Paginate();
}

// A margin closer to the paper's edge than the printer can print becomes the printer's minimum
// of the last snapshot; the pass runs even when that leaves the stored value as it was.
void TPreviewBox::SetMargin(TPercent& margin, TPercent value, TPercent minimum)
{
    if (value == margin)
        return;
    margin = value < minimum ? minimum : value;
    Paginate();
}

void TPreviewBox::SetPILeftMargin(TPercent value)
{
    SetMargin(margins_.Left, value, metrics_.MinLeftMargin);
}

void TPreviewBox::SetPITopMargin(TPercent value)
{
    SetMargin(margins_.Top, value, metrics_.MinTopMargin);
}

void TPreviewBox::SetPIRightMargin(TPercent value)
{
    SetMargin(margins_.Right, value, metrics_.MinRightMargin);
}

void TPreviewBox::SetPIBottomMargin(TPercent value)
{
    SetMargin(margins_.Bottom, value, metrics_.MinBottomMargin);
}

void TPreviewBox::SetPartition(int value)
{
    if (!LayoutChoices()[PartitionChoice].Accepts(value) || value == partition_)
        return;
    partition_ = value;
    Paginate();
}

void TPreviewBox::SetPartitionGap(int value)
{
    if (!LayoutChoices()[PartitionGapChoice].Accepts(value) || value == partitionGap_)
        return;
    partitionGap_ = value;
    Paginate();
}

void TPreviewBox::SetKinsoku(bool value)
{
    if (value == kinsoku_)
        return;
    kinsoku_ = value;
    Paginate();
}

void TPreviewBox::SetGrid(QSize value)
{
    const GridSize grid{value.width(), value.height()};
    const bool none = grid.Columns == 0 && grid.Rows == 0;
    const auto accepted = [](int side) { return side >= 1 && side <= MaxGridSide; };
    if ((!none && !(accepted(grid.Columns) && accepted(grid.Rows))) || grid == grid_)
        return;
    grid_ = grid;
    Paginate();
}

void TPreviewBox::SetGridLines(bool value)
{
    if (value == gridLines_)
        return;
    gridLines_ = value;
    UpdatePreview();
}

void TPreviewBox::SetVertical(bool value)
{
    if (value == vertical_)
        return;
    vertical_ = value;
    Paginate();
}

void TPreviewBox::SetSideBySideDigits(int value)
{
    if (!LayoutChoices()[SideBySideDigitsChoice].Accepts(value) || value == sideBySideDigits_)
        return;
    sideBySideDigits_ = value;
    if (vertical_) // rows across have no digits side by side
        Paginate();
}

void TPreviewBox::SetFormFeed(bool value)
{
    if (value == formFeed_)
        return;
    formFeed_ = value;
    Paginate();
}

void TPreviewBox::SetTitle(const std::string& value)
{
    if (value == title_)
        return;
    title_ = value;
    UpdatePreview();
}

void TPreviewBox::SetHeaderFormat(const std::string& value)
{
    if (value == headerFormat_)
        return;
    headerFormat_ = value;
    UpdatePreview();
}

void TPreviewBox::SetFooterFormat(const std::string& value)
{
    if (value == footerFormat_)
        return;
    footerFormat_ = value;
    UpdatePreview();
}

void TPreviewBox::Clear()
{
    SetText(std::string());
    SetFileName(std::string());
}
