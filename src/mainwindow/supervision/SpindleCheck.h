#pragma once
#include <string>

namespace tolvex {

// The start-up's check of the spindle: the tool bookkeeping (AktTool, 0 =
// empty) against the machine, which PLC event 121 (the spindle is empty)
// and event 120 (the spindle holds a tool) report. On a mismatch the
// operator brings both into line in TSpindleCheckDialog; the check repeats
// until they agree.

constexpr const char* SpindleCheckDialogName = "TSpindleCheckDialog";

// The dialog's results: any way out but Ignore checks again.
constexpr int SpindleCheckAgain = 1;
constexpr int SpindleCheckIgnored = 2;

// The guards, then the decision table until a row passes, the operator
// ignores the mismatch, or no form answers the dialog. Always true: the
// machine lock keeps the machine still where the check is required but
// cannot run.
bool CheckSpindleStatus();

// "Err:SpindleCheck required, machine lock" (3017) and messages 232, 143, 233.
void ShowSpindleCheckLock();

// The dialog with remove and set-number offered (a tool was found), or with
// set-empty offered (no tool was found). The question's items name the
// offered buttons; its answer is one of the results above.
int ShowSpindleCheckToolFound();
int ShowSpindleCheckNoTool();

// ---- the form's side ----

// Opening: logged; true when the magazine cover is open (its button then
// reads "Zavřít zásobník").
bool SpindleCheckFormShow();
// The buttons; true when the dialog closes.
bool SbtnToolFreeClick();
bool SbtnSetSpindleEmptyClick();
bool SbtnSetToolInSpindleClick();
// The magazine cover switched; returns whether it is open now.
bool SbtnMagControlClick();
// Confirmed: the dialog closes and the check ends, unless the configuration
// requires the check (the lock message then shows and the dialog stays).
bool SbtnIgnoreSpinCheckErrClick();
bool BitBtnOkClick();

// The cover button's caption for the cover's state.
std::string MagControlCaption(bool coverOpen);

}  // namespace tolvex
