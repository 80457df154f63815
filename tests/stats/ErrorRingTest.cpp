#include "stats/ErrorRing.h"

#include <gtest/gtest.h>

#include "stats/StatsInit.h"

namespace tolvex::test {
namespace {

// Error k of a fresh ring goes to entry k-1; the 500th clears entry 0, so
// the ring always keeps the entry after the newest free.
TEST(ErrorRing, FillsInTurnAndKeepsTheNextEntryFree) {
    TRstatistic r;
    InitStatistic(r, 45000);
    for (int k = 1; k <= 500; ++k) AddErrorToStats(r, k, "Err:" + std::to_string(k), 45000 + k);
    EXPECT_EQ(r.Errors[0].Time, 0);
    EXPECT_EQ(r.Errors[0].Text, "");
    EXPECT_EQ(r.Errors[1].Code, 2);
    EXPECT_EQ(r.Errors[499].Code, 500);
    EXPECT_EQ(FindFreeErrorSlot(r), 0);

    AddErrorToStats(r, 501, "Err:501", 46000);
    EXPECT_EQ(r.Errors[0].Code, 501);
    EXPECT_EQ(r.Errors[1].Time, 0);
    EXPECT_EQ(FindFreeErrorSlot(r), 1);
}

// A restored ring without a free entry: the next error takes entry 0 and
// frees entry 1.
TEST(ErrorRing, FullRingWritesEntryZero) {
    TRstatistic r;
    for (TRerrStat& e : r.Errors) e = {45000, 7, "old"};
    EXPECT_EQ(FindFreeErrorSlot(r), 0);
    AddErrorToStats(r, 9, "new", 45001);
    EXPECT_EQ(r.Errors[0].Code, 9);
    EXPECT_EQ(r.Errors[1].Time, 0);
    EXPECT_EQ(r.Errors[2].Code, 7);
    ClearErrorSlot(r, 500);  // outside: nothing
    ClearErrorSlot(r, -1);
}

}  // namespace
}  // namespace tolvex::test
