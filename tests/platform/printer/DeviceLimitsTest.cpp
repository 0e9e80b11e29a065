#include "platform/printer/DeviceLimits.h"

#include "platform/Exception.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

cups_size_t Media(int width, int length, int left, int top, int right, int bottom)
{
    cups_size_t media{};
    std::strcpy(media.media, "test_paper");
    media.width = width;
    media.length = length;
    media.left = left;
    media.top = top;
    media.right = right;
    media.bottom = bottom;
    return media;
}

} // namespace

// A printer's figures are laid out only within sizes real printers have; anything else is a
// message, never arithmetic that overflows.
TEST(DeviceLimits, FiguresOutsideWhatPrintersHaveAreRefused)
{
    const cups_size_t a4 = Media(21000, 29700, 423, 423, 423, 423);
    struct Case {
        const char* what;
        int dpiX;
        int dpiY;
        cups_size_t media;
        bool refused;
    };
    const Case cases[] = {
        {"A4 at 600 dpi", 600, 600, a4, false},
        {"the smallest and largest resolutions", 10, 10000, a4, false},
        {"a resolution too fine", 600, 10001, a4, true},
        {"a resolution too coarse", 9, 600, a4, true},
        {"no resolution", 0, 0, a4, true},
        {"borderless", 600, 600, Media(21000, 29700, 0, 0, 0, 0), false},
        {"ten metres of roll paper", 600, 600, Media(91400, 1000000, 0, 0, 0, 0), false},
        {"paper longer than that", 600, 600, Media(91400, 1000001, 0, 0, 0, 0), true},
        {"no paper", 600, 600, Media(0, 29700, 0, 0, 0, 0), true},
        {"borders across the whole width", 600, 600, Media(21000, 29700, 10500, 0, 10500, 0), true},
        {"a negative border", 600, 600, Media(21000, 29700, -1, 0, 0, 0), true},
        {"borders beyond the paper", 600, 600, Media(21000, 29700, 0, 2000000000, 0, 2000000000), true},
    };
    for (const Case& c : cases) {
        bool refused = false;
        try {
            CheckDeviceFigures("KV", c.dpiX, c.dpiY, c.media);
        } catch (const Exception& error) {
            refused = true;
            EXPECT_NE(std::string(error.what()).find("プリンタ KV の"), std::string::npos) << error.what();
        }
        EXPECT_EQ(refused, c.refused) << c.what;
    }
}

TEST(DeviceLimits, ScalingIsAWholePercentageFromOneTo800)
{
    EXPECT_EQ(ScalingPercent("KV", "1"), 1);
    EXPECT_EQ(ScalingPercent("KV", "800"), 800);
    for (const char* bad : {"0", "801", "99999", "-5", "50%", "abc", "", "99999999999999999999"})
        EXPECT_THROW(ScalingPercent("KV", bad), Exception) << bad;
}
