/*
 * Checks the arithmetic that spreads pages over sheets holding a fixed number side by side: how
 * many sheets, which pages each holds and where on its sheet a page goes. Sheets and pages count
 * from 1, places from 0.
 */
#include "PrevBox/layout/SheetPlan.h"

#include <gtest/gtest.h>

#include <vector>

TEST(SheetPlan, SheetCountRoundsSheetsUp)
{
    EXPECT_EQ(SheetPlan::SideBySide(7, 1, false).SheetCount(), 7);
    EXPECT_EQ(SheetPlan::SideBySide(7, 2, false).SheetCount(), 4);
    EXPECT_EQ(SheetPlan::SideBySide(7, 3, false).SheetCount(), 3);
    // More places than pages still takes one sheet; zero pages take none.
    EXPECT_EQ(SheetPlan::SideBySide(7, 256, false).SheetCount(), 1);
    EXPECT_EQ(SheetPlan::SideBySide(0, 2, false).SheetCount(), 0);
}

// Seven pages three a sheet: 1 2 3 | 4 5 6 | 7.
TEST(SheetPlan, PagesOfEachSheet)
{
    const SheetPlan plan = SheetPlan::SideBySide(7, 3, false);
    const std::vector<int> sheetOf = {1, 1, 1, 2, 2, 2, 3};
    for (int page = 1; page <= 7; ++page)
        EXPECT_EQ(plan.SheetOf(page), sheetOf[static_cast<size_t>(page) - 1]) << page;
    EXPECT_EQ(plan.FirstPageOf(2), 4);
    EXPECT_EQ(plan.LastPageOf(2), 6);
    EXPECT_EQ(plan.FirstPageOf(3), 7);
    EXPECT_EQ(plan.LastPageOf(3), 7); // part-filled
    EXPECT_TRUE(plan.BeginsSheet(4));
    EXPECT_FALSE(plan.BeginsSheet(5));
    // A page not counted yet has its sheet, as the pagination pass asks while it counts.
    EXPECT_EQ(plan.SheetOf(10), 4);
}

TEST(SheetPlan, PlacesRunFromTheLeftOrInVerticalWritingFromTheRight)
{
    const SheetPlan across = SheetPlan::SideBySide(5, 3, false);
    const SheetPlan down = SheetPlan::SideBySide(5, 3, true);
    const std::vector<int> acrossPlaces = {0, 1, 2, 0, 1};
    // Each place is 2 less the one across. Page 4 begins the second sheet at place 2, so that
    // part-filled sheet leaves place 0 empty.
    const std::vector<int> downPlaces = {2, 1, 0, 2, 1};
    for (int page = 1; page <= 5; ++page) {
        EXPECT_EQ(across.PlaceOf(page), acrossPlaces[static_cast<size_t>(page) - 1]) << page;
        EXPECT_EQ(down.PlaceOf(page), downPlaces[static_cast<size_t>(page) - 1]) << page;
    }
}

TEST(SheetPlan, ThePageInTheSamePlaceSheetsAway)
{
    const SheetPlan plan = SheetPlan::SideBySide(9, 2, false);
    // With two pages a sheet the result is page + 2 * sheets: 3 + 2 = 5, and 3 + 6 = 9 just
    // reaches the last page.
    EXPECT_EQ(plan.PageSheetsAway(3, 1), 5);
    EXPECT_EQ(plan.PageSheetsAway(3, 3), 9);
    EXPECT_EQ(plan.PageSheetsAway(3, -1), 1);
    EXPECT_EQ(plan.PageSheetsAway(2, -1), 0); // before the first sheet
}
