#pragma once
#include <string>

#include "base/ErrorSink.h"
#include "stats/StatsRecord.h"

namespace tolvex {

// The ring of the last 500 numbered errors. The entry after the newest one
// is kept free: it marks where the next error goes.

// The first free entry; 0 when none is free.
int FindFreeErrorSlot(const TRstatistic& r);
void ClearErrorSlot(TRstatistic& r, int index);
void AddErrorToStats(TRstatistic& r, int code, const std::string& text, double now);

// The log's sink that files every numbered error into Rstatistic's ring,
// stamped with the wall clock.
ErrorSink& StatsErrorRing();

}  // namespace tolvex
