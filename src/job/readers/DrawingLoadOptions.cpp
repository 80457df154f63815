#include "job/readers/DrawingLoadOptions.h"

#include "dialogs/EntryDialogs.h"
#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/Operator.h"
#include "config/Glob.h"
#include "job/geometry/Geometry4.h"
#include "job/geometry/GroupGeometry.h"

namespace tolvex {

uint8_t DrawingPlane = 1;
uint8_t DrawingPlaneRapid = 0;

namespace {

constexpr const char* kPlaneNames[3] = {"XY", "XZ", "YZ"};

// The dialog's modal result outlives its showing: a load started by the
// program reads it. Nothing yet counts as "not the corner".
int lastResult = 0;

}  // namespace

int DxfInputDialogShow() { return DxfSelOwnZero; }

bool DxfInputKeyDown(int& selection, int virtualKey) {
    if (virtualKey != VkUp && virtualKey != VkDown) return false;
    selection = selection == DxfSelOwnZero ? DxfSelBottomLeft : DxfSelOwnZero;
    return true;
}

int DxfInputKeyPress(int selection, int key) {
    if (key != KeyEnter) return 0;
    return selection == DxfSelBottomLeft ? DxfInputBottomLeft() : DxfInputOwnZero();
}

int DxfInputOwnZero() {
    Log.AddSysLog("Usr:YdfInDg RefPt=00");
    return MrNo;
}

int DxfInputBottomLeft() {
    Log.AddSysLog("Usr:YdfInDg Refpt=BottomLeft");
    return MrYes;
}

void DxfInputDialogClose(int planeItem, bool rapidInPlane) {
    // The selector is never changed by the operator; an item outside the
    // list would leave every plane-dependent routine returning 0, so XY.
    if (planeItem < 0 || planeItem > 2) planeItem = 0;
    Log.AddSysLog(std::string("Usr:YdfInDg Plane=") + kPlaneNames[planeItem]);
    DrawingPlane = ActivePlane = static_cast<uint8_t>(planeItem + 1);
    DrawingPlaneRapid = rapidInPlane ? 1 : 0;
}

std::string DxfButtonPicture(int button, int selection) {
    return button == selection ? "Btn_down186x33.bmp" : "Btn186x33.bmp";
}

bool DrawingToBottomLeft(bool byOperator, bool askAlways) {
    switch (Glob.TwoDFilesWorkZero) {
        case 0:
            if (byOperator || askAlways) {
                Question q{DxfInputDialogName};
                q.safeResult = MrNo;
                lastResult = Op().Ask(q).result;
            }
            return lastResult == MrYes;
        case 2: return true;
        default: return false;
    }
}

void MoveDrawingToBottomLeft(EntityList& list, AxisPos4& min, AxisPos4& max) {
    // An empty drawing has no corner: its extents are still the start values.
    if (list.Head == nullptr || min.X > max.X || min.Y > max.Y) return;
    const AxisPos4 offset{-min.X, -min.Y, 0, 0};
    MoveEntities(list.Head, offset);
    max.X += offset.X;
    max.Y += offset.Y;
    min.X = 0;
    min.Y = 0;
}

void PlaceLoadedDrawing(bool byOperator, AxisPos4& min, AxisPos4& max, bool askAlways) {
    if (DrawingToBottomLeft(byOperator, askAlways)) MoveDrawingToBottomLeft(DrawingList, min, max);
}

void ResetDrawingLoadOptions() {
    DrawingPlane = 1;
    DrawingPlaneRapid = 0;
    lastResult = 0;
}

}  // namespace tolvex
