// The published properties: accepted values, the equal-value rule and its exceptions, and which
// pass each accepted change runs (counted as pairs of OnPreview and OnPreviewed).

#include "support/BoxFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

class Properties : public ::testing::Test, protected FixedPitchBoxTest {
protected:
    // Runs the assignment and returns the number of passes it made (each a complete pair).
    int Passes(const std::function<void()>& assign)
    {
        PassLog log;
        log.Attach(box);
        assign();
        box.OnPreview = nullptr;
        box.OnPreviewed = nullptr;
        EXPECT_EQ(log.Previews, log.Previeweds);
        return log.Previews;
    }
    // Runs the assignment and tells whether it laid the text out again (a new layout takes a new
    // printer snapshot) rather than only rebuilding the pictures.
    bool LaysOut(const std::function<void()>& assign)
    {
        const int layoutsBefore = printer.state->Opens;
        assign();
        return printer.state->Opens > layoutsBefore;
    }

    WatchedBox box;
};

} // namespace

TEST_F(Properties, LimitsAndEqualValues)
{
    box.SetText(NumberedLines(5 * RowsPerPage)); // five pages
    struct Case {
        const char* name;
        std::function<void()> assign;
        int passes;
    };
    const Case cases[] = {
        {"Column 0", [&] { box.SetColumn(0); }, 0},
        {"Column 17", [&] { box.SetColumn(17); }, 0},
        {"Column same", [&] { box.SetColumn(box.Column()); }, 0},
        {"Column 16", [&] { box.SetColumn(16); }, 1},
        {"Row 0", [&] { box.SetRow(0); }, 0},
        {"Row 17", [&] { box.SetRow(17); }, 0},
        {"Row 16", [&] { box.SetRow(16); }, 1},
        {"Ratio 9", [&] { box.SetRatio(9); }, 0},
        {"Ratio 101", [&] { box.SetRatio(101); }, 0},
        {"Ratio 10", [&] { box.SetRatio(10); }, 1},
        {"Ratio 100", [&] { box.SetRatio(100); }, 1},
        {"PrintOption 8", [&] { box.SetPrintOption(8); }, 0},
        {"PrintOption -1", [&] { box.SetPrintOption(-1); }, 0},
        {"PrintOption 0", [&] { box.SetPrintOption(0); }, 1},
        {"LineNumber 9", [&] { box.SetLineNumber(9); }, 0},
        {"LineNumber -9", [&] { box.SetLineNumber(-9); }, 0},
        {"LineNumber -8", [&] { box.SetLineNumber(-8); }, 1},
        {"LineNumber same", [&] { box.SetLineNumber(-8); }, 0},
        {"Partition 0", [&] { box.SetPartition(0); }, 0},
        {"Partition 257", [&] { box.SetPartition(257); }, 0},
        {"Partition 256", [&] { box.SetPartition(256); }, 1},
        {"Partition 1", [&] { box.SetPartition(1); }, 1},
        {"PartitionGap -1", [&] { box.SetPartitionGap(-1); }, 0},
        {"PartitionGap 1025", [&] { box.SetPartitionGap(1025); }, 0},
        {"PartitionGap 0", [&] { box.SetPartitionGap(0); }, 1},
        {"PartitionGap 1024", [&] { box.SetPartitionGap(1024); }, 1},
        {"StartPage 6 of 5", [&] { box.SetStartPage(6); }, 0},
        {"StartPage 0", [&] { box.SetStartPage(0); }, 0},
        {"StartPage 5", [&] { box.SetStartPage(5); }, 1},
        {"Text same", [&] { box.SetText(box.Text()); }, 1},
        {"TabSize while DefaultExt", [&] { box.SetTabSize(4); }, 0},
        {"Font none", [&] { box.SetFont(nullptr); }, 0},
        {"Font own", [&] { box.SetFont(box.Font()); }, 0},
        {"Font equal copy", [&] { const TFont copy = *box.Font(); box.SetFont(&copy); }, 1},
        {"OptionFont own", [&] { box.SetOptionFont(box.OptionFont()); }, 0},
        {"OptionFont the body font", [&] { box.SetOptionFont(box.Font()); }, 1},
        {"DefaultExt same", [&] { box.SetDefaultExt(true); }, 0},
        {"DefaultExt off", [&] { box.SetDefaultExt(false); }, 0},
        {"TabSize 33", [&] { box.SetTabSize(33); }, 0},
        {"TabSize -1", [&] { box.SetTabSize(-1); }, 0},
        {"TabSize 0", [&] { box.SetTabSize(0); }, 1},
        {"TabSize same", [&] { box.SetTabSize(0); }, 1},
        {"TabSize 32", [&] { box.SetTabSize(32); }, 1},
        {"FileName same", [&] { box.SetFileName(box.FileName()); }, 1},
        {"Clear", [&] { box.Clear(); }, 2},
        {"StartPage while empty", [&] { box.SetStartPage(1); }, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Passes(c.assign), c.passes) << c.name;
    EXPECT_EQ(box.Column(), 16);
    EXPECT_EQ(box.Row(), 16);
    EXPECT_EQ(box.Ratio(), 100);
    EXPECT_EQ(box.LineNumber(), -8);
    EXPECT_EQ(box.PartitionGap(), 1024);
    EXPECT_EQ(box.TabSize(), 32);
    EXPECT_EQ(box.PageCount(), 0);
}

TEST_F(Properties, LayoutOrPicturesOnly)
{
    box.SetText(NumberedLines(3 * RowsPerPage));
    EXPECT_TRUE(LaysOut([&] { box.SetLineNumber(2); }));
    EXPECT_TRUE(LaysOut([&] { box.SetPartition(2); }));
    EXPECT_TRUE(LaysOut([&] { box.SetPILeftMargin(50); }));
    EXPECT_FALSE(LaysOut([&] { box.SetColumn(3); }));
    EXPECT_FALSE(LaysOut([&] { box.SetRatio(30); }));
    EXPECT_FALSE(LaysOut([&] { box.SetPrintOption(3); }));
    EXPECT_FALSE(LaysOut([&] { box.SetFileName("x.txt"); }));
    EXPECT_TRUE(LaysOut([&] { box.SetFileName("x.c"); }));
}

TEST_F(Properties, TheExtensionChoosesTheTabSize)
{
    struct Case {
        std::string name;
        int tabSize;
        bool laysOut;
    };
    const Case cases[] = {
        {"A.PAS", 2, true},
        {"b.Cpp", 4, true},
        {"x.h", 4, false},
        {CodePage::Ansi().FromUtf8("紙情報"), 8, true},
        {"c:\\old.files\\readme", 8, false},
        {"/home/user/my.project/Makefile", 8, false},
        {"/home/user/src/main.hpp", 4, true},
        {"/home/user/src/main.C", 4, false},
        {"unit.pas.bak", 8, true},
        {"/home/利用者/紙情報.c", 4, true}, // UTF-8, as the file system has it
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LaysOut([&] { box.SetFileName(c.name); }), c.laysOut) << c.name;
        EXPECT_EQ(box.TabSize(), c.tabSize) << c.name;
        EXPECT_EQ(box.FileName(), c.name);
    }
}

