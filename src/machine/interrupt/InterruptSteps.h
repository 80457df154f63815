#pragma once
#include <cstdint>
#include <string>

#include "machine/interrupt/InterruptFrame.h"
#include "machine/io/OutputsOff.h"

namespace tolvex {

// The steps the interrupt handler's branches share. A step that returns
// false sends the handler to its common end.

// IpAdr (CntAdr) + command, a busy answer asked again as IntrIpTaken does;
// false when Halted is set afterwards.
bool IntrIpSend(const std::string& command);
bool IntrCntSend(const std::string& command);
// IpAdr + "R" or "G", which acknowledge the interrupt: sent again for as
// long as the unit answers busy because its axes still coast to a stop,
// until the operator's halt request or, at the settling bound, with Halted
// set; false when Halted is set afterwards. (The lift's "K" goes through
// IntrIpTaken.)
bool IntrIpAcknowledge(const std::string& command);
// IpAdr + command accepted (result 0), a busy answer asked again first.
bool IntrIpAccepted(const std::string& command);
// IpAdr (CntAdr) + command until the unit takes it: a busy answer is asked
// again (SendUntilTaken), neither the interrupt served here nor a halt
// request ending that, up to the settling bound. Anything else halts: the
// step is logged ("Err:Intr <command> FAILED"), Halted set and the command
// named as the cause for the operation that ends on it. True when taken.
bool IntrIpTaken(const std::string& command);
bool IntrCntTaken(const std::string& command);
// A whole command line sent under the same busy rule, for the reads that
// parse its answer; the result of its last send (kept busy past the bound:
// ComBusy, with Halted set and the command named as the cause).
uint8_t IntrSendUntilTaken(const std::string& line);
// ReadPositionIp1; false when Halted.
bool IntrReadPosition();
// The same once the unit reports Ip1's axes standing (WaitStandstillIp1):
// right after the stop, reads that agree may come from axes still coasting.
bool IntrReadPositionAtRest();

// Two calls of SendMoveIp1 (the second finishes the block), each repeated
// after an interrupt it meets has been handled one level deeper, then the
// position read.
bool IntrMovePair();

// The speed values of the handler's moves: the rapid Z speed and the
// programmed feed, both within what the unit takes.
int32_t IntrRapidZSpeed();
int32_t IntrFeedSpeed();
// "V" with the value, taken (IntrIpTaken); LastSpeedValue and the frame's
// speed take it.
bool IntrSendSpeed(TIntrFrame& frame, int32_t v);
// The shift (steps) of the global reference Z since the handler began.
int64_t IntrZShift(const TIntrFrame& frame);
// The same for A: the dialog of a new global Z keeps a new A too.
int64_t IntrAShift(const TIntrFrame& frame);

// The outputs off as OutputsOffLogged (machine/io/OutputsOff.h) does,
// logged as "Intr".
bool IntrOutputsOff();
// The deferred start delays of spindle, coolant and air blow whose delay
// type is `type` (1 before the Z return, 2 after it).
void IntrOutputWaits(uint8_t type);
// The independent Z unit was on and is used; with its control mode.
bool IntrIndepZWasOn(const TIntrFrame& frame);

// New global Z: the reference-point dialog ("TRefBodDialog", on the YLP
// screen "TFormPosition"), of which only Z is kept (X and Y go back to
// `before`), "MU", then the job's Z extent checked against the Z travel
// (JobContinuable; "Err:ToolTooLong" or "Err:ToolTooShort" shown). False
// when the handler must end (the "MU" refused, Halted).
bool NewGlobalZSteps(const AxisPos4& before);

// Before a choice that acts on the stopped job (Continue, Stop, Park,
// Reference): whether the unit still counts where the dialog saw the axes.
// A unit switched off and on meanwhile counts from 0 and holds neither the
// job's blocks nor its set-up: the job ends with that cause ("Err:IntrDg
// <choice> refused (unit reset, ...)", Halted), the program's position
// becomes what the unit reports, the machine is no longer homed and the
// unit is set up again, and homing asked for, once the program is idle.
// True when the choice may go on; false when the handler must end (a reset
// unit, or one whose position could not be read at rest).
bool IntrUnitKeptItsPlace(const TIntrFrame& frame, const char* choice);

// The dialog's branches. Continue and New global Z either go back to the
// dialog or end; Stop, Park and Reference always end.
enum class IntrNext { Dialog, End };
IntrNext IntrBranchContinue(TIntrFrame& frame);
IntrNext IntrBranchNewGlobZ(TIntrFrame& frame);
void IntrBranchStop();
void IntrBranchPark();
void IntrBranchReference();

}  // namespace tolvex
