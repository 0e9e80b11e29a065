// The printer snapshot and the sizes derived from it, on the worked example's printer and on the
// real test queues.

#include "PrevBox/PrevBox.h"
#include "PrevBox/geometry/PrinterMetrics.h"
#include "platform/Exception.h"
#include "platform/printer/Printer.h"
#include "support/Cups.h"
#include "support/FakePrinter.h"

#include <gtest/gtest.h>

// Checks how the printer's device figures become the snapshot from MetricsOf(), and how margins,
// column widths and preview image sizes are then computed from it. The early tests call the free
// functions on hand-made device contexts, so each expected number can be worked out from pixels
// and dpi. The later ones go through TPreviewBox, first on a fake printer and then on CUPS queues,
// where ReadPrinterMetrics() has to run after the default queue changes. Margins are in hundredths
// of an inch, and borders and paper sizes in device pixels.
TEST(MinMargin, RoundsTheBorderUpToHundredthsOfAnInch)
{
    // Rounding down would put the margin inside the border: 100 px at 600 dpi is 16.67 hundredths,
    // so 17, and 61 px is 10.17, so 11. An exact 60 px stays 10.
    struct Case { int border, dpi, expected; };
    const Case cases[] = {
        {100, 600, 17}, {60, 600, 10}, {0, 600, 0}, {61, 600, 11}, {1, 600, 1}, {75, 300, 25},
        {1536, 600, 255}, {6000, 600, 255}, // 2.56 inches and more do not fit the byte
    };
    for (const Case& c : cases)
        EXPECT_EQ(MinMargin(c.border, c.dpi), c.expected) << c.border << " px at " << c.dpi;
}

TEST(PrinterMetrics, WorkedExampleSnapshot)
{
    const PrinterMetrics m = MetricsOf(WorkedExamplePrinter());
    // The right border is what is left of the paper after the left offset and the printable width:
    // 4960 - 100 - 4760 = 100.
    EXPECT_EQ(m.UnprintableRight, 100);
    EXPECT_EQ(m.UnprintableBottom, 100);
    EXPECT_EQ(m.MinLeftMargin, 17);
    EXPECT_EQ(m.MinBottomMargin, 17);
    EXPECT_EQ(m.ScalePercent, 100);
    EXPECT_NEAR(m.PaperWidthMm, 209.973333, 1e-6);     // 4960 / 600 inch
    EXPECT_NEAR(m.PrintableHeightMm, 288.459333, 1e-6); // 6814 / 600 inch
}

TEST(PrinterMetrics, DriverScaleAppliesToTheMillimetresOnly)
{
    PrinterDeviceContext dc = WorkedExamplePrinter();
    dc.DevMode.dmScale = 50; // ignored: DM_SCALE not set
    EXPECT_EQ(MetricsOf(dc).ScalePercent, 100);

    // The same dmScale of 50 now counts because its field bit is set. Lengths in millimetres halve
    // (209.973333 to 104.986667), while pixel sizes and minimum margins keep their values.
    dc.DevMode.dmFields = DM_SCALE;
    const PrinterMetrics m = MetricsOf(dc);
    EXPECT_EQ(m.ScalePercent, 50);
    EXPECT_NEAR(m.PaperWidthMm, 104.986667, 1e-6);
    EXPECT_NEAR(m.PaperHeightMm, 148.463, 1e-6);
    EXPECT_NEAR(m.PrintableWidthMm, 100.753333, 1e-6);
    EXPECT_NEAR(m.PrintableHeightMm, 144.229667, 1e-6);
    EXPECT_EQ(m.PaperWidth, 4960);
    EXPECT_EQ(m.MinLeftMargin, 17);
}

