/*
 * Puts a statistics record into its starting state and keeps its arrays at the lengths its
 * capacity fields ask for. A reset builds a new record aside, carries over the settings that must
 * survive, moves it over the old one and only then sizes the arrays. Sizing can also be called
 * alone after a capacity has changed, and then existing entries are kept.
 */
#include "stats/StatsInit.h"

#include <cerrno>
#include <new>
#include <stdexcept>

#include "base/Log.h"
#include "base/MsgBoxSeam.h"
#include "base/MsgTable.h"
#include "platform/FileOps.h"

namespace tolvex {
namespace {

// A negative count cast directly to size_t would become an enormous length.
size_t Capacity(int32_t count) { return count > 0 ? static_cast<size_t>(count) : 0; }

// The order of the pushes is the order of the result, with the units of a name together: Spin,
// Spin2, Spin3, Chlaz and so on, 71 keys in total.
std::vector<std::string> MakeOutputKeys() {
    std::vector<std::string> keys;
    // Spin and SpinCCW of Ip1 keep their starts in fields of their own; their
    // entries here hold what the fields do not (the CCW running time).
    for (const char* name : {"Spin", "Chlaz", "Laser", "Ofuk"})
        for (const char* unit : {"", "2", "3"}) keys.push_back(std::string(name) + unit);
    keys.push_back("IndepZ");
    for (const char* name : {"TClamp", "TCover", "MCover"})
        for (const char* unit : {"", "2", "3"}) keys.push_back(std::string(name) + unit);
    for (const char* name : {"Ready", "Wait", "Bussy", "Lub", "SpinCCW", "BrakeA", "ClampAuto", "M10", "M90", "M92",
                             "M94", "M96", "M98"})
        keys.push_back(name);
    for (int output = 16; output <= 39; ++output) keys.push_back("DioOut" + std::to_string(output));
    for (int axis = 1; axis <= 12; ++axis) keys.push_back("Disab" + std::to_string(axis));
    return keys;
}

}  // namespace

const std::vector<std::string>& StatsOutputKeys() {
    // Built once, on the first call, so the returned reference stays valid and later calls cost
    // nothing.
    static const std::vector<std::string> keys = MakeOutputKeys();
    return keys;
}

bool SizeStatisticArrays(TRstatistic& r) {
    try {
        const TRefAxes unwritten{kUnwrittenEntry, kUnwrittenEntry, kUnwrittenEntry, kUnwrittenEntry};
        // Shrinking cuts off the high indexes: going from 500 to 300 drops entries 300 to 499.
        // Growing marks only the added entries as unwritten.
        r.SpinHist.resize(Capacity(r.SpinSmpCnt), static_cast<int32_t>(kUnwrittenEntry));
        for (TRMeaStat& m : r.RefStats) {
            m.DistHistory.resize(Capacity(r.RefSmpCnt), unwritten);
            m.SumHistory.resize(Capacity(r.RefSmpCnt), unwritten);
        }
        r.ProbeChars.resize(Capacity(r.ProbeSmpCnt));
        r.IndepZSamples.resize(Capacity(r.IndepZSmpCnt));
        // An index left outside by a shorter array restarts at 0, which is also its value when
        // there are no samples.
        if (r.IndepZIndex < 0 || static_cast<size_t>(r.IndepZIndex) >= r.IndepZSamples.size()) r.IndepZIndex = 0;
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        // Thrown when a capacity is beyond what a vector can ever hold. Arrays resized before the
        // failure keep their new length.
        return false;
    }
}

void ClearProbeChar(TRstatistic& r, int index) {
    if (index < 0 || static_cast<size_t>(index) >= r.ProbeChars.size()) return;
    TRProbeChar& p = r.ProbeChars[static_cast<size_t>(index)];
    p.Name.clear();
    p.Color = 0;
    p.PtCount = 0;
    p.CalD = 0;
    p.Date = 0;
}

void InitStatistic(TRstatistic& r, double now) {
    Log.AddSysLog("Sys:Init Stats", 0);
    // Everything but the capacities, the sampling switch and the program's
    // on-since moment starts again.
    TRstatistic fresh;
    // Any field not copied in this block falls back to its default, so a new capacity or setting
    // that should survive a reset has to be added here.
    fresh.StartTime = r.StartTime;
    fresh.UseIndepZStat = r.UseIndepZStat;
    fresh.SpinSmpCnt = r.SpinSmpCnt;
    fresh.RefSmpCnt = r.RefSmpCnt;
    fresh.Sens1SmpCnt = r.Sens1SmpCnt;
    fresh.Sens2SmpCnt = r.Sens2SmpCnt;
    fresh.ProbeSmpCnt = r.ProbeSmpCnt;
    fresh.IndepZSmpCnt = r.IndepZSmpCnt;
    fresh.StatName = "Stats";
    fresh.StatsDate = now;
    for (const std::string& key : StatsOutputKeys()) fresh.Outputs[key] = TOutputStat{};
    for (int n = 0; n < kToolStatCount; ++n) fresh.Tools[static_cast<size_t>(n)].Tool = n;
    // Sizing must follow this move, because the arrays of r are replaced here along with
    // everything else.
    r = std::move(fresh);
    if (!SizeStatisticArrays(r)) {
        // SizeStatisticArrays reports only success or failure, so the error code for lack of
        // memory is supplied here.
        Log.AddSysLog("Err:Init Stats FAILED ErCode:" + SystemErrorText(ENOMEM), 3030);
        ShowMsg(Msg(320), MkError, MbOk);
    }
}

}  // namespace tolvex