TEST_F(Properties, SwitchingDefaultExtOnAppliesTheExtensionAtOnce)
{
    box.SetFileName("unit.pas");
    box.SetDefaultExt(false);
    box.SetTabSize(5);
    EXPECT_EQ(Passes([&] { box.SetDefaultExt(true); }), 1);
    EXPECT_EQ(box.TabSize(), 2);
    EXPECT_EQ(Passes([&] { box.SetDefaultExt(false); }), 0);
    EXPECT_EQ(box.TabSize(), 2);
    EXPECT_EQ(Passes([&] { box.SetFileName("other.c"); }), 1); // the name only: tab size stays
    EXPECT_EQ(box.TabSize(), 2);
}

TEST_F(Properties, ClearLeavesAnEmptyDocumentWithTheDefaultTabSize)
{
    box.SetFileName("a.pas");
    box.SetDocument(NumberedLines(3), CodePage::Utf8());
    ASSERT_EQ(box.TabSize(), 2);
    EXPECT_EQ(Passes([&] { box.Clear(); }), 2);
    EXPECT_EQ(box.PageCount(), 0);
    EXPECT_TRUE(box.Images().empty());
    EXPECT_TRUE(box.FileName().empty());
    EXPECT_EQ(box.TabSize(), 8);
    EXPECT_EQ(&box.TextCodePage(), &CodePage::Ansi()); // a text set after it is Windows-31j again
}

TEST_F(Properties, AChangeOfLayoutBringsTheGridBackToPageOne)
{
    box.SetText(NumberedLines(9 * RowsPerPage));
    box.SetStartPage(5);
    ASSERT_EQ(box.StartPage(), 5);
    box.SetLineNumber(4);
    EXPECT_EQ(box.StartPage(), 1);
}

