/*
 * Turns the text of PLC command arguments into values. An operand is cut off at the first blank,
 * its variables are replaced by their values, and the result is read as a number or handed to the
 * run's calculator; the axis parser repeats this for X, Y, Z and A over one shrinking text. Errors
 * travel through RPlc.ErrorText, which callers must check even after a true result. The input
 * reader stands apart: it asks a unit for its input bytes and signals failure through Halted.
 */
#include "plc/commands/PlcOperands.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "comm/link/ComResult.h"
#include "comm/link/LinkFailure.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "plc/commands/PlcCommands.h"
#include "config/records/PlcRecord.h"
#include "plc/PlcRun.h"
#include "plc/PlcVariables.h"

namespace tolvex {
namespace {

// A variable may expand into another (P[TOOL.AKTNUM]); a text that expands
// into itself must not loop for ever.
constexpr int kMaxSubstitutions = 32;

// The search resumes behind the inserted text, so a value that contains its own name cannot loop
// here.
void ReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    if (what.empty()) return;
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + with.size()))
        text.replace(pos, what.size(), with);
}

bool IsNumber(const std::string& text, long double& value) {
    return !text.empty() && ParseNumber(text, value, 0, false) != 0;
}

// Replaces the variables of the expression by their values.
bool Substitute(std::string operand, std::string& expression) {
    TRPlc& p = RPlc;
    for (int i = 0; i < kMaxSubstitutions && !Trim(operand).empty(); ++i) {
        std::string value, name;
        const std::string before = p.ErrorText;
        if (!GetPlcVariable(expression, value, name)) {
            // An error that was already set wins over the one from this lookup. The answer is
            // still true, because the caller may evaluate the expression or use it as plain text.
            if (!before.empty())
                p.ErrorText = before;
            else if (p.ErrorText.empty())
                p.ErrorText = "\"" + (name.empty() ? value : name) + "\" is not a variable or number";
            return true;
        }
        if (value.empty()) return PlcFail("Empty variable \"" + name + "\"");
        if (name.empty() || operand.find(name) == std::string::npos) return true;
        if (!PlcReplaceAll(expression, name, value)) return false;
        // The operand serves as the list of names still to replace: each one done is deleted from
        // it, and the loop ends once nothing is left.
        ReplaceAll(operand, name, "");
    }
    return true;
}

}  // namespace

bool PlcReplaceAll(std::string& text, const std::string& what, const std::string& with) {
    if (what.empty()) return true;
    // Only growth is bounded: a long line that expands nothing stays as it is.
    const size_t limit = std::max(kPlcMaxExpandedText, text.size());
    // The result is built apart, so a failure leaves the caller's text untouched.
    std::string out;
    size_t from = 0;
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, from)) {
        out.append(text, from, pos - from);
        out += with;
        from = pos + what.size();
        if (out.size() > limit) break;
    }
    // Counts the unread tail too. With "A+A" and "10" for "A", out is "10+10" and the tail is
    // empty, so 5 characters are compared. After the early break out alone exceeds the limit, so
    // this test fails as well.
    if (out.size() + (text.size() - std::min(from, text.size())) > limit)
        return PlcFail("Expanded text too long (over " + std::to_string(kPlcMaxExpandedText) + " characters)");
    out.append(text, from, std::string::npos);
    text = std::move(out);
    return true;
}

bool EvalPlcOperand(char letter, std::string& text, long double& value, std::string& valueText, TPlcRun& run) {
    TRPlc& p = RPlc;
    value = 0;
    valueText.clear();
    std::string copy = text;
    if (letter != '/') {
        copy = Trim(copy);
        // ParsePlcAxes compares this exact message to tell a missing axis from a bad operand, so
        // both places must change together.
        if (copy.empty() || copy[0] != letter) return PlcFail(" axis not found");
        // "X10" and "X 10" both name the axis.
        copy = Trim(copy.substr(1));
    }
    // An operand holds no blanks: for 'X', "X10 Y20" gives "10" and leaves " Y20". With '/'
    // nothing is trimmed, so a leading blank gives an empty operand and the answer false.
    const size_t blank = copy.find(' ');
    const std::string operand = copy.substr(0, blank);
    const std::string rest = blank == std::string::npos ? std::string() : copy.substr(blank);

    std::string expression = operand;
    if (!Substitute(operand, expression)) return false;
    if (expression.empty()) return false;
    ReplaceAll(expression, "P[", "");
    ReplaceAll(expression, "]", "");

    long double number = 0;
    if (IsNumber(expression, number)) {
        valueText = PlcFullFloat(number);
    } else if (p.CurrentKeyword != "M-INPUT") {
        ReplaceAll(expression, ",", ".");
        std::string result;
        run.calc->Formula = expression;
        if (run.calc->Evaluate(result) && run.calc->ErrorFlag == 0) valueText = result;
    }
    if (valueText.empty()) valueText = expression;

    const bool numeric = IsNumber(valueText, number);
    // A number clears any error the substitution left. A text without an error is consumed with
    // value 0; a text with one keeps both ErrorText and the caller's text.
    if (numeric || p.ErrorText.empty()) {
        text = rest;
        value = numeric ? number : 0;
        p.ErrorText.clear();
    }
    return true;
}

