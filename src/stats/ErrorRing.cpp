/*
 * Files numbered errors into a ring inside the statistics record, where a Time of zero marks a
 * free slot. Each new error goes into the first free slot and the slot after it is emptied, so the
 * ring carries its own write position.
 */
#include "stats/ErrorRing.h"

#include "base/DelphiDate.h"

namespace tolvex {
namespace {

class RecordErrorRing final : public ErrorSink {
public:
    void AddErrorToStats(int code, const std::string& text) override {
        tolvex::AddErrorToStats(Rstatistic, code, text, static_cast<double>(NowStamp()));
    }
};

}  // namespace

int FindFreeErrorSlot(const TRstatistic& r) {
    for (int i = 0; i < kErrorRingSize; ++i)
        if (r.Errors[static_cast<size_t>(i)].Time == 0) return i;
    return 0;
}

void ClearErrorSlot(TRstatistic& r, int index) {
    if (index < 0 || index >= kErrorRingSize) return;
    r.Errors[static_cast<size_t>(index)] = TRerrStat{};
}

// The time must not be 0, or the new entry would itself count as free.
void AddErrorToStats(TRstatistic& r, int code, const std::string& text, double now) {
    const int i = FindFreeErrorSlot(r);
    r.Errors[static_cast<size_t>(i)] = TRerrStat{now, code, text};
    // Filling slot 3 empties slot 4; filling the last slot empties slot 0. In a full ring this
    // drops the oldest entry.
    ClearErrorSlot(r, i == kErrorRingSize - 1 ? 0 : i + 1);
}

ErrorSink& StatsErrorRing() {
    static RecordErrorRing ring;
    return ring;
}

}  // namespace tolvex
