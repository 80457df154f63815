#include "stats/StatsRecord.h"

#include <cstddef>

namespace tolvex {

TRstatistic Rstatistic;

void ShiftSpinHistory(TRstatistic& r) {
    r.SpinHist.insert(r.SpinHist.begin(), 0);
    const size_t keep = r.SpinSmpCnt > 0 ? static_cast<size_t>(r.SpinSmpCnt) : 1;
    if (r.SpinHist.size() > keep) r.SpinHist.resize(keep);
}

void ShiftHomingHistory(const TRstatistic& r, TRMeaStat& m) {
    const size_t keep = r.RefSmpCnt > 0 ? static_cast<size_t>(r.RefSmpCnt) : 1;
    m.DistHistory.insert(m.DistHistory.begin(), TRefAxes{8888, 8888, 8888, 8888});
    m.SumHistory.insert(m.SumHistory.begin(), m.DistSum);
    if (m.DistHistory.size() > keep) m.DistHistory.resize(keep);
    if (m.SumHistory.size() > keep) m.SumHistory.resize(keep);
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
