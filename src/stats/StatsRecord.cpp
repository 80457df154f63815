#include "stats/StatsRecord.h"

#include <algorithm>

namespace tolvex {

TRstatistic Rstatistic;

namespace {

// The history keeps its length: every entry moves one place towards the
// end and the last one drops out.
template <typename T>
void ShiftBack(std::vector<T>& history, const T& newest) {
    if (history.empty()) return;
    std::rotate(history.rbegin(), history.rbegin() + 1, history.rend());
    history.front() = newest;
}

}  // namespace

void ShiftSpinHistory(TRstatistic& r) { ShiftBack(r.SpinHist, int32_t{0}); }

void ShiftHomingHistory(TRMeaStat& m) {
    ShiftBack(m.DistHistory, TRefAxes{8888, 8888, 8888, 8888});
    ShiftBack(m.SumHistory, m.DistSum);
}

void SetNewestSpin(TRstatistic& r, int32_t value) {
    if (!r.SpinHist.empty()) r.SpinHist.front() = value;
}

void BookOutputOn(TRstatistic& r, const std::string& key, double now) {
    TOutputStat& o = r.Outputs[key];
    ++o.Start;
    o.Stamp = now;
}

void BookOutputOff(TRstatistic& r, const std::string& key, double now) {
    TOutputStat& o = r.Outputs[key];
    o.Time += o.Stamp - now;
}

}  // namespace tolvex
