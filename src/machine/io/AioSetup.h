#pragma once
#include <array>
#include <cstdint>

namespace tolvex {

// The analog units (AIO1..AIO3) that have comparators, as their
// identification tells (index 1..3; taken by the configuration dialog).
extern std::array<uint8_t, 4> AioHasComparators;
// The highest analog input of each unit (index 1..3): 7, or 1 for the
// two-input accessory, as its identification tells.
extern std::array<int32_t, 4> AioTopInput;

// The raw comparator threshold of a value: with `inTable` the middle of
// where the input's table crosses it (the first entry above it from the
// bottom, the first below it from the top; 0 where none does), otherwise
// hundredths of the value.
int64_t ComparatorThreshold(long double value, bool inTable, int unit, int input);

// Sets every fitted analog unit up again: its comparators 0..3 ("TH", "TL",
// "TC" from the input that names each, zeros for a comparator that no input
// names) and the override inputs (feed, rapid feed, spindle; a function
// named twice is logged and taken once), then the main window's override
// displays. The first refused command ends it (logged, false).
bool InitAio();

}  // namespace tolvex
