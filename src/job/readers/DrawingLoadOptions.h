#pragma once
#include <cstdint>
#include <string>

#include "job/geometry/DrawingLists.h"
#include "base/AxisTypes.h"

namespace tolvex {

// Where a loaded drawing (a drawing file or a drill file) has its local
// zero: at the file's own 0,0, or at the bottom-left corner of its X/Y
// extents, to which the whole drawing is then moved. The setting
// TwoDFilesWorkZero fixes the choice (1 keep, 2 move) or asks the operator
// in the dialog TDxfInputDialog (0).

constexpr const char* DxfInputDialogName = "TDxfInputDialog";

// The dialog's selection: its first button (the file's own 0,0) or its second.
constexpr int DxfSelOwnZero = 1;
constexpr int DxfSelBottomLeft = 2;
// The arrow keys as the dialog's key handler sees them (virtual key codes,
// not characters: 38 and 40 are also '&' and '(').
constexpr int VkUp = 38;
constexpr int VkDown = 40;

// The plane of the drawing (1 XY, 2 XZ, 3 YZ) and whether rapid moves lie in
// it too; set with the active plane whenever the dialog closes.
extern uint8_t DrawingPlane;
extern uint8_t DrawingPlaneRapid;

// Opening: the first button is selected.
int DxfInputDialogShow();
// Up and Down swap the selection; true when the key was one of them.
bool DxfInputKeyDown(int& selection, int virtualKey);
// Enter chooses the selected button as its click does; 0 for other keys.
int DxfInputKeyPress(int selection, int key);
// The two buttons: the file's own 0,0 closes with No, the corner with Yes.
int DxfInputOwnZero();
int DxfInputBottomLeft();
// Every close, whatever ended it: the plane selector's item (0 XY, 1 XZ,
// 2 YZ) becomes the drawing plane and the active plane, the check box the
// rapid-plane flag.
void DxfInputDialogClose(int planeItem, bool rapidInPlane);
// The picture of button 1 or 2 under the selection.
std::string DxfButtonPicture(int button, int selection);

// The loader's question. Asked only when the operator started the load (or
// `askAlways`, the alternative operator screen's load); a load started by the
// program takes the answer the dialog gave last, so a drawing keeps its own
// 0,0 until the dialog has been answered with the corner.
bool DrawingToBottomLeft(bool byOperator, bool askAlways = false);
// Moves every top-level record of the list by (−min X, −min Y) with its
// kind's move; the maximum moves likewise and the minimum becomes 0,0. An
// empty drawing stays as it is.
void MoveDrawingToBottomLeft(EntityList& list, AxisPos4& min, AxisPos4& max);
// Both steps on DrawingList after a drawing or drill file was read.
void PlaceLoadedDrawing(bool byOperator, AxisPos4& min, AxisPos4& max, bool askAlways = false);

// Start-up state: XY, no rapid plane, no answer from the dialog yet.
void ResetDrawingLoadOptions();

}  // namespace tolvex
