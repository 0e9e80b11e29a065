// Recording one sheet: pages in their columns, header and footer bands, on the worked example's
// printer (borders 100, margins 456/456/456/552 pixels) with fixed-pitch text.

#include "PrevBox/output/FileNames.h"
#include "support/BoxFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

namespace {

std::optional<PlacedText> Find(const std::vector<PlacedText>& texts, const std::string& text)
{
    const auto it = std::find_if(texts.begin(), texts.end(), [&](const PlacedText& t) { return t.Text == text; });
    return it == texts.end() ? std::nullopt : std::optional<PlacedText>(*it);
}

// Three columns of 1328 pixels with gaps of 32: column c starts at 356 + 1360 c.
constexpr int ColumnLeft(int column)
{
    return 356 + 1360 * column;
}

} // namespace

TEST(SheetComposition, PagesBeforeTheFirstDrawnOneLeaveTheirColumnsEmpty)
{
    FixedPitchBoxTest fixture; // 15 rows a page; the footer band (452) holds a 400 row
    TPreviewBox box;
    box.SetPartition(3);
    box.SetText(NumberedLines(15 * 7)); // seven pages
    ASSERT_EQ(box.PageCount(), 7);

    const auto fifth = TextsOf(*box.RenderSheet(5));
    EXPECT_EQ(PageNumbersOf(*box.RenderSheet(5)), (std::vector<std::string>{"-5-", "-6-"}));
    EXPECT_EQ(Find(fifth, "61")->X, ColumnLeft(1)); // page 5's first row
    EXPECT_EQ(Find(fifth, "61")->Y, 356);
    EXPECT_EQ(Find(fifth, "76")->X, ColumnLeft(2));
    EXPECT_FALSE(Find(fifth, "46")); // page 4, column 0, is not drawn
    EXPECT_EQ(Find(fifth, "-5-")->X, ColumnLeft(1) + (1328 - 3) / 2);
    EXPECT_EQ(Find(fifth, "-6-")->X, ColumnLeft(2) + (1328 - 3) / 2);
    EXPECT_EQ(Find(fifth, "-5-")->Y, (452 - 400) / 2 + 7014 - 100 - 552);

    const auto seventh = TextsOf(*box.RenderSheet(7));
    EXPECT_EQ(PageNumbersOf(*box.RenderSheet(7)), (std::vector<std::string>{"-7-"}));
    EXPECT_EQ(Find(seventh, "91")->X, ColumnLeft(0));
    for (const PlacedText& text : seventh)
        EXPECT_LT(text.X, ColumnLeft(1)) << text.Text;
}

TEST(SheetComposition, NoRecordingOutsideTheDocument)
{
    FixedPitchBoxTest fixture;
    TPreviewBox box;
    EXPECT_EQ(box.RenderSheet(1), nullptr);
    box.SetText(NumberedLines(RowsPerPage + 1));
    EXPECT_EQ(box.RenderSheet(0), nullptr);
    EXPECT_EQ(box.RenderSheet(3), nullptr);
    EXPECT_NE(box.RenderSheet(2), nullptr);
}

TEST(SheetComposition, TheRecordingsFrameIsThePrintableArea)
{
    FixedPitchBoxTest fixture;
    TPreviewBox box;
    box.SetText("x");
    const auto sheet = box.RenderSheet(1);
    EXPECT_EQ(sheet->Width, 4760);
    EXPECT_EQ(sheet->Height, 6814);
}

TEST(SheetComposition, HeaderAndFooterBandsDrawWhatFitsAfterTruncation)
{
    struct Case {
        int rowHeight;
        std::optional<int> headerY; // none: not drawn
        std::optional<int> footerY;
    };
    // Header band 356, footer band 452; footer's y is y0 + 7014 - 100 - 552.
    const Case cases[] = {
        {357, 0, 47 + 6362},   // header: (356 - 357) / 2 truncates to 0
        {358, std::nullopt, 47 + 6362},  // -2 / 2 = -1: no header
        {453, std::nullopt, 6362},  // footer: (452 - 453) / 2 = 0
        {454, std::nullopt, std::nullopt},
        {100, 128, 176 + 6362},
    };
    for (const Case& c : cases) {
        FixedPitchBoxTest fixture(c.rowHeight);
        TPreviewBox box;
        box.SetPrintOption(7);
        box.SetFileName("C:\\doc\\memo.txt");
        box.SetText("x");
        const auto texts = TextsOf(*box.RenderSheet(1));
        const auto name = Find(texts, "memo.txt");
        const auto stamp = Find(texts, box.DateTimeStamp());
        const auto number = Find(texts, "-1-");
        EXPECT_EQ(name.has_value(), c.headerY.has_value()) << c.rowHeight;
        EXPECT_EQ(stamp.has_value(), c.headerY.has_value()) << c.rowHeight;
        if (c.headerY && name && stamp) {
            EXPECT_EQ(name->X, 356);
            EXPECT_EQ(name->Y, *c.headerY);
            EXPECT_EQ(stamp->Y, *c.headerY);
            EXPECT_EQ(stamp->X, 4960 - 100 - 456 - static_cast<int>(box.DateTimeStamp().size())); // ends at the right margin
        }
        EXPECT_EQ(number.has_value(), c.footerY.has_value()) << c.rowHeight;
        if (c.footerY && number) {
            EXPECT_EQ(number->Y, *c.footerY) << c.rowHeight;
        }
    }
}

