#pragma once
#include <string>

namespace tolvex {

// ---- TProbeIntrDialog: a probe cycle ended without its result ----------
constexpr const char* ProbeIntrDialogName = "TProbeIntrDialog";

// The cause texts, one per failed cycle result (1 no touch, 2 collision,
// 3 the operator's stop); the language file may replace them.
extern std::string StrProbeNoTouch;    // "Bez doteku"
extern std::string StrProbeCollision;  // "Kolize"
extern std::string StrProbeUserStop;   // "Přerušeno uživ."
const std::string& ProbeIntrCause(int result);

// Shows the dialog with the cause of `result`. MrYes ("Vrátit na start"):
// the probe goes back along the path; anything else, the dialog's own
// "Ukončit nehýbat" (MrNo) and its window's close button included, leaves
// it where it stopped, which is also the answer when no form shows it.
int AskProbeIntr(int result);

// The dialog's handlers: the log lines of opening, closing and the buttons.
void ProbeIntrFormShow();
void ProbeIntrFormClose();
int ProbeIntrEndClick();     // MrNo
int ProbeIntrReturnClick();  // MrYes

// ---- TCalProbeDialog: what a probe characteristic measurement is to do ---
constexpr const char* CalProbeDialogName = "TCalProbeDialog";

// The dialog's fields; the form keeps them between openings for the whole
// run of the program, the measurement reads them after a Yes.
struct TCalProbeFields {
    // Empty at the start: the operator names the measurement (the form's
    // design text would read as a name).
    std::string name;               // EditName
    std::string points;             // EditPtNum
    std::string diameter;           // EditCalD, mm
    unsigned colour = 0x000000FF;   // ShGraphColor, 0xBBGGRR
    bool spread = false;            // ChBoxSpread
    std::string spreadCount;        // EditSpreadCnt
};
extern TCalProbeFields CalProbeFields;

// Shows the dialog; MrYes when the operator confirmed (OK), else Cancel
// (the answer when no form shows it): no measurement starts.
int AskCalProbe();

void CalProbeFormShow();
void CalProbeFormClose();
int CalProbeOkClick();      // MrYes
int CalProbeCancelClick();  // MrCancel

}  // namespace tolvex
