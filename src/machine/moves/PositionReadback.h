#pragma once
#include <string>

#include "base/AxisTypes.h"

namespace tolvex {

// Position and status reads of the units. An answer that cannot be taken
// sets Halted; a read that gives up leaves Halted set and every record
// unchanged, so callers test Halted afterwards. No loop here waits without
// end: unreadable answers, answers lacking their commas and answers that
// keep changing are each allowed ErrorMaxAtempts further rounds. A unit
// that still answers busy when the operator's halt is requested counts
// against those rounds too; a read given up on it names no link cause and
// leaves the request set. The careful reads then leave Halted set (no
// position was read); the polls leave it clear, for the loop that polled
// to serve the halt.

// "x,y,z,a" (the answer after its status and comma) into steps as they come;
// with aSlaved the A field is not read and A is 0. False when a field is missing or not a number.
bool ParsePositionAnswer(const std::string& text, bool aSlaved, AxisSteps4& steps);

// Ip1 until two successive answers agree; then LastReadSteps (Z negated),
// CurPosMm, the monitors, the independent Z unit and the display.
// Returns at once in hand-wheel mode.
void ReadPositionIp1();
// ReadPositionIp1 at the hand wheel's end: the unit has been told to leave
// hand-wheel mode while UiMode may still say it (a start that failed, the
// wheel switched off), and its position reads as any other time.
void ReadPositionIp1AfterWheel();
// One accepted answer of Ip1; the same updates without the independent Z unit.
void PollPositionIp1();
// Ip2 and Ip3 until two answers agree, into LastReadStepsIp2/3 and PosIp2Mm/PosIp3Mm.
void ReadPositionIp2();
void ReadPositionIp3();
// One accepted answer of Ip2 (Ip3), then its service-dialog display.
void PollPositionIp2();
void PollPositionIp3();
// IndepZPosMm from the independent Z unit's "P"; nothing when it has no address.
void ReadPositionIndepZ();
// Ip1's "@": StatusIp1 := low byte of the answer; false and Halted when
// refused or never answered. A busy unit is asked again, pending window
// messages processed between, until SettleBoundMs (a link cause) or the
// operator's halt request: false then, Halted and LinkFailure untouched,
// the request left for the one that serves it.
bool ReadStatusIp1();
// One accepted "P4" answer of the unit at `address` into `steps`, Z negated.
void ReadPositionAtAddress(char address, AxisSteps4& steps);

// Hands PollPositionIp1..3 to the packet sends, which poll while a packet is
// answered busy, and SettleBoundMs, which bounds that wait once the axes
// stand. The program's wiring calls it once.
void InstallMachinePositionPolls();
// The packet sends poll nothing again.
void RemoveMachinePositionPolls();

}  // namespace tolvex
