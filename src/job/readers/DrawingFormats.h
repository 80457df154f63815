#pragma once
#include <string>

namespace tolvex {

// The drawing readers of the main window's loads.
enum class DrawingFormat {
    None,  // not a drawing: a program file (job/readers/ProgramFileLoad.h) or nothing
    Ydf,   // ".ydf"
    Hpgl,  // ".plt"
    Drill, // ".drl"
};

// The drawing reader of a file by its extension, in any letter case.
DrawingFormat DrawingFormatOf(const std::string& fileName);

// The one rule of every drawing reader at its limits: geometry that a limit
// would cut goes on (a polyline longer than the builder's area continues as
// a new polyline); what a reader still cannot read is logged where it stands
// (object and line) and counted, and at the end of the load the operator is
// told once how many objects were lost or cut. Nothing when `count` is 0.
void ReportDrawingObjectsLost(int count);

}  // namespace tolvex
