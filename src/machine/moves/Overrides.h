#pragma once
#include <cstdint>
#include <string>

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

// The feed override the main unit last accepted through "XM" (1 = 100 %,
// as it powers up); 0 while it is unknown: an "XM" that was refused or got
// no answer may or may not have reached it, until it accepts the next one.
// Waits whose length depends on the unit's speed take their bound from it.
extern long double UnitFeedOverride;
// Books an "XM" for override f sent to the main unit; returns `accepted`.
bool BookUnitFeedOverride(long double f, bool accepted);
// Sends "XM100" to the main unit through `send` (true when accepted); only
// when the unit takes it does the program's override become 100 % too.
bool ResetFeedOverride(bool (*send)(const std::string&));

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
