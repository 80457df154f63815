/*
 * Turns the loaded job's extents into the texts, colours and start button state of the main
 * window, and decides whether the job fits the travel. The texts may be in machine or work
 * coordinates, but the check compares work coordinates in both cases, so switching the display
 * does not change the verdict. The verdict goes into LoadedJob.MinMaxOk as well as into the
 * returned record, and the lock cause is shown only after it is stored.
 */
#include "mainwindow/view/MinMaxView.h"

#include <cmath>

#include "base/AxisHelpers.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "config/CoordConversions.h"
#include "config/Glob.h"
#include "config/StylePaths.h"
#include "job/program/LoadedJob.h"
#include "mainwindow/common/MachineLock.h"

namespace tolvex {
namespace {

constexpr long double kTolerance = 1e-6L;
constexpr int ErrToolpathOutOfLimits = 6057;

std::string Label(long double v) { return FormatFixed3(v); }

}  // namespace

TMinMaxDisplay MinMaxView(bool showMachine, bool jobLoaded, int lockCause) {
    TGlob& g = Glob;
    TMinMaxDisplay d;
    bool ok = true;
    const AxisPos4 mn = showMachine ? LocToGlob(LoadedJob.ExtentsWcsMin) : LoadedJob.ExtentsWcsMin;
    const AxisPos4 mx = showMachine ? LocToGlob(LoadedJob.ExtentsWcsMax) : LoadedJob.ExtentsWcsMax;
    d.caption = showMachine ? "MCS" : "WCS";
    const ExtentsColour normal = showMachine ? ExtentsColour::Machine : ExtentsColour::Work;
    d.minColour.fill(normal);
    d.maxColour.fill(normal);
    // When this fails the labels show dashes and no limit is checked; ok keeps its initial true,
    // so this function does not bar the start.
    if (jobLoaded && lockCause <= 11) {
        for (int i = 0; i < 4; ++i) {
            long double v = AxisOf(mn, i);
            // Keeps a rounding remainder such as -0.0000001 from carrying a minus sign into the
            // label.
            if (v > -kTolerance && v < kTolerance) v = 0;
            d.min[static_cast<size_t>(i)] = Label(v);
            d.max[static_cast<size_t>(i)] = Label(AxisOf(mx, i));
        }
        // The limits in work coordinates: X, Y from 0 to the travel, Z from
        // the (negative) travel to 0, all shifted like the program.
        const AxisPos4 lo = GlobToLoc({0, 0, g.Limit[0][2], 0});
        const AxisPos4 hi = GlobToLoc({g.Limit[0][0], g.Limit[0][1], 0, 0});
        static const char* const kNames[3][2] = {{"Err:Lim.MinX exceeded", "Err:Lim.MaxX exceeded"},
                                                 {"Err:Lim.MinY exceeded", "Err:Lim.MaxY exceeded"},
                                                 {"Err:Lim.MinZ exceeded", "Err:Lim.MaxZ exceeded"}};
        // Only X, Y and Z are checked; A keeps its normal colour whatever its value.
        for (int i = 0; i < 3; ++i) {
            const long double low = AxisOf(lo, i), high = AxisOf(hi, i);
            const long double vMin = AxisOf(LoadedJob.ExtentsWcsMin, i), vMax = AxisOf(LoadedJob.ExtentsWcsMax, i);
            // The tolerance lies on the side of the limit at the origin: X and Y
            // start at 0, Z ends at 0.
            const long double lowTol = i < 2 ? kTolerance : 0, highTol = i < 2 ? 0 : kTolerance;
            // Each end is tested against both limits, because a job may lie wholly past one of
            // them. With limits 0 and 500, a job from 600 to 700 has both ends marked, while one
            // starting at -0.0000005 still passes in X.
            const bool minBad = vMin < low - lowTol || vMin > high + highTol;
            const bool maxBad = vMax < low - lowTol || vMax > high + highTol;
            if (minBad) {
                d.minColour[static_cast<size_t>(i)] = ExtentsColour::Error;
                Log.AddSysLog(kNames[i][0]);
            }
            if (maxBad) {
                d.maxColour[static_cast<size_t>(i)] = ExtentsColour::Error;
                Log.AddSysLog(kNames[i][1]);
            }
            ok = ok && !minBad && !maxBad;
        }
        if (!ok) {
            Log.AddSysLog("Err:Toolpath out of limits", ErrToolpathOutOfLimits);
            d.warning = Msg(7);
            // When the check is not required only the verdict is reversed: the warning, the error
            // colours and the log entries stay. MinMaxOk of 1 therefore does not prove that the
            // paths fit.
            if (!g.RequireMinMaxOk) ok = true;
        }
    } else {
        d.min.fill(" ---.---");
        d.max.fill(" ---.---");
    }
    d.startEnabled = ok;
    d.startPicture = StylePicturePath(ok ? "CycleStartBtn48x48.bmp" : "CycleStartBtn_disab48x48.bmp");
    LoadedJob.MinMaxOk = ok ? 1 : 0;
    // The cause box follows the job now, not only at the supervision's
    // next pass, which does not come while the window is not active.
    ShowLockCause();
    return d;
}

// Besides building the texts this updates LocalRefSet, so it has to run again after the local
// reference point changes.
std::array<std::string, 8> RefBodView() {
    const AxisPos4 &l = Glob.RefBodLoc, &g = Glob.RefBodGlob;
    // A is left out of the test: a local point with only A at 90 still counts as not set.
    LoadedJob.LocalRefSet = (l.X != 0 || l.Y != 0 || l.Z != 0) ? 1 : 0;
    return {FormatFixed3(l.X), FormatFixed3(l.Y), FormatFixed3(l.Z), FormatFixed3(l.A),
            FormatFixed3(g.X), FormatFixed3(g.Y), FormatFixed3(g.Z), FormatFixed3(g.A)};
}

}  // namespace tolvex
