/*
 * Lets the operator retype one coordinate of Glob.WorkPoint at a time through three text labels.
 * Selecting a label sets the axis, the first typed character starts editing, and Enter or Esc ends
 * it and clears the selection. Enter writes the limited value to Glob at once, while the final
 * store parses the three texts again. WorkPointEditShow has to run first, because it resets the
 * editor and fills the texts.
 */
#include "tools/WorkPointEdit.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Numbers.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"

namespace tolvex {
namespace {

constexpr int kBackspace = 8;
constexpr size_t kMaxTyped = 9;

long double& Coordinate(int axis) {
    AxisPos4& w = Glob.WorkPoint;
    return axis == 1 ? w.X : axis == 2 ? w.Y : w.Z;
}

// The label's text: 4 decimals without the display's padding, so that the
// text parses back.
std::string Shown(long double v) {
    std::string s = FormatFixed4(v);
    s.erase(0, s.find_first_not_of(' '));
    return s;
}

bool TypedKey(int key) {
    return key == '+' || key == ',' || key == '-' || key == '.' || (key >= '0' && key <= '9');
}

// Enter while typing: a valid value within the coordinate's range is stored
// at once; an invalid text brings the old one back.
void TakeTyped(WorkPointEditor& e) {
    std::string& text = e.texts[static_cast<size_t>(e.axis - 1)];
    long double v = 0;
    if (!ParseNumber(text, v, 0, true)) {
        text = e.oldText;
        return;
    }
    // X and Y are held between 0 and their limit, Z between its limit and 0. With lim[0] at 600, a
    // typed 750 becomes 600 and -5 becomes 0; with lim[2] at -120, a typed -200 becomes -120.
    const Axis4& lim = Glob.Limit[0];
    if (e.axis == 1) v = std::min(std::max(v, 0.0L), lim[0]);
    if (e.axis == 2) v = std::min(std::max(v, 0.0L), lim[1]);
    if (e.axis == 3) v = std::max(std::min(v, 0.0L), lim[2]);
    Coordinate(e.axis) = v;
    text = Shown(v);
}

}  // namespace

void WorkPointEditShow(WorkPointEditor& e) {
    AxisPos4& w = Glob.WorkPoint;
    w.X = std::min(std::max(w.X, 0.0L), Glob.Limit[0][0]);
    w.Y = std::min(std::max(w.Y, 0.0L), Glob.Limit[0][1]);
    e = WorkPointEditor{};
    e.texts = {Shown(w.X), Shown(w.Y), Shown(w.Z)};
}

bool WorkPointSelect(WorkPointEditor& e, int axis, bool motionActive) {
    if (e.editing || motionActive || axis < 1 || axis > 3) return false;
    e.axis = axis;
    Log.AddSysLog(std::string("Usr:WorkPoint Edit") + "XYZ"[axis - 1]);
    return true;
}

WorkPointKeyResult WorkPointKey(WorkPointEditor& e, int key, bool motionActive, bool actionRunning) {
    // Space is tested before actionRunning, so a halt request gets through even while an action
    // runs.
    if (key == ' ') return motionActive ? WorkPointKeyResult::Halt : WorkPointKeyResult::Ignored;
    // A running action owns the dialog; Enter or Esc would close it under the action.
    if (actionRunning) return WorkPointKeyResult::Ignored;
    const bool enterOrEsc = key == KeyEnter || key == KeyEscape;
    if (!e.editing && enterOrEsc) {
        e.axis = 0;
        return WorkPointKeyResult::Close;
    }
    if (e.axis == 0) return WorkPointKeyResult::Ignored;
    std::string& text = e.texts[static_cast<size_t>(e.axis - 1)];
    if (TypedKey(key)) {
        // The first character replaces the whole label instead of extending it; oldText is what
        // Esc or an unreadable entry brings back.
        if (!e.editing) {
            e.oldText = text;
            text.clear();
            e.editing = true;
        }
        // A tenth character is dropped, though the key still reports Edited.
        if (text.size() < kMaxTyped) text += static_cast<char>(key);
        return WorkPointKeyResult::Edited;
    }
    if (!e.editing) return WorkPointKeyResult::Ignored;
    if (key == kBackspace) {
        if (!text.empty()) text.pop_back();
        return WorkPointKeyResult::Edited;
    }
    if (!enterOrEsc) return WorkPointKeyResult::Ignored;
    if (key == KeyEnter) TakeTyped(e);
    else text = e.oldText;
    // TakeTyped finds its label and coordinate through e.axis, so the selection may be cleared
    // only after it has run.
    e.editing = false;
    e.axis = 0;
    return WorkPointKeyResult::Refresh;
}

void WorkPointEditStore(const WorkPointEditor& e) {
    for (int axis = 1; axis <= 3; ++axis) {
        long double v = 0;
        if (ParseNumber(e.texts[static_cast<size_t>(axis - 1)], v, 1, false)) Coordinate(axis) = v;
    }
}

}  // namespace tolvex
