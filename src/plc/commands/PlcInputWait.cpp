/*
 * Polls the addressed unit's inputs until a caller's test accepts a reading, time runs out or a
 * halt comes, and provides the argument parsing and trace texts that go with such waits. A command
 * parses its pair, waits, then calls PlcClearAfterWait before acting on the result.
 */
#include "plc/commands/PlcInputWait.h"

#include "base/Operator.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "machine/MachineFlags.h"
#include "platform/Clock.h"
#include "plc/commands/PlcCommands.h"
#include "plc/commands/PlcOperands.h"
#include "config/records/PlcRecord.h"
#include "plc/PlcRun.h"

namespace tolvex {
namespace {

// Input reads of a wait are this far apart: the bus stays free for others
// and the window keeps working.
constexpr int kInputPollMs = 5;

}  // namespace

PlcInputWaitEnd WaitPlcInputs(int part, int32_t timeoutMs, const std::function<bool(uint16_t)>& holds) {
    const std::string adr(1, RPlc.Adr);
    const uint64_t bound = timeoutMs > 0 ? static_cast<uint64_t>(timeoutMs) : 0;
    const uint64_t start = GetTickCount64ms();
    PlcInputWaitEnd end;
    for (;;) {
        const uint16_t word = ReadPlcUnitInputs(adr, part);
        ++end.reads;
        // Checked before `holds`, so a word from a failed read is never judged.
        if (Halted) break;
        if (holds(word)) {
            end.met = true;
            break;
        }
        // The time is tested after the reading, so a reading that fits still counts when it
        // arrives late, and even a bound of 0 gets one read.
        if (HaltRequest || GetTickCount64ms() - start > bound) break;
        DelayWithMessages(kInputPollMs);
    }
    end.elapsedMs = GetTickCount64ms() - start;
    return end;
}

bool PlcInputAndState(const std::string& argument, TPlcRun& run, int& input, int& state) {
    // Without a colon the whole argument is taken as the input number, so a bad number is reported
    // ahead of the missing state.
    const size_t colon = argument.find(':');
    if (!PlcIntArg(argument.substr(0, colon), input, run, run.keyword + " input num. not set", "Input num ", 0, 15,
                   " out of range (0-15)"))
        return false;
    if (colon == std::string::npos) return PlcFail(run.keyword + " state not set");
    return PlcIntArg(argument.substr(colon + 1), state, run, run.keyword + " state not set", "Input state ", 0, 1,
                     " out of range (0-1)");
}

int PlcInputPart(int input) { return input < 8 ? 1 : 2; }

bool PlcClearAfterWait(const TPlcRun& run) {
    TRPlc& p = RPlc;
    // Other units, and Ip1 with an interrupt pending, keep their buffer; that counts as success.
    if (IntrPending || p.Adr != Glob.IpAdr) return true;
    if (PlcSendCommand(std::string(1, p.Adr) + "D") == 0) return true;
    return PlcFail(run.keyword + " init");
}

std::string PlcWaitMetText(const PlcInputWaitEnd& end) {
    return "Condition OK in " + std::to_string(end.elapsedMs) + "ms RdCnt:" + std::to_string(end.reads);
}

std::string PlcWaitExpiredText(int32_t timeoutMs) {
    return "Condition timeout expired (" + std::to_string(timeoutMs) + "ms)";
}

}  // namespace tolvex
