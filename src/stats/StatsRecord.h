#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace tolvex {

// Use of one output, mode or activity: how often it was switched on, its
// running time (start stamp minus end, like every running-time total, so it
// grows negative) and when it last went on.
struct TOutputStat {
    int64_t Start = 0;
    double Time = 0;
    double Stamp = 0;
};

// One homing's values per axis: X, Y, Z, A (mm, degrees for A).
using TRefAxes = std::array<long double, 4>;

// A history entry never written.
constexpr long double kUnwrittenEntry = -9999;

// Homing statistics of one interpolator: the summed travel of each axis and,
// per homing, newest first, the travel of each axis (8888 not measured,
// 9999 the axis that failed, -9999 never written) and the sums after it.
struct TRMeaStat {
    TRefAxes DistSum{};
    std::vector<TRefAxes> DistHistory;
    std::vector<TRefAxes> SumHistory;
};

// Uses of one tool; Tool is the entry's own index.
struct TToolStat {
    int32_t Tool = 0;
    int32_t UnloadCnt = 0;
    int32_t NewToolCnt = 0;
    int32_t MeasureCnt = 0;
};

// One measured probe characteristic; an empty name marks a free entry.
struct TRProbeChar {
    std::string Name;
    int32_t Color = 0;
    int32_t PtCount = 0;
    int32_t SpreadCnt = 0;
    long double CalD = 0;  // the calibration ring's diameter, mm
    double Date = 0;
    std::vector<long double> Pts;  // distance of each touch from the centre, mm
};

// One sample of the independent Z axis.
struct TIndepZSample {
    int64_t Time = 0;  // the millisecond clock
    int32_t Dir = 0;   // last commanded direction, 1 or -1, 0 before any
    uint8_t InCont = 0;
    uint8_t InCal = 0;
    long double Pos = 0;        // mm
    long double SpeedSet = 0;   // mm/s
    long double SpeedCalc = 0;  // mm/s
    uint8_t Torchon = 0;
};

// One entry of the error ring; Time 0 marks a free entry.
struct TRerrStat {
    double Time = 0;
    int32_t Code = 0;
    std::string Text;
};

constexpr int kToolStatCount = 65;   // tools 0..64
constexpr int kErrorRingSize = 500;

// The statistics record. Counters, times and on-since moments of the
// switched outputs, modes and activities live in Outputs by the key the
// statistics file uses without its Start or Time ("Laser", "Chlaz2",
// "Ready", "M90", "Disab5" ...), except the general digital outputs, which
// go by their system output number ("DioOut16" .. "DioOut39" are the file's
// Dio1 .. Dio24). The program's own starts and running time and the spindle
// have fields of their own. Every array has the length its capacity gave
// when it was last sized (InitStatistic, SizeStatisticArrays); loops follow
// the arrays, never the capacities.
struct TRstatistic {
    std::string StatName = "Stats";  // the file Int/<name>-<controller id>
    double StatsDate = 0;            // when the statistics were started
    int64_t StartCnt = 0;            // program starts (the file's TolvStart)
    double StartTime = 0;            // this start (the Tolv on-since moment)
    double RunTime = 0;              // running time (TolvTime), start minus end
    int32_t MtcCnt = 0;              // manual tool changes
    int32_t AtcCnt = 0;              // automatic tool changes
    int32_t CyclesStart = 0;         // machining cycles started
    int32_t Sens1Start = 0;          // tool measurements on the movable sensor
    int32_t Sens2Start = 0;          // on the fixed sensor
    int32_t ProbeTouches = 0;
    uint8_t UseIndepZStat = 0;
    // Capacities, from the configuration file's [STATS] block.
    int32_t SpinSmpCnt = 999;
    int32_t RefSmpCnt = 999;  // homing history length
    int32_t Sens1SmpCnt = 999;
    int32_t Sens2SmpCnt = 999;
    int32_t ProbeSmpCnt = 60;
    int32_t IndepZSmpCnt = 10000;
    int64_t PlcStart = 0;  // PLC event runs
    // Homing: the homings of Ip1, the failures per axis (the file's Errs
    // keys) and the travels of Ip1, Ip2 and Ip3.
    int32_t RefCnt = 0;
    std::array<std::array<int64_t, 4>, 3> RefErrs{};
    std::array<TRMeaStat, 3> RefStats;
    int64_t ProbeStart = 0;  // probing moves started
    // Distance totals of every accepted move block, whole millimetres
    // (degrees for A of Ip1), per interpolator.
    int64_t DistX = 0, DistY = 0, DistZ = 0, DistA = 0;
    int64_t DistX2 = 0, DistY2 = 0, DistZ2 = 0, DistA2 = 0;
    int64_t DistX3 = 0, DistY3 = 0, DistZ3 = 0, DistA3 = 0;
    // The spindle: starts by direction, the running time of both directions
    // (the file's SpinTime), when it last started, and the commanded speeds
    // (the file's Spindle list), newest first (a counter-clockwise start
    // stored negated, 8888 where a PLC event failed, -9999 never written).
    int32_t SpinStart = 0;
    int32_t SpinCCWStart = 0;
    double SpinTime = 0;
    double SpinStartStamp = 0;
    std::vector<int32_t> SpinHist;
    std::map<std::string, TOutputStat> Outputs;
    std::array<TToolStat, kToolStatCount> Tools{};
    std::vector<TRProbeChar> ProbeChars;
    std::vector<TIndepZSample> IndepZSamples;
    int32_t IndepZIndex = 0;  // the next sample to write
    std::array<TRerrStat, kErrorRingSize> Errors{};
};

// An output went on (counted, stamped) or off (its running time booked).
void BookOutputOn(TRstatistic& r, const std::string& key, double now);
void BookOutputOff(TRstatistic& r, const std::string& key, double now);

// A homing starts: both histories move one entry back (the oldest drops
// out); the newest travels are 8888, the newest sums a copy of DistSum.
void ShiftHomingHistory(TRMeaStat& m);

// A new newest entry (0) in the spindle speed history; the oldest drops out.
void ShiftSpinHistory(TRstatistic& r);
// The newest entry; nothing when the history has no entries.
void SetNewestSpin(TRstatistic& r, int32_t value);

extern TRstatistic Rstatistic;

}  // namespace tolvex
