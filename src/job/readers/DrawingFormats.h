#pragma once
#include <string>

namespace tolvex {

// The drawing readers of the main window's loads.
enum class DrawingFormat {
    None,  // not a drawing: a program file (job/program/ProgramFileLoad.h) or nothing
    Ydf,   // ".ydf"
    Hpgl,  // ".plt"
    Drill, // ".drl"
};

// The drawing reader of a file by its extension, in any letter case.
DrawingFormat DrawingFormatOf(const std::string& fileName);

}  // namespace tolvex
