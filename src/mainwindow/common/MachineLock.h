#pragma once
#include <string>

namespace tolvex {

// The two checks that guard every machine action started from the main
// window: the service key and the machine lock, with the lock's cause as the
// supervision shows it (0 unlocked, 1..17).

// The cause last computed by the supervision or the extents; 0 = unlocked.
extern int LockCauseShown;

// True without a key switch (InputKey) or with the key in its enabling
// state. A refusal logs 6058 and shows message 95 for a second; a failed
// read (Halted) refuses without a message.
bool PovoleniKlicem();

// The first cause that applies, in the order the cause box lists them:
// 1 link, 2 not homed (RequireRefMoveOk), 3 PLC (RequirePlcOk, or the
// spindle check without a PLC), 4 the spindle check's events, 7 another
// unit, 5 magazine state, 6 a missing dynamic correction, 8 unstable inputs
// (RequireInputStabOk); with a job loaded 9 a missing tool, 12 a layer
// without its tool, 13 a path under a clamp; 10 paths beyond the limits
// (RequireMinMaxOk), 11 the job list, 14 and 15 the cyclic tool check's
// reference, 16 disk, 17 RAM. No side effects.
int MachineLockCause();

// True when the machine may start. Every cause that MachineLockCause
// reports refuses, not only the five the lock has its own texts for, so the
// start never goes past what the cause box shows: the refusal logs the
// cause's line and code (3101..3106 for those five, 3107 for the others)
// and shows its error box.
bool MachineLock();
// The lock as the work zero's command sees it: the same, except that paths
// beyond the limits (cause 10) do not close it, since moving the work zero
// is how the operator brings such a job inside the travel.
bool MachineLockForWorkZero();
// The lock as the tool manager sees it, from its menu item to its actions
// and its parking on OK: the same, except for the causes of the loaded job
// (9 to 13), since the manager runs none, and a missing dynamic correction
// (6), which its measuring is there to take.
bool MachineLockForToolManager();
// The same for opening the manager from its menu item, except that a
// magazine state the unit did not verify (5) does not close it either: the
// manager is where the operator checks that state and confirms it.
bool MachineLockToOpenToolManager();

// The cause box as the lock stands now, wherever what it judges changed
// (the supervision's pass, the extents check of a job, the start):
// LockCauseShown := MachineLockCause; a cause puts its text on the box and
// shows it; none hides a box that showed only a cause of the lock (an
// interrupt's box stays for the supervision). True when a cause shows.
bool ShowLockCause();

// The cause box's text for a cause (language texts of the main window); an
// empty text for 0. Causes 6, 9, 12 and 13 name the tool (" T" + number);
// 6 without a tool to name gives no text at all (`changes` false).
std::string LockCauseText(int cause, bool& changes);

// A start-up without a job: the job's own conditions count as met (the
// missing-tool list empty, the layer and clamp checks passed, no tool named).
void LockNoJob();

}  // namespace tolvex
