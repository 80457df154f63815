#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// The reference-axis dialog (TMpgRefBodSet): one axis of the reference
// point from a machine position, corrected for the tool's radius (X, Y:
// the side of the workpiece the tool touched) or a pad's height (Z). The
// form shows RefAxisDlg and calls the routines below; the result goes to
// the reference-point dialog's reference column.
enum RefAxisSide : int { SideCentre = 0, SideLeft = 1, SideRight = 2, SideUp = 3, SideDown = 4, SidePad = 6 };

struct TRefAxisDialog {
    int axis = 1;            // 1 X, 2 Y, 3 Z, 4 A
    long double position = 0;
    uint8_t mode = 0;        // 0 with the correction panel, 1 a probe touch
    long double currentRef = 0;
    long double base = 0;
    long double correction = 0;
    int side = SideCentre;
    bool savedShowMachine = true;
    bool armed = false;
    bool editing = false;
    std::string savedText;
    // The value labels ToolDia and ToolHeight keep their text between showings.
    std::string toolDia = "0.000";
    std::string toolHeight = "0.000";
    // MpgPos, AktRefBod, NewRefBod as shown.
    std::string mpgPos, aktRefBod, newRefBod;
    bool posError = false;  // LabPosErrorXY "Mimo limity, nepoužito"
};
extern TRefAxisDialog RefAxisDlg;

// FormShow with the fields SetRefAxis passed.
void RefAxisOpen(int axis, long double position, uint8_t mode);
// SetCorPos (ignored while editing); Z always takes the pad.
void RefAxisSetSide(int side);
// ToolDiaClick: arms typing of the diameter (X, Y) or the pad (Z, A).
void RefAxisValueClick();
// FormKeyPress: "0".."9", ",", ".", '\b', '\r', 27. Returns the modal
// result when the key closes the dialog (MrYes on OK, MrCancel), else 0.
int RefAxisKey(char key);
// SBtnOkClick: stores base + correction (Z less the tool's length
// correction) into the reference column; the modal result Yes.
void RefAxisOk();
// SBtnCancelClick.
void RefAxisCancel();
// FormClose: gives the shared display flag back.
void RefAxisClose();
// The text of the value being edited (ToolDia for X, Y; ToolHeight else).
std::string& RefAxisValueText();

}  // namespace tolvex
