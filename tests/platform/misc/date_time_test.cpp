/*
 * Checks date texts, calendar arithmetic and the replaceable current time on fixed values.
 */
#include <gtest/gtest.h>

#include "platform/clock/DateTime.hpp"

TEST(DateTime, TextsRoundTripAndArithmeticCrossesMonthsAndLeapDays) {
    const DateTime t{2024, 2, 28, 23, 59, 30};
    EXPECT_EQ(t.ToShortDateString(), "02/28/2024");
    EXPECT_EQ(t.ToLongTimeString(), "23:59:30");
    EXPECT_EQ(DateTime::Parse(t.ToString()), t);
    // 2024 is a leap year, so 30 seconds before midnight on February 28 lead to the 29th, not to
    // March.
    EXPECT_EQ(t.AddSeconds(30), (DateTime{2024, 2, 29, 0, 0, 0}));
    EXPECT_EQ(t.AddDays(2).Date(), (DateTime{2024, 3, 1}));
    EXPECT_EQ(DateTime(2025, 1, 1).SecondsSince(DateTime{2024, 12, 31}), 86400);
    for (const char* bad : {"", "13/01/2024", "02/30/2024 00:00:00", "hello", "01/01/2024 10:00:00 trailing"}) {
        EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
    }
    DateTime::SetNowForTests(t);
    EXPECT_EQ(DateTime::Now(), t);
    // The override is static; clearing it keeps the fixed time out of later tests.
    DateTime::SetNowForTests(std::nullopt);
}
