#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// The inputs that stopped each interpolator on its last interrupt.
extern uint16_t IntrCauseIp1;
extern uint16_t IntrCauseIp2;
extern uint16_t IntrCauseIp3;
// The last interrupt came from the program rather than from an input.
extern bool IntrBySoftware;
// Why the program itself asked the machine to halt (a PLC event that
// failed: its number and name), for the interruption dialog's cause line in
// place of "Software"; empty when the operator halted. The outermost
// interrupt handler clears it at its end.
extern std::string HaltCause;
// The PLC event whose failure last halted the machine ("n) name"), with or
// without its quit property: a job that then ends early without a link
// failure names it. A job's start clears it, and so does the outermost
// interrupt handler that the job goes on from.
extern std::string HaltEventCause;
// The main unit was found reset while the interruption dialog stood (its
// counters no longer where the axes stood): the text a job that then ends
// early names as its cause. A job's start clears it.
extern std::string UnitResetCause;
// A dwell is running (or was interrupted and not yet handled).
extern bool DwellRunning;

// Reads the interrupt cause of an interpolator (status registers 4, 5 and 6)
// and, with log set, logs it. A busy answer is asked again (SendReadIp1..3);
// a read the unit did not answer with its register (an unreadable answer, a
// failed send, a unit kept busy) sets Halted and leaves the cause as it was.
void ReadInterruptCauseIp1(bool log);
void ReadInterruptCauseIp2(bool log);
void ReadInterruptCauseIp3(bool log);

// The name of the highest input set in the cause word, following an input
// wired from a DIO unit's alarm output ("IO<d>A<a>") to the DIO input at its
// active level that raised the alarm; empty when no bit is set.
void InputNameIp1(uint16_t cause, std::string& name);
void InputNameIp2(uint16_t cause, std::string& name);
void InputNameIp3(uint16_t cause, std::string& name);

}  // namespace tolvex