TEST(SheetComposition, EachPrintOptionBitDrawsItsItemInTheOptionFont)
{
    struct Case {
        int printOption;
        bool fileName, dateTime, pageNumber;
    };
    const Case cases[] = {
        {0, false, false, false}, {1, true, false, false}, {2, false, true, false}, {3, true, true, false},
        {4, false, false, true},  {5, true, false, true},  {6, false, true, true},  {7, true, true, true},
    };
    FixedPitchBoxTest fixture(100);
    TPreviewBox box;
    TFont body = *box.Font();
    body.Name = "IPAMincho";
    box.SetFont(&body);
    TFont option = *box.OptionFont();
    option.Name = "IPAGothic";
    option.SetSize(9);
    box.SetOptionFont(&option);
    box.SetFileName("memo.txt");
    box.SetText("body\r\n");
    for (const Case& c : cases) {
        box.SetPrintOption(c.printOption);
        const auto texts = TextsOf(*box.RenderSheet(1));
        const auto name = Find(texts, "memo.txt");
        const auto stamp = Find(texts, box.DateTimeStamp());
        const auto number = Find(texts, "-1-");
        EXPECT_EQ(name.has_value(), c.fileName) << c.printOption;
        EXPECT_EQ(stamp.has_value(), c.dateTime) << c.printOption;
        EXPECT_EQ(number.has_value(), c.pageNumber) << c.printOption;
        for (const auto& item : {name, stamp, number}) {
            if (item) {
                EXPECT_EQ(item->Font.Name, "IPAGothic") << c.printOption << " " << item->Text;
                EXPECT_EQ(item->Font.Size(), 9) << c.printOption << " " << item->Text;
            }
        }
        const auto row = Find(texts, "body");
        ASSERT_TRUE(row) << c.printOption;
        EXPECT_EQ(row->Font.Name, "IPAMincho") << c.printOption;
        EXPECT_EQ(row->Font.Size(), 12) << c.printOption;
        EXPECT_EQ(texts.size(), 1u + c.fileName + c.dateTime + c.pageNumber) << c.printOption;
    }
}

TEST(SheetComposition, PrintOptionZeroDrawsThePagesOnly)
{
    FixedPitchBoxTest fixture(100);
    TPreviewBox box;
    box.SetPrintOption(0);
    box.SetFileName("memo.txt");
    box.SetText(NumberedLines(3));
    const auto texts = TextsOf(*box.RenderSheet(1));
    ASSERT_EQ(texts.size(), 3u);
    for (const PlacedText& text : texts)
        EXPECT_EQ(text.X, 356);
}

// The Text and FileName properties are Windows-31j whatever was set before; a document and a name
// in another code page are set with it.
TEST(SheetComposition, TextAndFileNameAreInTheCodePageTheyAreSetWith)
{
    FixedPitchBoxTest fixture(100); // rows low enough for the header band
    TPreviewBox box;
    box.SetPrintOption(7);
    box.SetDocument("日本\r\n", CodePage::Utf8());
    box.SetFileName("/home/利用者/表.txt", CodePage::Utf8());
    EXPECT_TRUE(Find(TextsOf(*box.RenderSheet(1)), "表.txt"));

    // "縺ソ.c" in Shift-JIS: E3 81 83 5C 2E 63, whose first bytes happen to be valid UTF-8 and
    // whose 0x5C is the trail byte of ソ, no folder separator.
    const std::string name = "\xE3\x81\x83\x5C.c";
    box.SetFileName(name);
    box.SetText("\x93\xFA\x96\x7B\r\n"); // 日本 in Shift-JIS, after a UTF-8 document
    EXPECT_EQ(&box.TextCodePage(), &CodePage::Ansi());
    const auto texts = TextsOf(*box.RenderSheet(1));
    EXPECT_TRUE(Find(texts, name)) << "the header shows the whole name";
}

TEST(SheetComposition, FileNameWithoutItsFolders)
{
    struct Case { std::string path, expected; };
    const std::string hyou = "\x95\x5C"; // 表: its second byte is a backslash
    const Case cases[] = {
        {"C:\\doc\\memo.txt", "memo.txt"},
        {"/home/user/notes/memo.txt", "memo.txt"},
        {"a:b", "b"},
        {hyou + ".txt", hyou + ".txt"},
        {"dir\\" + hyou + "\\x.txt", "x.txt"},
        {"dir\\" + hyou + ".txt", hyou + ".txt"},
        {"", ""},
        {"folder/", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FileNamePart(c.path, CodePage::Ansi()), c.expected) << c.path;
    // In UTF-8 no byte of a character of more bytes is a separator either.
    EXPECT_EQ(FileNamePart("/home/利用者/表.txt", CodePage::Utf8()), "表.txt");
    EXPECT_EQ(FileNamePart("C:\\메모\\𠮷野家.txt", CodePage::Utf8()), "𠮷野家.txt");
}
