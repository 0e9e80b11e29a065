#include "PrevBox/LayoutChoices.h"

#include "PrevBox/PrevBox.h"

const std::array<LayoutChoice, LayoutChoiceCount>& LayoutChoices()
{
    // Range and start value; the box's getter and setter; label, option and its help, settings key.
    static const std::array<LayoutChoice, LayoutChoiceCount> choices = {{
        {-8, 8, 0, [](const TPreviewBox& box) { return box.LineNumber(); },
         [](TPreviewBox& box, int value) { box.SetLineNumber(value); }, ": 行番号の桁", "line-numbers",
         "line-number digits, %1, negative for leading zeros", "layout/lineNumberDigits"},
        {1, 256, 1, [](const TPreviewBox& box) { return box.Partition(); },
         [](TPreviewBox& box, int value) { box.SetPartition(value); }, ": 段組印刷の段", "columns",
         "pages side by side on one sheet, %1", "layout/pagesPerSheet"},
        {0, 100, 76, [](const TPreviewBox& box) { return static_cast<int>(box.PITopMargin()); },
         [](TPreviewBox& box, int value) { box.SetPITopMargin(static_cast<TPercent>(value)); }, ": 上余白", nullptr, nullptr,
         "layout/topMargin"},
        {0, 100, 92, [](const TPreviewBox& box) { return static_cast<int>(box.PIBottomMargin()); },
         [](TPreviewBox& box, int value) { box.SetPIBottomMargin(static_cast<TPercent>(value)); }, ": 下余白", nullptr, nullptr,
         "layout/bottomMargin"},
        {0, 100, 76, [](const TPreviewBox& box) { return static_cast<int>(box.PILeftMargin()); },
         [](TPreviewBox& box, int value) { box.SetPILeftMargin(static_cast<TPercent>(value)); }, ": 左余白", nullptr, nullptr,
         "layout/leftMargin"},
        {0, 100, 76, [](const TPreviewBox& box) { return static_cast<int>(box.PIRightMargin()); },
         [](TPreviewBox& box, int value) { box.SetPIRightMargin(static_cast<TPercent>(value)); }, ": 右余白", nullptr, nullptr,
         "layout/rightMargin"},
    }};
    return choices;
}

PerLayoutChoice<int> LayoutStartValues()
{
    PerLayoutChoice<int> values{};
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = LayoutChoices()[i].Start;
    return values;
}
