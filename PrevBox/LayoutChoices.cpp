#include "PrevBox/LayoutChoices.h"

#include "PrevBox/PrevBox.h"
#include "PrevBox/document/ChoiceRanges.h"

namespace {

// A plain property's getter and setter, as the table's functions.
template <auto Getter, class Owner>
std::optional<int> Read(const Owner& owner)
{
    return static_cast<int>((owner.*Getter)());
}

template <auto Setter, class Owner, class Value = int>
void Write(Owner& owner, int value)
{
    (owner.*Setter)(static_cast<Value>(value));
}

// The document's margins.
template <TPercent Margins::*Side>
std::optional<int> ReadMargin(const TDocumentModel& document)
{
    return document.PageMargins().*Side;
}

// The tab size the user chose; none while the file's extension decides.
std::optional<int> ChosenTabSize(const TDocumentModel& document)
{
    if (document.DefaultExt())
        return std::nullopt;
    return document.TabSize();
}

void ChooseTabSize(TDocumentModel& document, int value)
{
    document.SetDefaultExt(false); // the document ignores a tab size while the extension decides
    document.SetTabSize(value);
}

// The line pitch the user chose; none while the mode decides.
std::optional<int> ChosenLinePitch(const TDocumentModel& document)
{
    if (document.LinePitch() == 0)
        return std::nullopt;
    return document.LinePitch();
}

using Document = TDocumentModel;
using Box = TPreviewBox;

} // namespace

const std::array<LayoutChoice, LayoutChoiceCount>& LayoutChoices()
{
    // Range and start value; the document's getter and setter, or the box's; label, option and
    // its help, settings key; whether the window's start takes the option.
    static const std::array<LayoutChoice, LayoutChoiceCount> choices = {{
        {LineNumberRange.Minimum, LineNumberRange.Maximum, 0, Read<&Document::LineNumber>, Write<&Document::SetLineNumber>, nullptr,
         nullptr, ": 行番号の桁", "line-numbers", "line-number digits, %1, negative for leading zeros", "layout/lineNumberDigits",
         false},
        {PartitionRange.Minimum, PartitionRange.Maximum, 1, Read<&Document::Partition>, Write<&Document::SetPartition>, nullptr,
         nullptr, ": 段組印刷の段", "columns", "pages side by side on one sheet, %1", "layout/pagesPerSheet", false},
        {MarginRange.Minimum, MarginRange.Maximum, 76, ReadMargin<&Margins::Top>, Write<&Document::SetPITopMargin, Document, TPercent>,
         nullptr, nullptr, ": 上余白", nullptr, nullptr, "layout/topMargin", false},
        {MarginRange.Minimum, MarginRange.Maximum, 92, ReadMargin<&Margins::Bottom>,
         Write<&Document::SetPIBottomMargin, Document, TPercent>, nullptr, nullptr, ": 下余白", nullptr, nullptr, "layout/bottomMargin",
         false},
        {MarginRange.Minimum, MarginRange.Maximum, 76, ReadMargin<&Margins::Left>, Write<&Document::SetPILeftMargin, Document, TPercent>,
         nullptr, nullptr, ": 左余白", nullptr, nullptr, "layout/leftMargin", false},
        {MarginRange.Minimum, MarginRange.Maximum, 76, ReadMargin<&Margins::Right>,
         Write<&Document::SetPIRightMargin, Document, TPercent>, nullptr, nullptr, ": 右余白", nullptr, nullptr, "layout/rightMargin",
         false},
        {TabSizeRange.Minimum, TabSizeRange.Maximum, std::nullopt, ChosenTabSize, ChooseTabSize, nullptr, nullptr, "タブ幅",
         "tab-size",
         "tab stops every N columns, %1; without it by the file's extension\n"
         "(2 for .pas, 4 for .c, .h, .cpp and .hpp, 8 for the others)",
         "layout/tabSize", true},
        // The window's font size is its font dialog's, saved with the font.
        {1, 200, 12, nullptr, nullptr, nullptr, nullptr, nullptr, "font-size", "body font size in points, %1", nullptr, false},
        {CopiesRange.Minimum, CopiesRange.Maximum, 1, nullptr, nullptr, nullptr, nullptr, nullptr, "copies", "copies, %1", nullptr,
         false},
        {1, 16, 4, nullptr, nullptr, Read<&Box::Column>, Write<&Box::SetColumn>, "列の数", nullptr, nullptr, "preview/columns", false},
        {1, 16, 2, nullptr, nullptr, Read<&Box::Row>, Write<&Box::SetRow>, "行の数", nullptr, nullptr, "preview/rows", false},
        {10, 100, 20, nullptr, nullptr, Read<&Box::Ratio>, Write<&Box::SetRatio>, nullptr, nullptr, nullptr, "preview/zoom", false},
        {SideBySideDigitsRange.Minimum, SideBySideDigitsRange.Maximum, DefaultSideBySideDigits, Read<&Document::SideBySideDigits>,
         Write<&Document::SetSideBySideDigits>, nullptr, nullptr, nullptr, "tcy",
         "in vertical writing, runs of up to N digits upright side by side\nin one cell (縦中横), %1; 0: all turned",
         "typesetting/tcy", true},
        {PartitionGapRange.Minimum, PartitionGapRange.Maximum, 32, Read<&Document::PartitionGap>, Write<&Document::SetPartitionGap>,
         nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, false},
        {LinePitchRange.Minimum, LinePitchRange.Maximum, std::nullopt, ChosenLinePitch, Write<&Document::SetLinePitch>, nullptr, nullptr,
         nullptr, "line-pitch",
         "lines N times the font size apart, %1; without it the row height\n(1.75 with --typeset)",
         "layout/linePitch", true, 100},
    }};
    return choices;
}

int ValueOrStart(const GivenLayoutChoices& given, LayoutChoiceIndex choice)
{
    return given[choice].value_or(LayoutChoices()[choice].Start.value_or(0));
}

std::optional<int> LayoutChoice::Get(const TPreviewBox& box) const
{
    if (OfDocument)
        return OfDocument(box.Document());
    if (OfBox)
        return OfBox(box);
    return std::nullopt;
}

void LayoutChoice::Set(TPreviewBox& box, int value) const
{
    if (ToDocument)
        ToDocument(box.Document(), value);
    else if (ToBox)
        ToBox(box, value);
}

void LayoutChoice::Set(TDocumentModel& document, int value) const
{
    if (ToDocument)
        ToDocument(document, value);
}
