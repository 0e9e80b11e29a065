#include "PrevBox/layout/PageTables.h"
#include "PrevBox/layout/SheetPlan.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>

namespace {

std::string RangeMessage(const std::function<void()>& call)
{
    try {
        call();
    } catch (const ERangeError& error) {
        return error.Message();
    }
    return "no error";
}

// Three pages of "aaaa|bbb|cc", 2, 1 and 3 rows.
PageTables ThreePages()
{
    PageTables pages;
    pages.StartPass();
    pages.BeginPage(0, 1);
    pages.NotePageBytes(4);
    pages.BeginPage(4, 3);
    pages.NotePageBytes(3);
    pages.BeginPage(7, 4);
    pages.NotePageBytes(2);
    pages.Close(9, 7);
    return pages;
}

} // namespace

TEST(PageTables, StartInTheEmptyDocumentForm)
{
    const PageTables pages;
    EXPECT_EQ(pages.PageCount(), 0);
    EXPECT_EQ(pages.LineCount(), 0);
    EXPECT_EQ(SheetPlan::SideBySide(pages.PageCount(), 1, false).SheetCount(), 0);
    EXPECT_EQ(pages.PageSize(), 0);
    EXPECT_EQ(pages.PageStarts(), (std::vector<int>{0, 0}));
    EXPECT_EQ(pages.PageFirstLines(), (std::vector<int>{1, 1}));
    EXPECT_EQ(RangeMessage([&] { pages.GetPageFirstLine(1); }), "1 is not within the valid range of 1..0");
}

TEST(PageTables, PagesTileTheText)
{
    const std::string text = "aaaabbbcc";
    const PageTables pages = ThreePages();
    EXPECT_EQ(pages.PageCount(), 3);
    EXPECT_EQ(pages.LineCount(), 6);
    EXPECT_EQ(pages.PageSize(), 4);
    EXPECT_EQ(pages.GetPageText(text, 1), "aaaa");
    EXPECT_EQ(pages.GetPageText(text, 2), "bbb");
    EXPECT_EQ(pages.GetPageText(text, 3), "cc");
    EXPECT_EQ(pages.GetPageFirstLine(3), 4);
}

// "aaaa\r\n" and the first two bytes of "bbbbbb" on page 1, in two rows; its last row's line goes
// on to byte 12, into page 2 (line 3).
TEST(PageTables, APageStartsFromItsViewFirstLineAndRows)
{
    const std::string text = "aaaa\r\nbbbbbb";
    PageTables pages;
    pages.StartPass();
    pages.BeginPage(0, 1);
    pages.NotePageRows({6, 2});
    pages.NoteLineEnd(12);
    pages.NotePageBytes(8);
    pages.BeginPage(8, 3);
    pages.NotePageRows({4});
    pages.NotePageBytes(4);
    pages.Close(12, 4);
    const PageStart first = pages.GetPageStart(text, 1);
    EXPECT_EQ(first.View, "aaaa\r\nbbbbbb");
    EXPECT_EQ(first.FirstLine, 1);
    EXPECT_EQ(first.RowBytes, (std::vector<int>{6, 2}));
    const PageStart second = pages.GetPageStart(text, 2);
    EXPECT_EQ(second.View, "bbbb");
    EXPECT_EQ(second.FirstLine, 3);
    EXPECT_EQ(second.RowBytes, (std::vector<int>{4}));
    EXPECT_THROW(pages.GetPageStart(text, 3), ERangeError);
}

TEST(PageTables, OutOfRangePagesRaiseTheRangeError)
{
    const std::string text = "aaaabbbcc";
    const PageTables pages = ThreePages();
    EXPECT_EQ(RangeMessage([&] { pages.GetPageText(text, 0); }), "0 is not within the valid range of 1..3");
    EXPECT_EQ(RangeMessage([&] { pages.GetPageText(text, 5); }), "5 is not within the valid range of 1..3");
    EXPECT_EQ(RangeMessage([&] { pages.GetPageFirstLine(4); }), "4 is not within the valid range of 1..3");
    EXPECT_EQ(RangeMessage([&] { pages.GetPageFirstLine(-1); }), "-1 is not within the valid range of 1..3");
}

TEST(PageTables, APageIsReadableOnlyOnceItsEndIsKnown)
{
    const std::string text = "aaaabbb";
    PageTables pages;
    pages.StartPass();
    pages.BeginPage(0, 1);
    EXPECT_THROW(pages.GetPageText(text, 1), ERangeError);
    pages.BeginPage(4, 2);
    EXPECT_EQ(pages.GetPageText(text, 1), "aaaa");
    EXPECT_THROW(pages.GetPageText(text, 2), ERangeError);
}

TEST(PageTables, EmptyingKeepsThePageSizeReached)
{
    PageTables pages = ThreePages();
    pages.MakeEmpty();
    EXPECT_EQ(pages.PageCount(), 0);
    EXPECT_EQ(pages.LineCount(), 0);
    EXPECT_EQ(pages.PageSize(), 4);
}

// Row lengths of every size, as many bytes as each needs; a page that noted none has none.
TEST(PageTables, PagesKeepTheirRowLengths)
{
    PageTables pages;
    pages.StartPass();
    pages.BeginPage(0, 1);
    pages.NotePageRows({5, 127, 128, 16384, 0x7FFFFFFF});
    pages.BeginPage(100, 6);
    pages.BeginPage(200, 7);
    pages.NotePageRows({2});
    pages.NotePageRows({3, 4}); // noted again: these
    pages.BeginPage(300, 9);
    pages.Close(400, 10);
    EXPECT_EQ(pages.GetPageRows(1), (std::vector<int>{5, 127, 128, 16384, 0x7FFFFFFF}));
    EXPECT_EQ(pages.GetPageRows(2), std::vector<int>{});
    EXPECT_EQ(pages.GetPageRows(3), (std::vector<int>{3, 4}));
    EXPECT_EQ(pages.GetPageRows(4), std::vector<int>{});
    EXPECT_EQ(RangeMessage([&] { pages.GetPageRows(5); }), "5 is not within the valid range of 1..4");

    // A text that grew is laid out on from its last page: that page's rows are noted anew.
    pages.DropFrom(3);
    pages.BeginPage(200, 7);
    pages.NotePageRows({8});
    pages.Close(300, 8);
    EXPECT_EQ(pages.GetPageRows(1).size(), 5u);
    EXPECT_EQ(pages.GetPageRows(3), std::vector<int>{8});

    pages.StartPass();
    pages.BeginPage(0, 1);
    pages.Close(10, 2);
    EXPECT_EQ(pages.GetPageRows(1), std::vector<int>{});
}
