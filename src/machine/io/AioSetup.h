#pragma once
#include <array>
#include <cstdint>

#include "config/records/AioUnits.h"

namespace tolvex {

// AioHasComparators and AioTopInput, what the units' identification tells,
// are config/records/AioUnits.h's.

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
