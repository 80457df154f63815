/*
 * Runs the extents calculation for the loaded job behind a progress window, then logs the result
 * and has it shown. A drawing, when there is one, is measured from its entities and tool layers;
 * otherwise the NC program is measured. The display is asked for last, once the extents in
 * LoadedJob are complete.
 */
#include "mainwindow/view/JobMinMax.h"

#include <cstdint>
#include <string>

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "config/Glob.h"
#include "dialogs/SmallDialogs.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/LoadedJob.h"
#include "mainwindow/common/MachineLock.h"
#include "mainwindow/view/DrawingExtents.h"
#include "mainwindow/view/JobExtents.h"
#include "platform/Clock.h"

namespace tolvex {

void SpocitejMinimaMaxima() {
    // Without a job file the earlier extents stay as they are and nothing is redrawn.
    if (LoadedJob.JobFileName.empty()) return;
    Log.AddSysLog("Sys:Calc MinMax Start");
    const uint64_t start = GetTickCount64ms();
    MessageWindowSetup box;
    box.height = 45;
    box.memoVisible = false;
    box.okVisible = false;
    box.progressVisible = true;
    OpenMessageWindow(box);
    if (DrawingList.Head == nullptr) {
        ComputeJobExtents();
    } else {
        AxisPos4 min, max;
        Find2DMinmaxXY(min, max);
        long double minZ = 0, maxZ = 0, minZw = 0, maxZw = 0;
        Find2DMinMaxZ(false, minZ, maxZ);
        // This call comes second, so LayerToolsOk and BadToolLayer are left as it sets them.
        Find2DMinMaxZ(true, minZw, maxZw);
        // Both systems share X, Y and a zero A; the zero Z copied along is overwritten just below.
        LoadedJob.ExtentsMcsMin = LoadedJob.ExtentsWcsMin = min;
        LoadedJob.ExtentsMcsMax = LoadedJob.ExtentsWcsMax = max;
        LoadedJob.ExtentsMcsMin.Z = minZ;
        LoadedJob.ExtentsMcsMax.Z = maxZ;
        LoadedJob.ExtentsWcsMin.Z = minZw;
        LoadedJob.ExtentsWcsMax.Z = maxZw;
    }
    // Done after either branch, so that it also wipes the 9999 and -9999 a drawing without usable
    // layers leaves in Z.
    if (Glob.XYOnlyMachine)
        LoadedJob.ExtentsMcsMin.Z = LoadedJob.ExtentsMcsMax.Z = LoadedJob.ExtentsWcsMin.Z = LoadedJob.ExtentsWcsMax.Z = 0;
    CloseMessageWindow();
    Log.AddSysLog("Sys:Calc MinMax End, Time=" + std::to_string(GetTickCount64ms() - start) + " ms");
    const AxisPos4& lo = LoadedJob.ExtentsWcsMin;
    const AxisPos4& hi = LoadedJob.ExtentsWcsMax;
    Log.AddSysLog("Sys:  Xmin=" + FormatFixed3(lo.X) + " Ymin=" + FormatFixed3(lo.Y) + " Zmin=" + FormatFixed3(lo.Z) +
                  " Amin=" + FormatFixed3(lo.A));
    Log.AddSysLog("Sys:  Xmax=" + FormatFixed3(hi.X) + " Ymax=" + FormatFixed3(hi.Y) + " Zmax=" + FormatFixed3(hi.Z) +
                  " Amax=" + FormatFixed3(hi.A));
    LockCauseShown = MachineLockCause();
    ShowExtentsView();
}

bool MinMaxGlobal = false;

void ShowExtentsView() { Op().Show(Display::ExtentsView, MinMaxGlobal ? "1" : "0"); }

}  // namespace tolvex
