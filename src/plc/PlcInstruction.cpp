#include <string>

#include "base/Log.h"
#include "base/Operator.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "machine/MachineFlags.h"
#include "machine/homing/HomingWait.h"
#include "platform/Clock.h"
#include "config/records/PlcRecord.h"
#include "plc/PlcRun.h"

namespace tolvex {
namespace {

// A raw move or buffered instruction is followed by "L0" until the unit
// takes it, that is until its buffer has room again. The unit's busy answer
// is its flow control and may last as long as the move before it; the
// event's own time-out (or a minute) plus ten seconds bound the wait, after
// which the unit is halted. A wait given up, by the bound or the operator's
// halt, leaves none of the event's blocks running: the unit is halted, its
// axes waited for and what it still held cleared.
constexpr uint64_t kDefaultMoveMs = 60000;
constexpr uint64_t kBeyondMoveMs = 10000;
constexpr int kResendMs = 5;

void WaitForBuffer(const std::string& adr, const std::string& line) {
    TRPlc& p = RPlc;
    const uint64_t bound = (p.Timeout > 0 ? static_cast<uint64_t>(p.Timeout) : kDefaultMoveMs) + kBeyondMoveMs;
    const uint64_t start = GetTickCount64ms();
    for (;;) {
        const uint8_t r = SendCommand(adr + "L0");
        if (r == 0) return;
        if (r != 1 || Halted) break;
        const bool overdue = GetTickCount64ms() - start > bound;
        if (HaltRequest || overdue) {
            if (overdue) Log.AddSysLog("Sys:Flag HALT", 0);
            // The operator's halt request stays for the caller to see.
            bool pending = false;
            StopHomingMove(adr, SendCommand, pending);
            if (overdue) Halted = true;
            break;
        }
        DelayWithMessages(kResendMs);
    }
    p.ErrorText = line;
}

}  // namespace

void SendPlcInstruction(TPlcRun& run) {
    TRPlc& p = RPlc;
    if (p.Adr == 'N') {
        p.ErrorText = "Adr not set";
        FeedOverrideHold = 0;
        if (!p.TestMode)
            Log.AddSysLog("Err:PlcEvent:" + std::to_string(run.event) + "-" + run.name +
                              " Line:" + std::to_string(run.lineCounter) + " (" + p.ErrorText + ")",
                          6154);
        else
            PlcCmdResult(false, "", run);
        return;
    }
    if (p.TestMode) {
        const bool query = run.line == "?" || run.line == "q";
        PlcCmdResult(true, query ? LastAnswer : "not tested in instruction mode", run);
        run.line.clear();
        return;
    }
    const std::string adr(1, p.Adr);
    if (SendCommand(adr + run.line) != 0)
        p.ErrorText = run.line;
    else if (run.line.find_first_of("LC") != std::string::npos)
        WaitForBuffer(adr, run.line);
    run.line.clear();
}

}  // namespace tolvex