TEST(MarginProperties, MinimumOfTheLastSnapshot)
{
    PrinterDeviceContext device = WorkedExamplePrinter(); // minimums 17 on every side
    ScopedFakePrinter printer(device);
    ScopedFixedPitch pitch(1, 400);
    TPreviewBox box;
    int passes = 0;
    box.OnPreviewed = [&](QObject*) { ++passes; };

    box.SetPILeftMargin(10); // below the minimum: the minimum, and a pass
    EXPECT_EQ(box.PILeftMargin(), 17);
    EXPECT_EQ(passes, 1);
    box.SetPILeftMargin(5); // still below: the stored value stays, the pass runs anyway
    EXPECT_EQ(box.PILeftMargin(), 17);
    EXPECT_EQ(passes, 2);
    box.SetPILeftMargin(17); // the value it holds: nothing
    EXPECT_EQ(passes, 2);
    box.SetPIRightMargin(200); // no upper bound in the setter
    EXPECT_EQ(box.PIRightMargin(), 200);
    box.SetPITopMargin(17);
    box.SetPIBottomMargin(16);
    EXPECT_EQ(box.PITopMargin(), 17);
    EXPECT_EQ(box.PIBottomMargin(), 17);

    // A holder of a value below the current minimum: writing that same value does nothing.
    printer.state->Context.PhysicalOffsetX = 300; // minimum 50 from the next snapshot on
    box.SetText("x");
    EXPECT_EQ(box.Metrics().MinLeftMargin, 50);
    EXPECT_EQ(box.PILeftMargin(), 17); // margins are not raised after the fact
    const int before = passes;
    box.SetPILeftMargin(17);
    EXPECT_EQ(passes, before);
    box.SetPILeftMargin(30);
    EXPECT_EQ(box.PILeftMargin(), 50);
}

TEST(MarginProperties, BorderlessPrinterAcceptsEveryMargin)
{
    PrinterDeviceContext device = WorkedExamplePrinter();
    device.PhysicalOffsetX = device.PhysicalOffsetY = 0;
    device.HorzRes = device.PhysicalWidth;
    device.VertRes = device.PhysicalHeight;
    ScopedFakePrinter printer(device);
    ScopedFixedPitch pitch(1, 400);
    TPreviewBox box;
    box.SetPILeftMargin(0);
    box.SetPIBottomMargin(1);
    EXPECT_EQ(box.PILeftMargin(), 0);
    EXPECT_EQ(box.PIBottomMargin(), 1);
}

// Every published property is reached by name through Qt's property system, with the setter's
// own rules: a writable one reads back what was written (or what the rule made of it), a
// read-only one cannot be written, and no name ends up as a dynamic property.
TEST_F(Properties, EveryPublishedPropertyByName)
{
    TFont mincho = *box.Font();
    mincho.Name = "IPAMincho";
    TFont small = *box.OptionFont();
    small.SetSize(9);
    struct Case {
        const char* name;
        QVariant written;
        QVariant read;
    };
    const Case writable[] = {
        {"Text", QVariant::fromValue(std::string("a\r\nb\r\n")), QVariant::fromValue(std::string("a\r\nb\r\n"))},
        {"Column", 3, 3},
        {"Row", 2, 2},
        {"StartPage", 1, 1},
        {"Ratio", 30, 30},
        {"PrintOption", 5, 5},
        {"DefaultExt", false, false},
        {"FileName", QVariant::fromValue(std::string("memo.pas")), QVariant::fromValue(std::string("memo.pas"))},
        {"TabSize", 4, 4},
        {"LineNumber", 3, 3},
        {"PILeftMargin", 50, 50},
        {"PITopMargin", 10, 17}, // below the printer's minimum: the minimum is stored
        {"PIRightMargin", 60, 60},
        {"PIBottomMargin", 70, 70},
        {"Partition", 2, 2},
        {"PartitionGap", 40, 40},
        {"Column", 0, 3}, // outside 1..16: ignored
    };
    for (const Case& c : writable) {
        EXPECT_TRUE(box.setProperty(c.name, c.written)) << c.name;
        EXPECT_EQ(box.property(c.name), c.read) << c.name << ": " << box.property(c.name).toInt();
    }
    EXPECT_EQ(box.Text(), "a\r\nb\r\n");
    EXPECT_EQ(box.PILeftMargin(), 50);

    // The fonts are copied into the box's own objects, as their setters do.
    EXPECT_TRUE(box.setProperty("Font", QVariant::fromValue(&mincho)));
    EXPECT_TRUE(box.setProperty("OptionFont", QVariant::fromValue(&small)));
    EXPECT_EQ(box.property("Font").value<TFont*>(), box.Font());
    EXPECT_EQ(box.Font()->Name, "IPAMincho");
    EXPECT_EQ(box.property("OptionFont").value<TFont*>(), box.OptionFont());
    EXPECT_EQ(box.OptionFont()->Size(), 9);

    for (const char* name : {"PageCount", "ImageCount", "LineCount", "PartitionWidth", "PartitionHeight", "PaperCount", "PageSize",
                             "ImageWidth", "ImageHeight", "PreviewWidth", "PreviewHeight"}) {
        const QVariant before = box.property(name);
        EXPECT_TRUE(before.isValid()) << name;
        EXPECT_FALSE(box.setProperty(name, 1)) << name;
        EXPECT_EQ(box.property(name), before) << name;
    }
    EXPECT_TRUE(box.dynamicPropertyNames().isEmpty());
}

