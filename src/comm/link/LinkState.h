#pragma once
#include <cstdint>
#include <string>

#include "config/UnitIdentity.h"  // IpolIdOk, which the link's identity check sets

namespace tolvex {

// Run-time state of the controller link shared by every send.

// The link is open and the main unit answered at start-up; sends answer 17 while clear.
extern bool LinkOpen;
// The link was open and was lost under the program (comm/link/LinkLoss.h):
// LinkOpen is clear until a connect brings it back.
extern bool LinkLost;
// The last answer line, a leading LF and a verified checksum removed.
extern std::string LastAnswer;
// The program's count of commands the main unit accepted (wraps 255 to 0).
extern uint8_t CmdIndex;
// Bit 3 of the last status of the main unit (and counter), of Ip2, of Ip3.
extern bool IntrPending;
extern bool IntrPendingIp2;
extern bool IntrPendingIp3;
// The interpolator address and the interrupt flag of channel 1, 2 or 3.
char ChannelAddress(int ip);
bool& ChannelInterruptFlag(int ip);
// The status digit of an answer the unit repeated for the query ">": it is
// older than the query's own answer, whose bit 3 already set `flag`, so it
// may add an interrupt but never take one away.
void RaiseFromRetrieved(bool& flag, int retrieved);
// Sends in progress, nested ones counted (comm/link/LinkGuard.h), and sends that
// are letting window messages through in their wait.
extern int LinkSendDepth;
extern int LinkWaitDepth;

// The link's failure flag, which every operation on the units shares: a final
// link failure (and an unreadable answer) raises it, and the running
// operation must then end; the machine core raises it too (an aborting PLC
// event) and clears it before a reading it wants. A read that finds it raised
// after its first command gives up.
extern bool Halted;
// The give-up latch. Once the link gives up on a command (its answer and
// every repeat query lost, busy past the settling bound, the connection
// gone, the unit reset), what became of the command is unknown: it may have
// run or not. Halted is cleared by every send, so it cannot keep that;
// the latch does, until the handler that ends or stops the job, sequence
// or panel that sent the command clears it, after it stopped the axes,
// switched the outputs off and read the position back. Set by
// NoteLinkFailure (a reported failure of unknown fate), DeclareLinkLost
// and whatever finds the unit reset; held-back failures latch where the
// fate was found unknown (the move loop). A job, sequence or panel checks
// GiveUpLatched() where it checks Halted, and sends nothing more of its own
// work once it is set.
struct TGiveUp {
    bool latched = false;
    // The first command given up on since the last clear, and the failure code.
    std::string command;
    uint8_t code = 0;
};
bool GiveUpLatched();
const TGiveUp& GivenUp();
// Give-ups since the program started; never set back, so an operation can
// tell one that came while it ran.
uint32_t GiveUpCount();
void LatchGiveUp(const std::string& command, uint8_t code);
// Only the handler that ends or stops the job, sequence or panel that sent
// the command: no exchange may call it.
void ClearGiveUp();
// A final failure's code that leaves the command's fate unknown: no answer,
// an unreadable or damaged one, or busy past the wait's bound (a refusal
// is an answer: the command did not run).
bool FateUnknownCode(uint8_t code);
// The operator asked for a halt: a send's busy wait ends on it, and the move
// loop sends the halt command. Cleared at each connect.
extern bool HaltRequest;
// A wait whose command may be left unanswered once the operator halts (the
// independent Z unit's end-of-move poll): while above zero, a send lets
// window messages through before each further attempt and, once
// HaltRequest is set, ends with no answer, neither failed nor reported.
extern int HaltEndsRetries;
class HaltEndsRetriesScope {
public:
    explicit HaltEndsRetriesScope(bool on) : on_(on) { HaltEndsRetries += on_; }
    ~HaltEndsRetriesScope() { HaltEndsRetries -= on_; }
    HaltEndsRetriesScope(const HaltEndsRetriesScope&) = delete;
    HaltEndsRetriesScope& operator=(const HaltEndsRetriesScope&) = delete;

private:
    bool on_;
};
// An automatic operation (job, homing, interrupt handling, service or PLC
// moves) is running; each direct send then lets window messages through once.
extern bool AutoRunActive;
// Report link failures to the operator; the start-up clears it while it
// searches the ports.
extern uint8_t ComErrReport;
// A failed exchange with the main interpolator goes to its error log and a
// ">" answer is resent.
extern uint8_t LogComErrors;

}  // namespace tolvex
