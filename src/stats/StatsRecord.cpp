#include "stats/StatsRecord.h"

namespace tolvex {

TRstatistic Rstatistic;

}  // namespace tolvex
