// The preview box's state after construction, and its notification operations.

#include "PrevBox/PrevBox.h"
#include "platform/Exception.h"
#include "support/FakePrinter.h"

#include <gtest/gtest.h>

namespace {

// Opens the protected notification operations to the test.
class OpenBox : public TPreviewBox {
public:
    using TPreviewBox::DoPreview;
    using TPreviewBox::DoPreviewed;
};

} // namespace

// Construction reads the printer once but runs no pass: the date and time stamp is empty and the
// tables are in their empty form.
TEST(PreviewBox, ConstructionTakesTheSnapshotAndStoresTheDefaults)
{
    ScopedFakePrinter printer;
    OpenBox box;
    EXPECT_EQ(printer.state->Opens, 1);
    EXPECT_EQ(box.Metrics().PaperWidth, 4960);
    EXPECT_EQ(box.PageCount(), 0);
    EXPECT_EQ(box.LineCount(), 0);
    EXPECT_EQ(box.PaperCount(), 0);
    EXPECT_EQ(box.ImageCount(), 0);
    EXPECT_EQ(box.PageSize(), 0);
    EXPECT_EQ(box.Column(), 2);
    EXPECT_EQ(box.Row(), 1);
    EXPECT_EQ(box.StartPage(), 1);
    EXPECT_EQ(box.Ratio(), 20);
    EXPECT_EQ(box.PrintOption(), 4);
    EXPECT_EQ(box.TabSize(), 8);
    EXPECT_TRUE(box.DefaultExt());
    EXPECT_EQ(box.LineNumber(), 0);
    EXPECT_EQ(box.Partition(), 1);
    EXPECT_EQ(box.PartitionGap(), 32);
    EXPECT_TRUE(box.Text().empty());
    EXPECT_TRUE(box.FileName().empty());
    EXPECT_TRUE(box.DateTimeStamp().empty());
    EXPECT_EQ(box.Pages().PageStarts(), (std::vector<int>{0, 0}));
    EXPECT_EQ(box.Pages().PageFirstLines(), (std::vector<int>{1, 1}));
    EXPECT_EQ(box.frameShadow(), QFrame::Sunken);

    for (TFont* font : {box.Font(), box.OptionFont()}) {
        EXPECT_EQ(font->Name, "ＭＳ ゴシック");
        EXPECT_EQ(font->Size(), 12);
        // 12 × 96 / 72 = 16; the minus sign marks a character height rather than a cell height.
        EXPECT_EQ(font->Height, -16); // 12 points at the screen's 96 dpi
        EXPECT_EQ(font->Style, 0u);
    }
    // Two separate objects, so changing one font leaves the other alone.
    EXPECT_NE(box.Font(), box.OptionFont());
}

// Margins count hundredths of an inch: 600 pixels at 600 dpi give a minimum of 100. The defaults
// of 76 and 92 are stored as they are, below that minimum, because construction does not compare
// them.
TEST(PreviewBox, MarginsStartBelowLargerMinimumsWithoutComparison)
{
    PrinterDeviceContext wide = WorkedExamplePrinter();
    wide.PhysicalOffsetX = wide.PhysicalOffsetY = 600; // one inch: minimum 100
    // Takes the offset off both sides, so the right and bottom minimums are an inch too.
    wide.HorzRes = wide.PhysicalWidth - 1200;
    wide.VertRes = wide.PhysicalHeight - 1200;
    ScopedFakePrinter printer(wide);
    TPreviewBox box;
    EXPECT_EQ(box.Metrics().MinLeftMargin, 100);
    EXPECT_EQ(box.PILeftMargin(), 76);
    EXPECT_EQ(box.PITopMargin(), 76);
    EXPECT_EQ(box.PIRightMargin(), 76);
    EXPECT_EQ(box.PIBottomMargin(), 92);
}

// The constructor throws after the box was given its owner, so the last check confirms that no
// half-made child stays behind.
TEST(PreviewBox, WithoutADefaultPrinterNoBoxIsMade)
{
    ScopedFakePrinter printer;
    printer.state->HasDefault = false;
    QWidget owner;
    try {
        TPreviewBox box(&owner);
        FAIL() << "a box was made without a printer";
    } catch (const Exception& error) {
        EXPECT_EQ(error.Message(), "デフォルト プリンタが存在しません");
    }
    EXPECT_TRUE(owner.findChildren<TPreviewBox*>().isEmpty());
}

TEST(PreviewBox, NotificationsCallTheHandlersWithTheBoxAsSender)
{
    ScopedFakePrinter printer;
    OpenBox box;
    box.DoPreview(); // no handler: nothing happens
    box.DoPreviewed();

    std::vector<std::pair<std::string, QObject*>> calls;
    box.OnPreview = [&](QObject* sender) { calls.emplace_back("OnPreview", sender); };
    box.OnPreviewed = [&](QObject* sender) { calls.emplace_back("OnPreviewed", sender); };
    box.DoPreview();
    box.DoPreviewed();
    ASSERT_EQ(calls.size(), 2u);
    // The cast gives the expected pair the same pointer type as the recorded one; the index also
    // checks that the calls came in order.
    EXPECT_EQ(calls[0], std::make_pair(std::string("OnPreview"), static_cast<QObject*>(&box)));
    EXPECT_EQ(calls[1], std::make_pair(std::string("OnPreviewed"), static_cast<QObject*>(&box)));
}

// A printer chosen with the look just taken at it (the window's choice, read under a time limit)
// is not read again by the pass that follows; the pass after that reads it again.
TEST(PreviewBox, APrinterChosenWithItsLookIsNotReadTwice)
{
    ScopedFakePrinter printer;
    OpenBox box;
    // The look says 5000 while the fake printer itself still says 4960, so the paper width tells
    // which of the two a pass used.
    PrinterDeviceContext looked = WorkedExamplePrinter();
    looked.PhysicalWidth = 5000;
    Printer().Choose({"Other", {}}, looked);
    // Counted after the choice, so only opens made by the passes below matter.
    const int opens = printer.state->Opens;
    box.Paginate();
    EXPECT_EQ(printer.state->Opens, opens);
    EXPECT_EQ(box.Metrics().PaperWidth, 5000);
    box.Paginate();
    EXPECT_EQ(printer.state->Opens, opens + 1);
    EXPECT_EQ(box.Metrics().PaperWidth, 4960);
    // Clears the choice, which is held outside the box and would otherwise reach later tests.
    Printer().Choose({});
}

// A held look serves every pass until the hold ends, but a printer chosen meanwhile is read.
TEST(PreviewBox, AHeldLookServesEveryPassButANewChoiceIsRead)
{
    ScopedFakePrinter printer;
    OpenBox box;
    // The one open so far was the box's construction; while the hold lasts, neither Paginate nor
    // the pass run by SetPartition adds another.
    Printer().HoldLook(true);
    box.Paginate();
    box.SetPartition(2);
    EXPECT_EQ(printer.state->Opens, 1);

    printer.state->Context.PhysicalWidth = 5000;
    Printer().Choose({"Other", {}});
    box.Paginate();
    // Two passes but one more open: the first reads the newly chosen printer, and the hold then
    // keeps that look for the second.
    box.Paginate();
    EXPECT_EQ(printer.state->Opens, 2);
    EXPECT_EQ(printer.state->LastChoice.Destination, "Other");
    EXPECT_EQ(box.Metrics().PaperWidth, 5000);

    // With the hold ended, the next pass reads the printer again although the choice has not
    // changed.
    Printer().HoldLook(false);
    box.Paginate();
    EXPECT_EQ(printer.state->Opens, 3);
    Printer().Choose({});
}