TEST(PrinterMetrics, EachAxisUsesItsOwnResolution)
{
    // With different resolutions across and down, a mix-up of the axes changes the numbers: 45 px
    // is 0.15 inch at 300 dpi but only 0.075 inch at 600.
    const PrinterMetrics m = MetricsOf(Printer600x300());
    EXPECT_EQ(m.LogPixelsX, 600);
    EXPECT_EQ(m.LogPixelsY, 300);
    EXPECT_EQ(m.UnprintableRight, 100);
    EXPECT_EQ(m.UnprintableBottom, 45);
    // 1/6, 1/5, 1/6 and 0.15 inch, rounded up to hundredths.
    EXPECT_EQ(m.MinLeftMargin, 17);
    EXPECT_EQ(m.MinTopMargin, 20);
    EXPECT_EQ(m.MinRightMargin, 17);
    EXPECT_EQ(m.MinBottomMargin, 15);
    EXPECT_NEAR(m.PaperWidthMm, 209.973333, 1e-6);   // 4960 / 600 inch
    EXPECT_NEAR(m.PaperHeightMm, 296.926, 1e-6);     // 3507 / 300 inch
    EXPECT_NEAR(m.PrintableWidthMm, 201.506667, 1e-6);
    EXPECT_NEAR(m.PrintableHeightMm, 288.036, 1e-6);

    // The order is left, top, right, bottom. 76 hundredths give 456 px at 600 dpi but 228 px at
    // 300, and the bottom 92 give 276 px.
    const Margins margins{76, 76, 76, 92};
    EXPECT_EQ(LeftMarginPx(m, margins), 456);
    EXPECT_EQ(TopMarginPx(m, margins), 228);
    EXPECT_EQ(RightMarginPx(m, margins), 456);
    EXPECT_EQ(BottomMarginPx(m, margins), 276);
    // One column gets the paper less both side margins: 4960 - 456 - 456 = 4048. The height is
    // 3507 - 228 - 276 = 3003.
    EXPECT_EQ(PartitionWidth(m, margins, 1, 32), 4048);
    EXPECT_EQ(PartitionHeight(m, margins), 3003);
    // (4960 + 150) × 96 / 600 = 817.6 and (3507 + 150) × 96 / 300 = 1170.24, then the ratio.
    EXPECT_EQ(ImageWidth(m, 96, 100), 817);
    EXPECT_EQ(ImageHeight(m, 96, 100), 1170);
    EXPECT_EQ(ImageWidth(m, 96, 20), 163);
    EXPECT_EQ(ImageHeight(m, 96, 20), 234);
}

TEST(PrinterMetrics, APrinterWithoutAResolutionIsAnErrorNotACrash)
{
    PrinterDeviceContext dc = WorkedExamplePrinter();
    // LogPixelsX stays 600, so a zero on one axis alone must be enough to raise the Exception.
    dc.LogPixelsY = 0;
    EXPECT_THROW(MetricsOf(dc), Exception);
}

TEST(PrinterMetrics, BorderlessPrinterHasNoMinimums)
{
    PrinterDeviceContext dc = WorkedExamplePrinter();
    dc.HorzRes = dc.PhysicalWidth;
    dc.VertRes = dc.PhysicalHeight;
    // The offsets must go to zero along with the larger printable area; an offset left at 100
    // would make the right border 4960 - 100 - 4960 = -100.
    dc.PhysicalOffsetX = dc.PhysicalOffsetY = 0;
    const PrinterMetrics m = MetricsOf(dc);
    EXPECT_EQ(m.MinLeftMargin + m.MinTopMargin + m.MinRightMargin + m.MinBottomMargin, 0);
}

TEST(PageGeometry, WorkedExampleColumnAndImageSizes)
{
    const PrinterMetrics m = MetricsOf(WorkedExamplePrinter());
    const Margins margins{76, 76, 76, 92};
    EXPECT_EQ(LeftMarginPx(m, margins), 456);
    EXPECT_EQ(BottomMarginPx(m, margins), 552);
    // Two columns share the width after one gap is taken out: (4048 - 32) / 2 = 2008.
    EXPECT_EQ(PartitionWidth(m, margins, 2, 32), 2008);
    EXPECT_EQ(PartitionWidth(m, margins, 1, 32), 4048);
    EXPECT_EQ(PartitionWidth(m, margins, 1, 1024), 4048); // one column: no gap
    EXPECT_EQ(PartitionHeight(m, margins), 7014 - 456 - 552);
    EXPECT_EQ(ImageWidth(m, 96, 20), 163);
    // (7014 + 150) × 96 / 600 = 1146.24, and 20 percent of that is 229.2, cut to 229.
    EXPECT_EQ(ImageHeight(m, 96, 20), 229);
    EXPECT_EQ(ImageWidth(m, 96, 100), 817);
    EXPECT_EQ(ImageHeight(m, 96, 100), 1146);
}

