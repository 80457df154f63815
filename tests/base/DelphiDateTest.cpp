/*
 * Checks calendar arithmetic on day numbers counted from 30 December 1899, and stamps that carry
 * the time of day as a fraction. Dates are converted both ways, so the two directions must agree,
 * also at the ends of the supported years.
 */
#include "base/DelphiDate.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

TEST(DelphiDate, DayNumbersOfKnownDates) {
    const struct {
        int year, month, day;
        int64_t days;
    } cases[] = {
        {1899, 12, 30, 0},        {1899, 12, 29, -1},      {1900, 1, 1, 2},       {1900, 3, 1, 61},
        {2000, 2, 29, 36585},     {2024, 3, 5, 45356},     {1, 1, 1, kStampOfYear1}, {9999, 12, 31, kStampOfYear9999},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DateToDays(c.year, c.month, c.day), c.days) << c.year << "-" << c.month << "-" << c.day;
        int y = 0, m = 0, d = 0;
        ASSERT_TRUE(DaysToDate(c.days, y, m, d));
        // Packs the date into one number, such as 20240305, to compare all three parts at once.
        EXPECT_EQ(y * 10000 + m * 100 + d, c.year * 10000 + c.month * 100 + c.day);
    }
    int y = 0, m = 0, d = 0;
    EXPECT_FALSE(DaysToDate(kStampOfYear9999 + 1, y, m, d));
    EXPECT_FALSE(DaysToDate(kStampOfYear1 - 1, y, m, d));
}

TEST(DelphiDate, LeapYearsAndMonthLengths) {
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(1900, 2), 28);
    EXPECT_EQ(DaysInMonth(2000, 2), 29);
    EXPECT_EQ(DaysInMonth(2023, 4), 30);
}

// The whole part picks the day and the fraction's size the time: -1.25 is day -1, 29 December, at
// 0.25 of a day, 06:00.
TEST(DelphiDate, StampsBeforeDayZeroCountTheTimeAwayFromZero) {
    DateTimeParts p;
    ASSERT_TRUE(DecodeStamp(-1.25L, p));
    EXPECT_EQ(p.day, 29);
    EXPECT_EQ(p.hour, 6);
    EXPECT_EQ(EncodeStamp(p), -1.25L);
    // A time that rounds up to midnight moves to the next day.
    ASSERT_TRUE(DecodeStamp(1.9999999999L, p));
    // The stamp lies about 9 microseconds before midnight, less than the milliseconds can hold, so
    // day 1 becomes day 2.
    EXPECT_EQ(p.year * 10000 + p.month * 100 + p.day, 19000101);
    EXPECT_EQ(p.hour + p.minute + p.second + p.ms, 0);
    // On a linear scale -1.75 is day -2 plus 0.25, which as a stamp is written -2.25. Whole days
    // are the same in both.
    EXPECT_EQ(LinearToStamp(-1.75L), -2.25L);
    EXPECT_EQ(LinearToStamp(-2.0L), -2.0L);
}

}  // namespace
}  // namespace tolvex
