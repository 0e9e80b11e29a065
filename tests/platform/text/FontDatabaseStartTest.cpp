// Fontconfig and Qt's font database read on a thread of their own at the start.

#include "platform/text/FontDatabaseStart.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>

// A start ends whether Qt was reached or not (a program that stops early, a mode without text),
// and waiting for the configuration returns in every case.
TEST(FontDatabaseStart, EndsWhetherQtStartedOrNot)
{
    for (const bool wanted : {true, false}) {
        for (const bool qtStarted : {true, false}) {
            std::future<void> ended = std::async(std::launch::async, [=] {
                FontDatabaseStart start(wanted);
                if (qtStarted)
                    start.QtStarted();
                start.WaitForConfiguration();
            });
            ASSERT_EQ(ended.wait_for(std::chrono::seconds(60)), std::future_status::ready)
                << "wanted " << wanted << ", Qt started " << qtStarted;
        }
    }
}
