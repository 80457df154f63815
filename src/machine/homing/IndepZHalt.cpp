#include "machine/homing/IndepZHalt.h"

#include "base/BitHelpers.h"
#include "base/Log.h"
#include "comm/link/ComResult.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "machine/IndepZState.h"
#include "machine/homing/HomingWait.h"
#include "machine/IndepZUnitLink.h"
#include "machine/moves/StatusRegister6.h"

namespace tolvex {
namespace {

// A busy answer, whether or not it carries the interrupt bit (a unit with
// its interrupt pending after a switch is busy as any other).
bool BusyAnswer(const std::string& answer) { return !answer.empty() && (HexDigitValue(answer[0]) & ~8) == ComBusy; }

// A stop's send: an answer with the interrupt bit counts as taken, since a
// unit that met its switch answers so until the stop's "D" clears it.
uint8_t StopSend(const std::string& command) {
    const uint8_t r = IndepZUnitSend(command);
    return r < ComUnreadable ? static_cast<uint8_t>(r & ~8) : r;
}

uint8_t StopSr6(const std::string&, uint8_t (*)(const std::string&), unsigned& value) {
    switch (ClassifySr6Answer(IndepZExchange("SR6"), value)) {
        case Sr6Answer::Read: return 0;
        case Sr6Answer::Busy: return ComBusy;
        case Sr6Answer::Unreadable: break;
    }
    return ComUnreadable;
}

bool LinkLostUnderHead() { return Glob.IndepZPort == 0 && !LinkOpen; }

}  // namespace

uint8_t IndepZUnitSend(const std::string& command) {
    const std::string answer = IndepZExchange(command);
    if (BusyAnswer(answer)) return ComBusy;
    const int status = answer.empty() ? -1 : HexDigitValue(answer[0]);
    if (status < 0) return answer.empty() ? ComNoAnswer : ComUnreadable;
    return static_cast<uint8_t>(status);
}

bool HaltIndepZAxis() {
    IndepZHaltOwed = true;
    // Over a lost main link nothing reaches the head: waiting out the
    // settling bound would only hold the panel while the head runs on. The
    // restored link halts it first.
    if (LinkLostUnderHead()) {
        Log.AddSysLog("Err:IndepZ halt owed, link lost");
        Halted = true;
        return false;
    }
    bool pending = false;
    // A silent main link is found lost at the first "H" that gives up: the
    // halt ends there, owed.
    const bool stopped = StopHomingMoveOn("", StopSend, StopSr6, pending, LinkLostUnderHead);
    if (stopped) IndepZHaltOwed = false;
    else if (LinkLostUnderHead()) Log.AddSysLog("Err:IndepZ halt owed, link lost");
    return stopped;
}

}  // namespace tolvex
