#pragma once
#include <cstdint>

#include "comm/link/LinkState.h"

namespace tolvex {

// Program-wide flags of the running machine operation. Halted, HaltRequest
// and AutoRunActive, which the link reads too, are the link's
// (comm/link/LinkState.h).
// The last move ended on a halt or an interrupt.
extern bool MoveStopped;
// A machining cycle runs and is not paused; set by the machining cycle.
extern bool CycleRunning;
// The motion sequences hold the operator's feed-override steps back (not
// sent while set; the next work move of a job runs its feed start first).
extern uint8_t FeedOverrideHold;
// One override step each, served and cleared by the move loop.
extern bool SpindleUpRequest;
extern bool SpindleDownRequest;
extern bool FeedUpRequest;
extern bool FeedDownRequest;
// The A-axis brake (system output 8) is wired to a digital output; set by
// the digital I/O set-up.
extern bool ABrakeWired;
// The hardware buttons' pollers: one of them reads a unit or waits for a
// release; and the machine was homed from the Home button.
extern bool ButtonPollBusy;
extern bool MachineHomed;
// The last homing of Ip1 ended through its failure exit and none has
// succeeded since: the machine's position is not known, so it is shown not
// homed and never Ready, whatever RequireRefMoveOk asks of the start.
extern bool HomingFailed;

// Nesting depth of the interrupt handler; not 0 while an interrupt is handled.
extern uint8_t IntrDepth;
// The interrupt handler is at work: the interrupt pending is the one it
// serves, and a halt request meets axes that already stop. A busy answer to
// what it sends (an output off or back on) is then no sign of either, and
// is asked again.
bool InterruptBeingServed();
// Code of the output switched on last (13 the spindle from standstill, 0
// after a spindle stop); the program executor reads it.
extern uint8_t LastOutputCode;

// Output images of the three interpolators; the outputs are active low, so
// 255 is everything off. Each connect of the link sets them back, with the
// override requests.
extern uint8_t OutputByteIp1;
extern uint8_t OutputByteIp2;
extern uint8_t OutputByteIp3;
// The link forgets the outputs' images and the override requests at each
// connect; the link cannot name them, so the wiring installs this as its
// connect reset (InstallConnectReset, app/CoreLinks.h).
void ForgetAtConnect();

}  // namespace tolvex
