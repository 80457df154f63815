#pragma once
#include <array>
#include <string>

namespace tolvex {

// The tool manager's work point (Glob.WorkPoint X, Y, Z): a coordinate
// label is selected with a click and a new value typed with the keys.
struct WorkPointEditor {
    int axis = 0;          // 0 none, 1 X, 2 Y, 3 Z
    bool editing = false;  // a value is being typed into the selected label
    std::string oldText;   // the label's text before typing began
    std::array<std::string, 3> texts;
};

// The dialog opens: X and Y brought within 0..the axis limit (Z is not),
// the three texts with 4 decimals, nothing selected.
void WorkPointEditShow(WorkPointEditor& e);
// A click on label 1..3; refused while typing or while the axes move.
bool WorkPointSelect(WorkPointEditor& e, int axis, bool motionActive);

enum class WorkPointKeyResult {
    Ignored,  // nothing changed
    Edited,   // the texts or the selection changed
    Refresh,  // as Edited, and the grid is refreshed (not typing)
    Halt,     // Space while the axes move: the halt request
    Close,    // Enter or Esc while not typing: the OK handler
};
// One key of the form: a typed character, KeyEnter, KeyEscape or 8
// (backspace). While an action runs only Space acts.
WorkPointKeyResult WorkPointKey(WorkPointEditor& e, int key, bool motionActive, bool actionRunning);

// The OK handler's take-over of the texts: X and Y when valid and not
// negative, Z only when it parses as not negative (a negative Z stored on
// Enter stays as stored).
void WorkPointEditStore(const WorkPointEditor& e);

}  // namespace tolvex
