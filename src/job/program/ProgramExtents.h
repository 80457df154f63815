#pragma once
#include <array>
#include <cstdint>

#include "base/AxisTypes.h"
#include "job/program/NcLineClass.h"

namespace tolvex {

// The minimum and maximum of every axis over NcLineList, in machine
// coordinates (Z with the length correction of the tool in use) or in work
// coordinates. False when the program's first motion is an arc or a linear
// move without all of X, Y and Z (its start is then unknown), and when no
// motion was measured at all.
bool ComputeProgramExtents(bool machineCoords, AxisPos4& minimum, AxisPos4& maximum);

// The same measure taken from the lines as the reader writes them: a box
// per tool in work coordinates, from which ComputeProgramExtents answers
// (adding each tool's length correction and leaving out hidden layers as
// it is asked then) while NcLineList stays as it was when Keep was called.
// Where that could differ from reading the program in the last bit, it
// reads the program.
class ExtentsFeed {
public:
    ExtentsFeed();
    void Line(const NcLineRead& line);
    void Keep() const;

    struct ToolBox {
        AxisPos4 min, max;
        bool used = false;
        // An arc outside the XY plane or under a local Z offset: its box
        // depends on the length correction in more than a shift.
        bool zBoundArc = false;
    };
    static constexpr int kTools = 256;

private:
    AxisPos4 cur_{};
    AxisPos4 offset_{};
    uint8_t plane_ = 1;
    int tool_ = 0;
    bool firstMotionSeen_ = false;
    bool firstMotionMeasurable_ = false;
    // A tool number beyond the boxes.
    bool otherTool_ = false;
    // The last line was a move whose point (cur_ moved by offset_) widened
    // the box of the tool still in use: an axis the next move leaves where
    // it was widens that box by nothing.
    bool pointWidened_ = false;
    std::array<ToolBox, kTools> boxes_;
};

// Widens the box by an arc from start to end about centre in the active
// plane, turning clockwise in the plane's own axes when `clockwise`
// (ArcTurnsClockwise), the plane's third axis and A taken at the ends.
void AddArcBox(const AxisPos4& start, const AxisPos4& end, const AxisPos4& centre, bool clockwise,
               AxisPos4& minimum, AxisPos4& maximum);

}  // namespace tolvex