bool ParsePlcAxes(const std::string& text, AxisPos4& target, TPlcRun& run, std::array<bool, 4>* given) {
    TRPlc& p = RPlc;
    const char adr = p.Adr;
    if (adr == 'N') return false;
    // Axes not named keep these values, so the current steps must be fresh before the call, as
    // Move ensures with ReadStart.
    if (adr == Glob.IpAdr)
        target = StepsToMmIp1(CurSteps);
    else if (adr == Glob.Ip2Adr)
        target = StepsToMmIp2(CurStepsIp2);
    else if (adr == Glob.Ip3Adr)
        target = StepsToMmIp3(CurStepsIp3);
    else
        return false;
    long double* axes[] = {&target.X, &target.Y, &target.Z, &target.A};
    const char letters[] = "XYZA";
    std::string remaining = text;
    bool any = false;
    if (given) given->fill(false);
    // Each letter is tried once against the front of the remaining text. For "X10 Z5", X takes 10,
    // Y meets "Z5" and is skipped, Z takes 5 and A finds nothing.
    for (int a = 0; a < 4; ++a) {
        long double v = 0;
        std::string vt;
        if (!EvalPlcOperand(letters[a], remaining, v, vt, run)) {
            if (p.ErrorText != " axis not found") return false;
            p.ErrorText.clear();
            continue;
        }
        if (!p.ErrorText.empty()) return false;
        *axes[a] = v;
        if (given) (*given)[static_cast<size_t>(a)] = true;
        any = true;
    }
    return any;
}

uint16_t ReadPlcUnitInputs(const std::string& address, int part) {
    const TRPlc& p = RPlc;
    // The identity is the one ADR stored for RPlc.Adr, not for `address`, so both must mean the
    // same unit.
    const bool io24 = std::isdigit(static_cast<unsigned char>(p.Adr)) &&
                      p.PlcUnitIdent[static_cast<size_t>((p.Adr - '0') % kPlcUnitIdents)].find("Io24") !=
                          std::string::npos;
    const std::string low = io24 ? "I0" : "I1";
    const std::string high = io24 ? "I1" : "I2";
    // A read that gives no byte fails the wait (Halted), never a level: a
    // busy answer is asked again first; one the unit kept busy, or an
    // answer without its byte, names its cause as a send that failed does.
    const auto readByte = [&address](const std::string& command) -> unsigned {
        const uint8_t r = PlcSendCommand(address + command);
        const std::string hex = r == ComAccepted && LastAnswer.size() > 2 ? LastAnswer.substr(2) : std::string();
        char* end = nullptr;
        const unsigned long v = std::strtoul(hex.c_str(), &end, 16);
        // strtoul would accept a leading blank or sign and stop at a stray character, so the first
        // digit and the end are checked as well.
        if (hex.empty() || !std::isxdigit(static_cast<unsigned char>(hex[0])) || *end != '\0') {
            if (r == ComAccepted || (r == ComBusy && !HaltRequest))
                NoteLinkFailure(address + command, r == ComBusy ? ComBusy : ComUnreadable, address.empty() ? '\0' : address[0],
                                Glob.ComPort, Glob.Baud);
            Halted = true;
            return 0;
        }
        return static_cast<unsigned>(v & 0xFF);
    };
    unsigned lo = 0, hi = 0;
    if (part == 0 || part == 1) lo = readByte(low);
    // Halted is not cleared here, so one already set before the call also ends a two-byte read
    // after the low byte.
    if (Halted && part == 0) return 0;
    if (part == 0 || part == 2) hi = readByte(high);
    // A byte not asked for counts as 0, and the high byte keeps its place: 1 high and 128 low give
    // 384.
    return static_cast<uint16_t>(hi * 256 + lo);
}

}  // namespace tolvex
