/*
 * Measures a ring from inside: touches go out from the centre at evenly spaced angles, and each
 * touch's distance from the centre becomes one value of a statistics entry. The arguments and a
 * first write of the monitor file are checked before the entry is changed, so a refused call
 * leaves its old contents alone. From then on a failed touch, move or write goes through Failed,
 * which empties the entry. The file text grows in memory and is written out whole after each
 * touch.
 */
#include "probe/ProbeCharacteristic.h"

#include <cmath>
#include <numbers>

#include "base/DelphiDate.h"
#include "base/Log.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "config/ValueForms.h"
#include "job/geometry/Geometry4.h"
#include "machine/moves/PointMoveSeam.h"
#include "platform/FileOps.h"
#include "probe/ProbeTouch.h"
#include "machine/moves/GiveUpScope.h"
#include "stats/StatsInit.h"
#include "stats/StatsRecord.h"

namespace tolvex {
namespace {

constexpr const char* kEol = "\r\n";

bool Write(const std::string& content) {
    const int error = ReplaceFileContent(ProbeMonitorFile(), content, false);
    if (error != 0) Log.AddSysLog("Err:Probe monitor file not written: " + ProbeMonitorFile());
    return error == 0;
}

// A failed measurement leaves no half characteristic behind.
bool Failed(int entry) {
    ClearProbeChar(Rstatistic, entry);
    Rstatistic.ProbeChars[static_cast<size_t>(entry)].Pts.clear();
    return false;
}

}  // namespace

std::string ProbeMonitorFile() { return Glob.ProgDir + "Int/ProbeMon-" + FileNamePart(Glob.ControllerId) + ".txt"; }

bool MeasureProbeCharacteristic(int entry, const std::string& name, const AxisPos4& centre, int32_t points,
                                long double ringDia, int32_t colour) {
    if (points < 1) {
        Log.AddSysLog("Err:Probe characteristic needs a point, not " + std::to_string(points));
        return false;
    }
    if (entry < 0 || static_cast<size_t>(entry) >= Rstatistic.ProbeChars.size()) {
        Log.AddSysLog("Err:Probe characteristic entry " + std::to_string(entry) + " beyond the statistics");
        return false;
    }
    std::string file = "BasePoint= x=" + FormatCfgReal(centre.X) + " y=" + FormatCfgReal(centre.Y) + kEol +
                       "OBJECTS" + kEol + "  POINT" + kEol + "    Layer=T1" + kEol;
    if (!Write(file)) return false;
    // A reference into the statistics, so the fields filled below are already visible there while
    // the touches run.
    TRProbeChar& c = Rstatistic.ProbeChars[static_cast<size_t>(entry)];
    c.PtCount = points;
    c.CalD = ringDia;
    c.Name = name;
    c.Date = static_cast<double>(NowStamp());
    c.Color = colour;
    // Sized before the loop so that index i always has its slot; the check above keeps the count
    // at one or more.
    c.Pts.assign(static_cast<size_t>(points), 0);
    // With 8 points the step is 45 degrees, so i = 2 gives 90 degrees and a vector along +Y. For a
    // ring of 50 mm and a ball of 4 mm the reach is 29 mm.
    const long double step = 360.0L / points;
    const long double reach = ringDia / 2 + Glob.ProbeBallDia;
    // A move to the centre given up on may have left the probe anywhere:
    // a touch from there measures no distance from the centre.
    const GiveUpScope giveUps;
    for (int32_t i = 0; i < points; ++i) {
        MoveToPoint(centre);
        if (giveUps.GaveUp()) return Failed(entry);
        const long double a = i * step * std::numbers::pi_v<long double> / 180;
        const AxisPos4 vector{reach * std::cos(a), reach * std::sin(a), 0, 0};
        AxisPos4 point;
        if (!ProbeTouch(vector, point)) return Failed(entry);
        c.Pts[static_cast<size_t>(i)] = Distance3D(centre, point);
        file += "    Start x=" + FormatCfgReal(point.X) + " y=" + FormatCfgReal(point.Y) + kEol;
        // The file holds every touch made, should a later one fail.
        if (!Write(file)) return Failed(entry);
        // The probe also returns after the last touch, so a successful run ends at the centre.
        MoveToPoint(centre);
        if (giveUps.GaveUp()) return Failed(entry);
    }
    file += std::string("  ENDPOINT") + kEol + "  ENDOBJECTS" + kEol;
    // Losing only the closing lines still fails the measurement and clears the entry.
    return Write(file) || Failed(entry);
}

}  // namespace tolvex
