#include "platform/text/Font.h"

#include <gtest/gtest.h>

TEST(MulDiv, RoundsToNearestWithHalvesAwayFromZero)
{
    struct Case { int a, b, c, expected; };
    const Case cases[] = {
        {12, 600, 72, 100}, {12, 96, 72, 16}, {-16, 72, 96, -12}, {11, 96, 72, 15}, // 14.67
        {1, 3, 2, 2}, {-1, 3, 2, -2}, {5, 1, 0, -1}, {21685, 96, 2540, 820},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.a, c.b, c.c), c.expected) << c.a << "*" << c.b << "/" << c.c;
}

TEST(TFont, SizeAndHeightFollowTheFontsResolution)
{
    TFont font;
    font.PixelsPerInch = 96;
    font.SetSize(12);
    EXPECT_EQ(font.Height, -16);
    EXPECT_EQ(font.Size(), 12);
}

TEST(TFont, AssignAcrossResolutionsKeepsThePointSize)
{
    TFont screen;
    screen.PixelsPerInch = 96;
    screen.Name = "ＭＳ ゴシック";
    screen.Height = -16;
    screen.Style = fsBold;

    TFont printer;
    printer.PixelsPerInch = 600;
    printer.Assign(screen);
    EXPECT_EQ(printer.Height, -100); // 12 points at 600 dpi
    EXPECT_EQ(printer.PixelsPerInch, 600);
    EXPECT_EQ(printer.Name, "ＭＳ ゴシック");
    EXPECT_EQ(printer.Style, static_cast<unsigned>(fsBold));

    // The size in whole points is what crosses: -15 px at 96 dpi is 11 points, 92 px at 600.
    screen.Height = -15;
    printer.Assign(screen);
    EXPECT_EQ(printer.Height, -92);

    // Equal resolutions copy the pixel height as it is.
    TFont same;
    same.PixelsPerInch = 96;
    same.Assign(screen);
    EXPECT_EQ(same.Height, -15);
}
