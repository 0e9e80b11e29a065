#include "platform/printer/SheetRanges.h"

#include <gtest/gtest.h>

TEST(SheetRanges, ListsAsLpSpellsThem)
{
    const std::optional<SheetRanges> ranges = SheetRanges::Parse("1-3,7,10-");
    ASSERT_TRUE(ranges);
    for (int sheet : {1, 2, 3, 7, 10, 11, 100000})
        EXPECT_TRUE(ranges->Contains(sheet)) << sheet;
    for (int sheet : {4, 5, 6, 8, 9})
        EXPECT_FALSE(ranges->Contains(sheet)) << sheet;
    EXPECT_TRUE(SheetRanges().All());
    EXPECT_TRUE(SheetRanges().Contains(12345));
    for (const char* bad : {"", "0", "3-1", "a", "1,,2", "1-2-3", "-3", "1 ,2", "2,", "1-x", "99999999999"})
        EXPECT_FALSE(SheetRanges::Parse(bad)) << bad;
}
