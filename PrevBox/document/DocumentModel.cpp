// The model's choices: each setter checks its value, stores it and runs the pass the change needs
// (a new layout, or new pictures only).

#include "PrevBox/document/DocumentModel.h"

#include "PrevBox/document/ChoiceRanges.h"
#include "PrevBox/output/FileNames.h"
#include "platform/DateTime.h"
#include "platform/printer/Printer.h"

namespace {

std::unique_ptr<TFont> NewBoxFont()
{
    auto font = std::make_unique<TFont>();
    font->Name = "ＭＳ ゴシック";
    font->SetSize(12);
    font->Style = 0;
    return font;
}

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

TDocumentModel::TDocumentModel()
{
    // The snapshot comes before the defaults take effect: without a printer there is no model.
    // The other defaults are the members' initial values; the two fonts are made here.
    ReadPrinterMetrics();
    font_ = NewBoxFont();
    optionFont_ = NewBoxFont();
}

TDocumentModel::~TDocumentModel() = default;

void TDocumentModel::Relayout()
{
    if (view_)
        view_->Relayout();
    else
        Paginate();
}

void TDocumentModel::Redraw()
{
    if (view_)
        view_->Redraw();
}

void TDocumentModel::ReadPrinterMetrics()
{
    metrics_ = ::ReadPrinterMetrics(Printer());
}

void TDocumentModel::StampDateTime()
{
    dateTime_ = QDateTime::currentDateTime();
    dateTimeStamp_ = CodePage::Ansi().FromUtf8(DateTimeText(dateTime_));
}

void TDocumentModel::SetDocument(const std::string& text, const CodePage& encoding)
{
    textCodePage_ = &encoding;
    text_ = text;
    ReadNotation();
    Relayout();
}

void TDocumentModel::ReadNotation()
{
    notation_ = aozora_ ? std::make_shared<const AozoraText>(text_, *textCodePage_) : nullptr;
    looksLikeAozora_ = notation_ ? notation_->LooksLikeAozora() : LooksLikeAozora(text_, *textCodePage_);
}

void TDocumentModel::SetFont(const TFont* value)
{
    if (!value || value == font_.get())
        return;
    font_->Assign(*value);
    Relayout();
}

TFont TDocumentModel::PrintedFont() const
{
    // The resolution is set before the font is assigned, so that assigning keeps the points.
    TFont font;
    font.PixelsPerInch = GetDeviceCaps(Printer().Handle(), LOGPIXELSY);
    font.Assign(*font_);
    return font;
}

void TDocumentModel::SetPrintOption(int value)
{
    if (!PrintOptionRange.Accepts(value) || value == printOption_)
        return;
    printOption_ = value;
    Redraw();
}

void TDocumentModel::SetOptionFont(const TFont* value)
{
    if (!value || value == optionFont_.get())
        return;
    optionFont_->Assign(*value);
    Redraw();
}

void TDocumentModel::SetFileName(const std::string& value, const CodePage& codePage)
{
    fileName_ = value;
    fileNameCode_ = &codePage;
    if (!defaultExt_) {
        Redraw();
        return;
    }
    const int tabSize = TabSizeForExtension(LowerCaseExtension(fileName_, *fileNameCode_));
    if (tabSize != tabSize_) {
        tabSize_ = tabSize;
        Relayout();
    } else {
        Redraw(); // the header shows the new name
    }
}

void TDocumentModel::SetTabSize(int value)
{
    if (defaultExt_ || !TabSizeRange.Accepts(value))
        return;
    tabSize_ = value;
    Relayout();
}

void TDocumentModel::SetDefaultExt(bool value)
{
    if (value == defaultExt_)
        return;
    defaultExt_ = value;
    if (defaultExt_)
        SetFileName(fileName_, *fileNameCode_);
}

void TDocumentModel::SetLineNumber(int value)
{
    if (!LineNumberRange.Accepts(value) || value == lineNumber_)
        return;
    lineNumber_ = value;
    Relayout();
}

// A margin closer to the paper's edge than the printer can print becomes the printer's minimum
// of the last snapshot; the pass runs even when that leaves the stored value as it was.
void TDocumentModel::SetMargin(TPercent& margin, TPercent value, TPercent minimum)
{
    if (value == margin)
        return;
    margin = value < minimum ? minimum : value;
    Relayout();
}

void TDocumentModel::SetPILeftMargin(TPercent value)
{
    SetMargin(margins_.Left, value, metrics_.MinLeftMargin);
}

void TDocumentModel::SetPITopMargin(TPercent value)
{
    SetMargin(margins_.Top, value, metrics_.MinTopMargin);
}

void TDocumentModel::SetPIRightMargin(TPercent value)
{
    SetMargin(margins_.Right, value, metrics_.MinRightMargin);
}

void TDocumentModel::SetPIBottomMargin(TPercent value)
{
    SetMargin(margins_.Bottom, value, metrics_.MinBottomMargin);
}

void TDocumentModel::SetPartition(int value)
{
    if (!PartitionRange.Accepts(value) || value == partition_)
        return;
    partition_ = value;
    Relayout();
}

void TDocumentModel::SetPartitionGap(int value)
{
    if (!PartitionGapRange.Accepts(value) || value == partitionGap_)
        return;
    partitionGap_ = value;
    Relayout();
}

void TDocumentModel::SetKinsoku(bool value)
{
    if (value == kinsoku_)
        return;
    kinsoku_ = value;
    Relayout();
}

void TDocumentModel::SetGrid(GridSize grid)
{
    const bool none = grid.Cells == 0 && grid.Lines == 0;
    const auto accepted = [](int side) { return side >= 1 && side <= MaxGridSide; };
    if ((!none && !(accepted(grid.Cells) && accepted(grid.Lines))) || grid == grid_)
        return;
    grid_ = grid;
    Relayout();
}

void TDocumentModel::SetGridLines(bool value)
{
    if (value == gridLines_)
        return;
    gridLines_ = value;
    Redraw();
}

void TDocumentModel::SetVertical(bool value)
{
    if (value == vertical_)
        return;
    vertical_ = value;
    Relayout();
}

void TDocumentModel::SetSideBySideDigits(int value)
{
    if (!SideBySideDigitsRange.Accepts(value) || value == sideBySideDigits_)
        return;
    sideBySideDigits_ = value;
    if (vertical_) // rows across have no digits side by side
        Relayout();
}

void TDocumentModel::SetFormFeed(bool value)
{
    if (value == formFeed_)
        return;
    formFeed_ = value;
    Relayout();
}

void TDocumentModel::SetTypeset(bool value)
{
    if (value == typeset_)
        return;
    typeset_ = value;
    Relayout();
}

void TDocumentModel::SetAozora(bool value)
{
    if (value == aozora_)
        return;
    aozora_ = value;
    ReadNotation();
    Relayout();
}

void TDocumentModel::SetLinePitch(int value)
{
    if ((value != 0 && !LinePitchRange.Accepts(value)) || value == linePitch_)
        return;
    linePitch_ = value;
    Relayout();
}

void TDocumentModel::SetTitle(const std::string& value)
{
    if (value == title_)
        return;
    title_ = value;
    Redraw();
}

void TDocumentModel::SetHeaderFormat(const std::string& value)
{
    if (value == headerFormat_)
        return;
    headerFormat_ = value;
    Redraw();
}

void TDocumentModel::SetFooterFormat(const std::string& value)
{
    if (value == footerFormat_)
        return;
    footerFormat_ = value;
    Redraw();
}

