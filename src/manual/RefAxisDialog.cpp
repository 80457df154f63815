/*
 * Computes a new reference coordinate for an axis from its measured position and a tool or pad
 * correction. RefAxisOpen fills the shared RefAxisDlg and must run first; side choices and typed
 * values then pass through Compute, which refreshes the correction and the shown result. RefAxisOk
 * writes the sum to the reference column, and RefAxisClose restores the coordinate display that
 * the opening changed.
 */
#include "manual/RefAxisDialog.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "dialogs/EntryDialogs.h"
#include "machine/sequences/HandWheelPanel.h"
#include "machine/sequences/RefDialogPositions.h"
#include "manual/RefAxis.h"
#include "tools/SpindleTool.h"

namespace tolvex {

TRefAxisDialog RefAxisDlg;

namespace {

// Counts characters, the decimal sign included. A further one starts the text anew.
constexpr size_t kMaxTyped = 6;
constexpr long double kMaxToolDia = 99;

bool IsZ() { return RefAxisDlg.axis == 3; }
bool IsXY() { return RefAxisDlg.axis == 1 || RefAxisDlg.axis == 2; }

// The axis's travel: X, Y, A from 0 up, Z from 0 down.
bool HeldInAxisTravel(long double& v) {
    // A Z limit of -100 allows -100 to 0, an X limit of 300 allows 0 to 300. A limit of the
    // opposite sign leaves just 0. The value is corrected in place, and the return tells whether
    // it had to be.
    const size_t i = static_cast<size_t>(std::clamp(RefAxisDlg.axis, 1, 4) - 1);
    const long double limit = Glob.Limit[0][i];
    const long double low = i == 2 ? std::min(limit, 0.0L) : 0.0L;
    const long double high = i == 2 ? 0.0L : std::max(limit, 0.0L);
    const long double held = std::clamp(v, low, high);
    const bool changed = held != v;
    v = held;
    return changed;
}

// Steps 1 to 4 of the side computation; false when the value did not read.
bool Compute() {
    TRefAxisDialog& d = RefAxisDlg;
    long double value = 0;
    // For A nothing is parsed and `value` stays 0, so no side shifts it.
    if (IsXY() || IsZ()) {
        const std::string& text = IsXY() ? d.toolDia : d.toolHeight;
        if (ParseNumber(Trim(text), value, IsXY() ? 1 : 0, true) != 1) return false;
    }
    long double candidate = d.base;
    switch (d.side) {
        // The tool's centre is half a diameter from the touched edge: base 100 with diameter 6
        // gives 97 for left and down, 103 for right and up.
        case SideLeft: candidate = d.base - value / 2; break;
        case SideRight: candidate = d.base + value / 2; break;
        case SideUp: candidate = d.base + value / 2; break;
        case SideDown: candidate = d.base - value / 2; break;
        case SidePad: candidate = IsZ() ? d.base - value : d.base; break;
        default: break;
    }
    // With X at 2, diameter 6 and the left side, the candidate -1 is held at 0, so the side falls
    // back to centre and 2 is used. At the centre an out-of-range position is clamped without
    // raising posError.
    if (HeldInAxisTravel(candidate) && d.side != SideCentre) {
        // A corrected value outside the travel is not used: the measured one is.
        d.side = SideCentre;
        d.posError = true;
        candidate = d.base;
        HeldInAxisTravel(candidate);
    }
    // Taken after the clamping, so base + correction is the value that passed the travel check.
    d.correction = candidate - d.base;
    d.newRefBod = FormatFixed3(candidate);
    return true;
}

// For Z the tool's length correction comes off as well: base -50, correction -10 and a length of
// 20 give -80.
long double Stored() {
    const TRefAxisDialog& d = RefAxisDlg;
    return d.base + d.correction - (IsZ() ? SpindleTool.ToolLengthCorr : 0);
}

}  // namespace

std::string& RefAxisValueText() { return IsXY() ? RefAxisDlg.toolDia : RefAxisDlg.toolHeight; }

void RefAxisOpen(int axis, long double position, uint8_t mode) {
    TRefAxisDialog& d = RefAxisDlg;
    Log.AddSysLog("Sys:RefBodSetDg Open");
    d.axis = std::clamp(axis, 1, 4);
    d.position = position;
    d.mode = mode;
    // Saved before it is overwritten, since RefAxisClose gives this value back.
    d.savedShowMachine = ShowMachineCoords;
    ShowMachineCoords = true;
    d.posError = false;
    d.correction = 0;
    // Depends on d.axis, which therefore has to be set above.
    d.side = IsZ() ? SidePad : SideCentre;
    d.base = position;
    d.armed = d.editing = false;
    d.currentRef = 0;
    ParseNumber(Trim(RefDialogView.refLabels[static_cast<size_t>(d.axis - 1)]), d.currentRef, 0, false);
    d.mpgPos = FormatFixed3(d.position);
    d.aktRefBod = FormatFixed3(d.currentRef);
    if (mode == 0) {
        // The new reference shown is the one OK stores: a pad that would take
        // Z beyond its travel is not used, from the opening on.
        if (!Compute()) d.newRefBod = FormatFixed3(d.base);
    } else {
        // A touch takes no pad: what is shown is what OK stores.
        d.newRefBod = FormatFixed3(Stored());
    }
}

void RefAxisSetSide(int side) {
    TRefAxisDialog& d = RefAxisDlg;
    if (d.editing) return;
    if (IsZ()) {
        d.side = SidePad;
    } else {
        static const char* const kLines[] = {"Usr:SetRef Cen", "Usr:SetRef Left", "Usr:SetRef Right", "Usr:SetRef Up",
                                             "Usr:SetRef Down"};
        // The range check also protects the index into kLines, which has five entries; SidePad (6)
        // would lie beyond them.
        d.side = side >= SideCentre && side <= SideDown ? side : SideCentre;
        Log.AddSysLog(kLines[d.side]);
    }
    d.armed = false;
    d.posError = false;
    // May itself reset the side to centre and raise posError, so the flag is cleared before the
    // call.
    Compute();
}

void RefAxisValueClick() {
    if (!RefAxisDlg.editing) RefAxisDlg.armed = true;
}

// Typing takes two stages: a click on the value arms it, and the first digit or decimal sign then
// saves the old text and starts editing. Enter and Escape first end an edit and close the dialog
// only when none is open, so confirming a typed value and the dialog takes Enter twice.
int RefAxisKey(char key) {
    TRefAxisDialog& d = RefAxisDlg;
    std::string& text = RefAxisValueText();
    const bool numberChar = (key >= '0' && key <= '9') || key == ',' || key == '.';
    if (numberChar) {
        if (!d.armed) return 0;
        if (!d.editing) {
            d.savedText = text;
            text.clear();
            d.editing = true;
        }
        if (text.size() < kMaxTyped) text += key;
        else text = std::string(1, key);
        return 0;
    }
    if (key == '\b') {
        if (d.editing && !text.empty()) text.pop_back();
        return 0;
    }
    if (key == '\r') {
        if (!d.editing) {
            RefAxisOk();
            return MrYes;
        }
        long double v = 0;
        if (ParseNumber(Trim(text), v, IsXY() ? 1 : 0, false) == 1) {
            // A diameter of 120 is taken as 99.000. Pad heights have no such cap.
            if (IsXY()) v = std::min(v, kMaxToolDia);
            text = Trim(FormatFixed3(v));
            d.editing = d.armed = false;
            d.posError = false;
            if (IsZ()) d.side = SidePad;
            Compute();
        } else {
            // An entry that does not read is dropped: the old text returns, and the correction
            // computed from it still holds.
            text = d.savedText;
            d.editing = d.armed = false;
        }
        return 0;
    }
    if (key == 27) {
        if (d.editing) {
            text = d.savedText;
            d.editing = d.armed = false;
            return 0;
        }
        RefAxisCancel();
        return MrCancel;
    }
    return 0;
}

void RefAxisOk() {
    TRefAxisDialog& d = RefAxisDlg;
    Log.AddSysLog("Usr:Ok");
    // The column counts axes from 0, the dialog from 1.
    WriteRefColumnAxis(d.axis - 1, Stored());
    Log.AddSysLog("Sys:SetRefPos=" + Trim(d.mpgPos) + " New=" + Trim(d.newRefBod) + " Old=" + Trim(d.aktRefBod));
}

void RefAxisCancel() { Log.AddSysLog("Usr:Cancel"); }

// Needed after OK and Cancel alike, as neither of them restores the display flag. Disarming here
// keeps a half-typed state from outliving the dialog.
void RefAxisClose() {
    ShowMachineCoords = RefAxisDlg.savedShowMachine;
    RefAxisDlg.armed = RefAxisDlg.editing = false;
    Log.AddSysLog("Sys:RefBodSetDg Close");
}

}  // namespace tolvex
