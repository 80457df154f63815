#pragma once
#include "job/program/LoadedJob.h"
#include <array>
#include <string>

namespace tolvex {

// The job's extents as the main window shows them, and the check against
// the travel limits that gates the cycle start (LoadedJob.MinMaxOk).

enum class ExtentsColour { Work, Machine, Error };

struct TMinMaxDisplay {
    std::string caption;                  // LbLocGlob: "WCS" or "MCS"
    std::array<std::string, 4> min, max;  // LbMinX..A, LbMaxX..A
    std::array<ExtentsColour, 4> minColour{}, maxColour{};
    // LabWarning: the job's paths leave the travel, told whether or not
    // that bars the start (message 7), empty while they fit.
    std::string warning;
    bool startEnabled = false;            // ObrabMnu and SbtnCycleStart
    std::string startPicture;             // ImgBtnCycleStart
};

// `jobLoaded`: a drawing or an NC program is loaded; `lockCause`: the
// machine lock's current cause (the check runs only at 11 or below).
// Work-coordinate extents are checked against the travel limits taken into
// work coordinates; showMachine shows the extents in machine coordinates.
TMinMaxDisplay MinMaxView(bool showMachine, bool jobLoaded, int lockCause);

// The reference points' labels: LbRefBodLocX..A, then LbRefBodGlobX..A;
// sets LocalRefSet.
std::array<std::string, 8> RefBodView();

}  // namespace tolvex
