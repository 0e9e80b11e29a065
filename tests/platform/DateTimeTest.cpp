/*
 * Checks DateTimeText's output for fixed dates under explicitly built locales: whole strings for
 * Japanese, fragments for American English.
 */
#include "platform/DateTime.h"

#include <gtest/gtest.h>

TEST(DateTimeText, JapaneseShapeWithSecondsAndNoLeadingZeroOnTheHour)
{
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    EXPECT_EQ(DateTimeText(QDateTime(QDate(2024, 5, 6), QTime(9, 5, 3)), japanese), "2024/05/06 9:05:03");
    EXPECT_EQ(DateTimeText(QDateTime(QDate(2024, 5, 6), QTime(23, 59, 0)), japanese), "2024/05/06 23:59:00");
}

TEST(DateTimeText, MidnightShowsTheDateAlone)
{
    const QLocale japanese(QLocale::Japanese, QLocale::Japan);
    EXPECT_EQ(DateTimeText(QDateTime(QDate(2024, 5, 6), QTime(0, 0, 0)), japanese), "2024/05/06");
    // One second past midnight is enough to bring the time back.
    EXPECT_EQ(DateTimeText(QDateTime(QDate(2024, 5, 6), QTime(0, 0, 1)), japanese), "2024/05/06 0:00:01");
}

TEST(DateTimeText, TwelveHourLocaleKeepsItsMarker)
{
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    const std::string text = DateTimeText(QDateTime(QDate(2024, 5, 6), QTime(21, 5, 3)), american);
    // 21:05:03 must become 9:05:03; only fragments are matched because the date's shape and the
    // space before PM can vary with Qt's locale data.
    EXPECT_NE(text.find("9:05:03"), std::string::npos) << text;
    EXPECT_NE(text.find("PM"), std::string::npos) << text;
}
