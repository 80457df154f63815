#pragma once

namespace tolvex {

// The local calendar time, for texts that show the date and time of day.
struct LocalDateTime {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, ms = 0;
};

LocalDateTime LocalNow();

// Tests fix the wall clock with a function of their own; nullptr puts the
// real one back.
using LocalNowSource = LocalDateTime (*)();
void SetLocalNowSource(LocalNowSource source);

}  // namespace tolvex
