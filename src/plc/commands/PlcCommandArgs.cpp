/*
 * Turns the text arguments of PLC commands into numbers, checked integers and expanded text, and
 * holds the helpers the command areas share for sending, failing, tracing and asking for a retry.
 * PlcIntArg builds on PlcNumberArg, which leaves the evaluation to EvalPlcOperand. A failed
 * argument comes back as false with the reason in RPlc.ErrorText, so a command can pass the result
 * straight on.
 */
#include "base/Numbers.h"
#include "comm/link/SendCommand.h"
#include "machine/BusyResend.h"
#include "machine/moves/OutRetryDialogLogic.h"
#include "plc/commands/PlcCommands.h"
#include "plc/commands/PlcOperands.h"
#include "config/records/PlcRecord.h"
#include "plc/PlcRun.h"
#include "machine/PlcSeam.h"
#include "plc/PlcVariables.h"

namespace tolvex {
namespace {

// A text that expands into itself must not loop for ever.
constexpr int kMaxExpansions = 32;

}  // namespace

uint8_t PlcSendCommand(const std::string& command) {
    return SendUntilTaken(SendCommand, command, {.withMessages = true});
}

bool PlcFail(const std::string& text) {
    RPlc.ErrorText = text;
    return false;
}

bool PlcNumberArg(const std::string& argument, long double& value, std::string& valueText, TPlcRun& run,
                  const std::string& notSet) {
    // `value` comes from the operand; `check` only proves that valueText reads as a number too. An
    // error text standing after the evaluation fails the argument even when the operand returned
    // true.
    TRPlc& p = RPlc;
    std::string text = argument;
    const bool ok = EvalPlcOperand('/', text, value, valueText, run);
    if (ok && p.ErrorText.empty()) {
        long double check = 0;
        if (ParseNumber(valueText, check, 0, false)) return true;
    }
    if (p.ErrorText.empty()) p.ErrorText = notSet;
    return false;
}

bool PlcIntArg(const std::string& argument, int& value, TPlcRun& run, const std::string& notSet,
               const std::string& outOfRange, int low, int high, const std::string& rangeText) {
    long double v = 0;
    std::string text;
    if (!PlcNumberArg(argument, v, text, run, notSet)) return false;
    // Truncation comes before the range test: for 0-24, an argument of 24.9 passes as 24 and -0.5
    // as 0. The test runs on 64 bits, before the narrowing to int, and a refused number leaves
    // `value` untouched.
    const int64_t n = TruncFloat(v);
    if (n < low || n > high)
        return PlcFail(outOfRange.empty() ? rangeText : outOfRange + std::to_string(n) + rangeText);
    value = static_cast<int>(n);
    return true;
}

bool PlcExpandText(std::string& text) {
    // Each pass replaces one variable, so a variable named inside a replaced value is expanded by
    // a later pass.
    TRPlc& p = RPlc;
    for (int i = 0; i < kMaxExpansions; ++i) {
        std::string value, name;
        p.ErrorText.clear();
        if (!GetPlcVariable(text, value, name)) break;
        if (name.empty() || text.find(name) == std::string::npos) break;
        if (!PlcReplaceAll(text, name, value)) return false;
    }
    // An error containing "Unknown" is dropped, so that text passes as it stands; other errors
    // still fail it.
    if (p.ErrorText.find("Unknown") != std::string::npos) p.ErrorText.clear();
    return p.ErrorText.empty();
}

void PlcTraceOrReport(const TPlcRun& run, const std::string& report) {
    if (RPlc.TestMode)
        PlcCmdResult(true, report, run);
    else
        PlcTrace(run.line);
}

bool PlcAskRetry(int event, const std::string& heading, bool& ended) {
    const TPlcEventProps props = PlcEventProps(event);
    // Set before the early return, so `ended` is also false when no dialog is shown.
    ended = false;
    if (!RPlc.PlcErrStopMach || !props.Retry) return false;
    const std::string cause = PlcEventLabel(event);
    switch (AskOutRetry(heading, cause, props.Ignore != 0)) {
    case OutRetryChoice::Retry:
        return true;
    case OutRetryChoice::Ignore:
        return false;
    case OutRetryChoice::End:
        break;
    }
    ended = true;
    return false;
}

void RegisterPlcCommands() {
    RegisterPlcSettingsCommands();
    RegisterPlcMessageCommands();
    RegisterPlcConditionCommands();
    RegisterPlcStateCommands();
    RegisterPlcMoveCommands();
    RegisterPlcAxisCommands();
    RegisterPlcInputCommands();
    RegisterPlcInputMaskCommands();
    RegisterPlcOutputCommands();
}

}  // namespace tolvex