TEST(PageGeometry, ColumnsMayComeOutEmptyOrNegative)
{
    const PrinterMetrics m = MetricsOf(WorkedExamplePrinter());
    // The side margins leave 3760 px, but 255 gaps of 1024 px need 261120. The result is negative
    // and not clamped to zero, so callers must be ready for it.
    EXPECT_LT(PartitionWidth(m, Margins{100, 76, 100, 92}, 256, 1024), 0);
}

TEST(PreviewBoxGeometry, TwoBoxesHoldTheirOwnSnapshotsAndScreenCaches)
{
    ScopedFakePrinter printer;
    TPreviewBox first;
    EXPECT_EQ(first.ScreenDpiX(), -1);
    // Asking for the image width is what fills the horizontal screen resolution; until then it
    // holds -1. The 163 matches a ratio of 20 percent.
    EXPECT_EQ(first.ImageWidth(), 163);
    EXPECT_EQ(first.ScreenDpiX(), 96);
    EXPECT_EQ(first.ScreenDpiY(), -1); // each axis is read at its own first use

    // Changing the device after the first box has its snapshot shows that the box keeps 600 dpi
    // and its column width of 4048.
    printer.state->Context.LogPixelsX = printer.state->Context.LogPixelsY = 300;
    TPreviewBox second;
    EXPECT_EQ(second.Metrics().LogPixelsX, 300);
    EXPECT_EQ(first.Metrics().LogPixelsX, 600);
    EXPECT_EQ(second.ScreenDpiX(), -1);
    EXPECT_EQ(first.PartitionWidth(), 4048);
}

// The snapshot of the private CUPS server's default queue.
class PreviewBoxGeometryOfTheTestQueue : public CupsServerTest {};

TEST_F(PreviewBoxGeometryOfTheTestQueue, SnapshotFromTheRealTestQueue)
{
    TPreviewBox box;
    const PrinterMetrics& m = box.Metrics();
    EXPECT_EQ(m.LogPixelsX, 600);
    // A4 is 595 points wide, and 595 × 600 / 72 = 4958.33 is cut to 4958, two pixels less than the
    // worked example's paper.
    EXPECT_EQ(m.PaperWidth, 4958);
    EXPECT_EQ(m.UnprintableLeft, 100);
    EXPECT_EQ(m.UnprintableRight, 100);
    EXPECT_EQ(m.UnprintableBottom, 100);
    EXPECT_EQ(m.MinLeftMargin, 17);
    EXPECT_EQ(box.PartitionWidth(), 4958 - 2 * 456);
    {
        ScopedDefaultQueue scaled("KVScale50");
        // The box already holds a snapshot of the earlier queue, so it has to be read again before
        // the new scale shows.
        box.ReadPrinterMetrics();
        EXPECT_EQ(box.Metrics().ScalePercent, 50);
        EXPECT_NEAR(box.Metrics().PaperWidthMm, 104.944333, 1e-6); // 4958 / 600 inch, halved
    }
    {
        // A4 at 600 x 300 dpi: 595 x 842 points, 12-point borders.
        ScopedDefaultQueue uneven("KV600x300");
        box.ReadPrinterMetrics();
        EXPECT_EQ(box.Metrics().LogPixelsY, 300);
        EXPECT_EQ(box.Metrics().PaperWidth, 4958);
        EXPECT_EQ(box.Metrics().PaperHeight, 3508);
        // 12 points are 50 px at 300 dpi, or 16.67 hundredths of an inch, hence the minimum of 17
        // below.
        EXPECT_EQ(box.Metrics().UnprintableTop, 50);
        EXPECT_EQ(box.Metrics().UnprintableBottom, 50);
        EXPECT_EQ(box.Metrics().MinTopMargin, 17);
        EXPECT_EQ(box.Metrics().MinBottomMargin, 17);
        EXPECT_EQ(box.PartitionHeight(), 3508 - 228 - 276);
    }
    {
        ScopedDefaultQueue letter("KV300");
        box.ReadPrinterMetrics();
        // 8.5 inches at 300 dpi. The minimum of 50 at the top is half an inch, twice the 25 on the
        // left, so the two sides cannot be confused.
        EXPECT_EQ(box.Metrics().PaperWidth, 2550);
        EXPECT_EQ(box.Metrics().MinTopMargin, 50);
        EXPECT_EQ(box.Metrics().MinLeftMargin, 25);
    }
}
