#include "PrevBox/LayoutChoices.h"

#include "PrevBox/PrevBox.h"

namespace {

// The box's getter and setter of a plain property, as the table's functions.
template <auto Getter>
std::optional<int> Read(const TPreviewBox& box)
{
    return static_cast<int>((box.*Getter)());
}

template <auto Setter, class Value = int>
void Write(TPreviewBox& box, int value)
{
    (box.*Setter)(static_cast<Value>(value));
}

// The tab size the user chose; none while the file's extension decides.
std::optional<int> ChosenTabSize(const TPreviewBox& box)
{
    if (box.DefaultExt())
        return std::nullopt;
    return box.TabSize();
}

void ChooseTabSize(TPreviewBox& box, int value)
{
    box.SetDefaultExt(false); // the box ignores a tab size while the extension decides
    box.SetTabSize(value);
}

} // namespace

const std::array<LayoutChoice, LayoutChoiceCount>& LayoutChoices()
{
    // Range and start value; the box's getter and setter; label, option and its help, settings
    // key; whether the window's start takes the option.
    static const std::array<LayoutChoice, LayoutChoiceCount> choices = {{
        {-8, 8, 0, Read<&TPreviewBox::LineNumber>, Write<&TPreviewBox::SetLineNumber>, ": 行番号の桁", "line-numbers",
         "line-number digits, %1, negative for leading zeros", "layout/lineNumberDigits", false},
        {1, 256, 1, Read<&TPreviewBox::Partition>, Write<&TPreviewBox::SetPartition>, ": 段組印刷の段", "columns",
         "pages side by side on one sheet, %1", "layout/pagesPerSheet", false},
        {0, 100, 76, Read<&TPreviewBox::PITopMargin>, Write<&TPreviewBox::SetPITopMargin, TPercent>, ": 上余白", nullptr, nullptr,
         "layout/topMargin", false},
        {0, 100, 92, Read<&TPreviewBox::PIBottomMargin>, Write<&TPreviewBox::SetPIBottomMargin, TPercent>, ": 下余白", nullptr,
         nullptr, "layout/bottomMargin", false},
        {0, 100, 76, Read<&TPreviewBox::PILeftMargin>, Write<&TPreviewBox::SetPILeftMargin, TPercent>, ": 左余白", nullptr, nullptr,
         "layout/leftMargin", false},
        {0, 100, 76, Read<&TPreviewBox::PIRightMargin>, Write<&TPreviewBox::SetPIRightMargin, TPercent>, ": 右余白", nullptr,
         nullptr, "layout/rightMargin", false},
        {0, 32, std::nullopt, ChosenTabSize, ChooseTabSize, "タブ幅", "tab-size",
         "tab stops every N columns, %1; without it by the file's extension\n"
         "(2 for .pas, 4 for .c, .h, .cpp and .hpp, 8 for the others)",
         "layout/tabSize", true},
        // The window's font size is its font dialog's, saved with the font.
        {1, 200, 12, nullptr, nullptr, nullptr, "font-size", "body font size in points, %1", nullptr, false},
        {1, 1000, 1, nullptr, nullptr, nullptr, "copies", "copies, %1", nullptr, false},
        {1, 16, 4, Read<&TPreviewBox::Column>, Write<&TPreviewBox::SetColumn>, "列の数", nullptr, nullptr, "preview/columns", false},
        {1, 16, 2, Read<&TPreviewBox::Row>, Write<&TPreviewBox::SetRow>, "行の数", nullptr, nullptr, "preview/rows", false},
        {10, 100, 20, Read<&TPreviewBox::Ratio>, Write<&TPreviewBox::SetRatio>, nullptr, nullptr, nullptr, "preview/zoom", false},
        {0, MaxSideBySideDigits, DefaultSideBySideDigits, Read<&TPreviewBox::SideBySideDigits>,
         Write<&TPreviewBox::SetSideBySideDigits>, nullptr, "tcy",
         "in vertical writing, runs of up to N digits upright side by side\nin one cell (縦中横), %1; 0: all turned",
         "typesetting/tcy", true},
        {0, 1024, 32, Read<&TPreviewBox::PartitionGap>, Write<&TPreviewBox::SetPartitionGap>, nullptr, nullptr, nullptr, nullptr,
         false},
    }};
    return choices;
}

int ValueOrStart(const GivenLayoutChoices& given, LayoutChoiceIndex choice)
{
    return given[choice].value_or(LayoutChoices()[choice].Start.value_or(0));
}
