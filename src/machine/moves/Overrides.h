#pragma once
#include <cstdint>

namespace tolvex {

// The analog input that drives an override (filled by the analog I/O set-up).
struct TOverrideInput {
    uint8_t Use = 0;
    int32_t Unit = 99;       // AIO unit 1..3; 99 none
    uint8_t Input = 0;       // 0..7
    int32_t LastIndex = -999;  // table index last taken
};

extern TOverrideInput FeedOverrideInput;
extern TOverrideInput SpindleOverrideInput;
extern TOverrideInput RapidFeedOverrideInput;  // no display of its own
extern long double ProgFeedWord;  // programmed feed of the running program, mm/s
extern long double ProgFeed;      // feed shown on the main window, mm/s
extern bool JobInProgress;        // the analog feed override acts only while a job runs
extern bool RapidMoveActive;      // override steps are shown but not sent

// One operator step of the feed override, sent to Ip1 as "XM" (percent).
void FeedOverrideUp();
void FeedOverrideDown();
// Follows the analog override inputs during a move.
void ApplyAnalogOverrides();
// Idle display of the analog override inputs.
void ReadFeedOverride();
void ReadSpindleOverride();
// Feed, its unit and the override percent on the main window.
void ShowFeed();

}  // namespace tolvex