TEST_F(Properties, TypesettingChoices)
{
    box.SetText(NumberedLines(3 * RowsPerPage));
    EXPECT_FALSE(box.Kinsoku());
    EXPECT_EQ(box.Grid(), QSize(0, 0));
    EXPECT_FALSE(box.GridLines());
    EXPECT_EQ(box.SideBySideDigits(), 2);
    struct Case {
        const char* name;
        std::function<void()> assign;
        int passes;
        bool laysOut;
    };
    const Case cases[] = {
        {"Kinsoku same", [&] { box.SetKinsoku(false); }, 0, false},
        {"Kinsoku on", [&] { box.SetKinsoku(true); }, 1, true},
        {"Grid 0x30", [&] { box.SetGrid(QSize(0, 30)); }, 0, false},
        {"Grid 201x30", [&] { box.SetGrid(QSize(201, 30)); }, 0, false},
        {"Grid 40x-1", [&] { box.SetGrid(QSize(40, -1)); }, 0, false},
        {"Grid 40x30", [&] { box.SetGrid(QSize(40, 30)); }, 1, true},
        {"Grid same", [&] { box.SetGrid(QSize(40, 30)); }, 0, false},
        {"Grid 200x1", [&] { box.SetGrid(QSize(200, 1)); }, 1, true},
        {"GridLines on", [&] { box.SetGridLines(true); }, 1, false},
        {"GridLines same", [&] { box.SetGridLines(true); }, 0, false},
        {"Grid none", [&] { box.SetGrid(QSize(0, 0)); }, 1, true},
        {"SideBySideDigits 1 across", [&] { box.SetSideBySideDigits(1); }, 0, false},
        {"Vertical on", [&] { box.SetVertical(true); }, 1, true},
        {"Vertical same", [&] { box.SetVertical(true); }, 0, false},
        {"SideBySideDigits 3", [&] { box.SetSideBySideDigits(3); }, 0, false},
        {"SideBySideDigits -1", [&] { box.SetSideBySideDigits(-1); }, 0, false},
        {"SideBySideDigits 0", [&] { box.SetSideBySideDigits(0); }, 1, true},
        {"SideBySideDigits same", [&] { box.SetSideBySideDigits(0); }, 0, false},
        {"FormFeed on", [&] { box.SetFormFeed(true); }, 1, true},
        {"FormFeed same", [&] { box.SetFormFeed(true); }, 0, false},
    };
    for (const Case& c : cases) {
        int passes = 0;
        EXPECT_EQ(LaysOut([&] { passes = Passes(c.assign); }), c.laysOut) << c.name;
        EXPECT_EQ(passes, c.passes) << c.name;
    }
    EXPECT_TRUE(box.Kinsoku());
    EXPECT_EQ(box.Grid(), QSize(0, 0));
    EXPECT_TRUE(box.GridLines());
    EXPECT_EQ(box.SideBySideDigits(), 0);
    EXPECT_TRUE(box.setProperty("SideBySideDigits", 2));
    EXPECT_EQ(box.property("SideBySideDigits").toInt(), 2);
    EXPECT_TRUE(box.setProperty("Grid", QSize(20, 20)));
    EXPECT_EQ(box.property("Grid").toSize(), QSize(20, 20));
}

// With the choices off, rows break where the row is full, as a line printer breaks them: a row of
// 2024 full-width characters (4048 units) is followed by one that begins with "。".  With line
// breaking the full stop hangs at the end of the first row instead.
TEST_F(Properties, RowsBreakAsALinePrinterDoesUntilLineBreakingIsOn)
{
    std::string row;
    for (int i = 0; i < 2024; ++i)
        row += CodePage::Ansi().FromUtf8("あ");
    std::string text;
    for (int i = 0; i < RowsPerPage; ++i)
        text += row;
    text += CodePage::Ansi().FromUtf8("かき");
    // The full stop after the first row, so every later row starts two bytes on.
    text.insert(row.size(), CodePage::Ansi().FromUtf8("。"));
    box.SetText(text);
    ASSERT_EQ(box.PageCount(), 2);
    EXPECT_EQ(box.Pages().PageStarts()[1], 15 * 4048);
    box.SetKinsoku(true);
    ASSERT_EQ(box.PageCount(), 2);
    EXPECT_EQ(box.Pages().PageStarts()[1], 15 * 4048 + 2);
}
