/*
 * Puts two questions to the operator through Op() and reduces each reply to two outcomes: MrYes,
 * or the result that starts no motion. The click handlers log the button and return the matching
 * result.
 */
#include "probe/ProbeDialogs.h"

#include "base/Log.h"
#include "base/Operator.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"

namespace tolvex {

std::string StrProbeNoTouch = "Bez doteku";
std::string StrProbeCollision = "Kolize";
std::string StrProbeUserStop = "Přerušeno uživ.";
TCalProbeFields CalProbeFields;

// Results other than 1 and 2 all get the user-stop text.
const std::string& ProbeIntrCause(int result) {
    if (result == 1) return StrProbeNoTouch;
    if (result == 2) return StrProbeCollision;
    return StrProbeUserStop;
}

int AskProbeIntr(int result) {
    Question q{ProbeIntrDialogName, ProbeIntrCause(result)};
    q.safeResult = MrNo;
    // Any reply but MrYes becomes MrNo, so an unexpected result cannot send the probe back.
    return Op().Ask(q).result == MrYes ? MrYes : MrNo;
}

void ProbeIntrFormShow() { Log.AddSysLog("Sys:ProbeIntrDg Open"); }
void ProbeIntrFormClose() { Log.AddSysLog("Sys:ProbeIntrDg Close"); }

int ProbeIntrEndClick() {
    Log.AddSysLog("Usr:End, do not move");
    return MrNo;
}

int ProbeIntrReturnClick() {
    Log.AddSysLog("Usr:Return to start");
    return MrYes;
}

int AskCalProbe() {
    // The question carries the measurement name currently held in CalProbeFields.
    Question q{CalProbeDialogName, CalProbeFields.name};
    q.safeResult = MrCancel;
    return Op().Ask(q).result == MrYes ? MrYes : MrCancel;
}

void CalProbeFormShow() { Log.AddSysLog("Sys:CalProbeDg Open"); }
void CalProbeFormClose() { Log.AddSysLog("Sys:CalProbeDg Close"); }

int CalProbeOkClick() {
    Log.AddSysLog("Usr:OK");
    return MrYes;
}

int CalProbeCancelClick() {
    Log.AddSysLog("Usr:Cancel");
    return MrCancel;
}

}  // namespace tolvex
