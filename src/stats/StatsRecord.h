#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tolvex {

// Use of one output: how often it was switched on, its running time (start
// stamp minus end, like every running-time total) and when it last went on.
struct TOutputStat {
    int64_t Start = 0;
    double Time = 0;
    double Stamp = 0;
};

// One homing's values per axis: X, Y, Z, A (mm, degrees for A).
using TRefAxes = std::array<long double, 4>;

// Homing statistics of one interpolator: the summed travel of each axis and,
// per homing, newest first, the travel of each axis (8888 not measured,
// 9999 the axis that failed, -9999 not homed) and the sums after it.
struct TRMeaStat {
    TRefAxes DistSum{};
    std::vector<TRefAxes> DistHistory;
    std::vector<TRefAxes> SumHistory;
};

// The statistics record; the history sizes come from the configuration file.
struct TRstatistic {
    std::string StatName = "Stats";  // the file Int/<name>-<controller id>
    int64_t StartCnt = 0;            // program starts
    double StartTime = 0;            // this start (date units)
    double RunTime = 0;              // running time, start minus end like every total
    uint8_t UseIndepZStat = 0;
    int32_t SpinSmpCnt = 0;
    int32_t RefSmpCnt = 999;  // homing history length
    int32_t Sens1SmpCnt = 0;
    int32_t Sens2SmpCnt = 0;
    int32_t ProbeSmpCnt = 0;
    int32_t IndepZSmpCnt = 0;
    int64_t PlcStart = 0;  // PLC event runs
    // Homing: the homings of Ip1, the failures per axis and the travels of
    // Ip1, Ip2 and Ip3.
    int32_t RefCnt = 0;
    std::array<std::array<int64_t, 4>, 3> RefErrs{};
    std::array<TRMeaStat, 3> RefStats;
    int64_t ProbeStart = 0;  // probing moves started
    // Distance totals of every accepted move block, whole millimetres
    // (degrees for A of Ip1), per interpolator.
    int64_t DistX = 0, DistY = 0, DistZ = 0, DistA = 0;
    int64_t DistX2 = 0, DistY2 = 0, DistZ2 = 0, DistA2 = 0;
    int64_t DistX3 = 0, DistY3 = 0, DistZ3 = 0, DistA3 = 0;
    // The spindle: starts by direction, the running time (date units, kept
    // as start stamp minus end like every running-time total, so it grows
    // negative), when it last started, and the commanded speeds, newest
    // first, at most SpinSmpCnt of them (a counter-clockwise start stored
    // negated, 8888 where a PLC event failed).
    int32_t SpinStart = 0;
    int32_t SpinCCWStart = 0;
    double SpinTime = 0;
    double SpinStartStamp = 0;
    std::vector<int32_t> SpinHist;
    // The switched outputs by their statistics key ("Laser", "Chlaz2",
    // "ClampAuto", "M90", "Disab5", "DioOut16" ...).
    std::map<std::string, TOutputStat> Outputs;
};

// An output went on (counted, stamped) or off (its running time booked).
void BookOutputOn(TRstatistic& r, const std::string& key, double now);
void BookOutputOff(TRstatistic& r, const std::string& key, double now);

// A homing starts: both histories move one entry back (the oldest beyond
// RefSmpCnt drops out); the newest travels are 8888, the newest sums a copy
// of DistSum.
void ShiftHomingHistory(const TRstatistic& r, TRMeaStat& m);

// A new newest entry (0) in the spindle speed history; the oldest beyond
// SpinSmpCnt falls out.
void ShiftSpinHistory(TRstatistic& r);
// The newest entry; none before the first shift.
void SetNewestSpin(TRstatistic& r, int32_t value);

extern TRstatistic Rstatistic;

}  // namespace tolvex
