/*
 * Holds the analog input records and fills an input's table by interpolating between its set
 * points, either in the shared units or in a caller's copy.
 */
#include "config/records/AioUnits.h"

namespace tolvex {

TAioUnits AioUnits;
std::array<uint8_t, 4> AioHasComparators{};
std::array<int32_t, 4> AioTopInput = {7, 7, 7, 7};

void AnaInLinPointsToTab(int unit, int input) {
    if (unit < 1 || unit > 3 || input < 0 || input >= AioInputCount) return;
    LinPointsToTab(AioUnits[unit][input]);
}

void LinPointsToTab(TAioInput& in) {
    int previous = -1;
    for (int k = 0; k < LinTableSize; ++k) {
        // Zero counts as a set point, so a record fresh from its defaults has one at each entry.
        if (!(in.LinPoints[k] > LinNoPoint)) continue;  // NaN is no set point either
        in.LinTab[k] = in.LinPoints[k];
        if (previous >= 0) {
            const long double from = in.LinPoints[previous];
            const long double step = (in.LinPoints[k] - from) / (k - previous);
            // With 0 at entry 100 and 10 at entry 200, step is 0.1 and entry 150 gets 5.
            for (int j = previous + 1; j < k; ++j) in.LinTab[j] = from + step * (j - previous);
        }
        previous = k;
    }
}

}  // namespace tolvex
