/*
 * Checks that the fake clock's wait moves its time on past midnight, records the wait, and gives
 * zero timer intervals.
 */
#include "fakes/FixedClock.h"

#include <gtest/gtest.h>

using namespace kelvane;

TEST(FixedClock, WaitMovesTimeOnWithoutSleeping)
{
    FixedClock clock(QDateTime(QDate(2026, 1, 31), QTime(23, 59, 59, 600)));
    clock.wait(500);
    EXPECT_EQ(clock.today(), QDate(2026, 2, 1));
    EXPECT_EQ(clock.waited(), 500);
    EXPECT_EQ(clock.timerInterval(400), 0);
}
