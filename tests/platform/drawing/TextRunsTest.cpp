// Which recorded texts a device draws together.

#include "platform/drawing/Metafile.h"

#include <gtest/gtest.h>

TEST(TextRunEnd, ColoursShareARunOtherFontsAndSettingsEndIt)
{
    TFont red;
    red.Name = "IPAGothic";
    red.Color = 0xCC0000;
    TFont blue = red;
    blue.Color = 0x0000CC;
    TFont bold = red;
    bold.Style = fsBold;
    std::vector<MetafileOp> ops{TextOp{0, 0, "a", red},  TextOp{10, 0, "b", blue}, TextOp{20, 0, "c", red},
                                TextOp{30, 0, "d", bold}, TextOp{40, 0, "e", bold}, FillRectOp{},
                                TextOp{0, 10, "f", red}};
    // Shares its font with "f" before it, so the font is not what parts the two.
    ops.push_back(TextOp{0, 20, "g", red, &CodePage::Ansi(), TextSetting::Upright});
    // The result is the index one past the run: bold "d" at 3 stops it.
    EXPECT_EQ(TextRunEnd(ops, 0), 3u);
    // The fill at 5, not a text, ends the bold run.
    EXPECT_EQ(TextRunEnd(ops, 3), 5u);
    EXPECT_EQ(TextRunEnd(ops, 6), 7u);
    // The last run ends at the list's size.
    EXPECT_EQ(TextRunEnd(ops, 7), 8u);
}
