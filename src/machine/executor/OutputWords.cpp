#include <optional>
#include <string>

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/Numbers.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeWords.h"
#include "base/MsgTable.h"
#include "machine/io/DioOutputOps.h"
#include "machine/moves/Dwell.h"
#include "machine/executor/FeedStart.h"
#include "machine/indepz/IndepZStart.h"
#include "machine/interrupt/InterruptHandler.h"
#include "machine/io/IpOutputs.h"
#include "machine/interrupt/LineSteps.h"
#include "machine/executor/LineWords.h"
#include "machine/MachineFlags.h"
#include "config/records/OutputSettings.h"
#include "machine/OutputStates.h"
#include "machine/executor/ProgramLine.h"
#include "machine/ProgramState.h"
#include "machine/io/SpindleControl.h"
#include "machine/SpindleSeam.h"

namespace tolvex {
namespace {

// A unit that holds blocks takes the flush's empty block while the cut
// before it still runs, and its outputs act at once: an output word, the
// operator's program stop and a dwell wait for the axes to stand
// (FlushToStandstill), so that the spindle never stops, nor the laser
// fires, in the middle of a move. M1 only raises the halt request, which
// the next move serves.
constexpr int kMsgProgramStop = 91;

uint8_t Alter() { return OutputSettings.AxisDisableAlter; }

// An output word's switch: what it asked for is kept for the interruption
// its failure leads to (AskedOutputs); a switch that went through forgets
// an earlier failure of the same output. The switch's result.
template <typename T>
bool Asked(std::optional<T>& entry, T value, bool switched) {
    if (switched)
        entry.reset();
    else
        entry = value;
    return switched;
}

// The number of the first M word: its text after "M" up to the next blank.
bool MWordText(std::string_view command, std::string_view& digits) {
    for (size_t at = command.find('M'); at != std::string_view::npos; at = command.find('M', at + 1)) {
        if (at != 0 && command[at - 1] != ' ') continue;
        const size_t end = command.find(' ', at);
        digits = command.substr(at + 1, end == std::string_view::npos ? std::string_view::npos : end - at - 1);
        return !digits.empty();
    }
    return false;
}

bool TwoDigitCode(std::string_view digits) {
    static bool (*const kOps[])() = {CodeM90, CodeM91, CodeM92, CodeM93, CodeM94,
                                     CodeM95, CodeM96, CodeM97, CodeM98, CodeM99};
    if (digits.size() != 2 || digits[0] < '0' || digits[0] > '9' || digits[1] < '0' || digits[1] > '9') return true;
    const int code = (digits[0] - '0') * 10 + (digits[1] - '0');
    if (code == 10 || code == 11) {
        if (FlushToStandstill()) (code == 10 ? CodeM10 : CodeM11)();
        return false;
    }
    if (code < 90) return true;
    if (FlushToStandstill()) {
        OutputJustOn = code % 2 == 0;
        kOps[code - 90]();
    }
    return false;
}

// M7 air blow, M8 coolant: in assist-gas mode only remembered for the feed start.
bool GasOn(uint8_t alterOutput, bool (*on)(bool), std::optional<bool>& asked) {
    if (Alter() == alterOutput) return true;
    if (Glob.AssistGasMode) {
        AssistGasPending = true;
        return true;
    }
    if (!FlushToStandstill() || !Asked(asked, true, on(true))) return false;
    OutputJustOn = true;
    return true;
}

bool OneDigitCode(char code) {
    switch (code) {
        case '0':
            if (!FlushToStandstill()) return false;
            OutputJustOn = false;
            ShowMsg(Msg(kMsgProgramStop), MkInfo, MbOk);
            return true;
        case '1':
            if (!Flush()) return false;
            OutputJustOn = false;
            HaltRequest = true;
            Log.AddSysLog("Sys:Flag HALT");
            return true;
        case '3':
        case '4':
            if (!FlushToStandstill()) return false;
            OutputJustOn = true;
            if (!Asked(AskedOutputs.spindle, static_cast<uint8_t>(code == '3' ? SpindleCW : SpindleCCW),
                       SpindleControl(code == '3' ? SpindleCW : SpindleCCW, 1))) {
                Halted = true;
                return false;
            }
            return true;
        case '5':
            if (!FlushToStandstill()) return false;
            Asked(AskedOutputs.spindle, static_cast<uint8_t>(SpindleOff), SpindleControl(SpindleOff, 1));
            OutputJustOn = false;
            return true;
        case '7': return GasOn(3, SetAirblowOn, AskedOutputs.airblow);
        case '8': return GasOn(2, SetCoolantOn, AskedOutputs.coolant);
        case '9': {
            if (!FlushToStandstill()) return false;
            // Both are tried: one that failed leaves the other on no longer.
            const bool coolant = Alter() == 2 || Asked(AskedOutputs.coolant, false, SetCoolantOff());
            const bool air = Alter() == 3 || Asked(AskedOutputs.airblow, false, SetAirblowOff());
            if (!coolant || !air) return false;
            OutputJustOn = false;
            return true;
        }
        default: return true;
    }
}

// After a torch step: false when the line must end. A torch start that
// failed raised the halt request and left no height control; the operator
// answers it as an interrupt before anything fires, as at the feed start's
// automatic laser start. `again`: the operator continued.
bool ServeTorchStep(bool& again) {
    again = false;
    if (Halted) return false;
    if (!IntrPending && !HaltRequest) return true;
    HandleInterrupt();
    if (Halted) return false;
    again = true;
    return true;
}

// The laser word; in torch mode again from the flush after an interrupt the
// operator continued, going on from where the start got: height control
// still engaged is not looked for again (IndepZStart), a torch that burns
// (Continue lit it again) is not switched on again (SetLaserOn), and the
// descent to the cut height runs once (IndepZLowerToCutHeight). False when
// the line must end.
bool LaserOnWord() {
    for (;;) {
        if (!FlushToStandstill()) return false;
        const bool torch = TorchMode();
        bool again = false;
        if (torch) {
            if (!TorchStartServed(again)) return false;
            if (again) continue;
        }
        if (!SetLaserOn(true)) return false;
        OutputJustOn = true;
        if (!torch) return true;
        LowerTorchToCutHeight();
        if (!ServeTorchStep(again)) return false;
        if (!again) return true;
    }
}

bool OffWord(bool (*off)(), std::optional<bool>& asked) {
    if (!FlushToStandstill() || !Asked(asked, false, off())) return false;
    OutputJustOn = false;
    return true;
}

// Whether the output switched on last ignores a programmed dwell, and where
// its programmed dwell is kept.
bool DwellSkipped(long double seconds) {
    const uint8_t code = LastOutputCode;
    if (code >= 1 && code <= 9) {
        const size_t unit = static_cast<size_t>((code - 1) % 3);
        const int kind = (code - 1) / 3;  // 0 coolant, 1 laser, 2 air blow
        const auto& delays = kind == 0 ? Glob.Coolant : kind == 1 ? Glob.Laser : Glob.Airblow;
        if (delays[unit].IgnoreNCDwell) return true;
        auto& kept = kind == 0 ? OutputStates.CoolantDwell : kind == 1 ? OutputStates.LaserDwell : OutputStates.AirblowDwell;
        kept[unit] = seconds;
        return false;
    }
    if (code == 13) {
        if (Glob.RVreteno[0].NCIgnoreSpinDwell) return true;
        NcSpindleDwell = seconds;
        return false;
    }
    if (code >= 16 && code <= 20) OutputStates.UserOutputDwell[static_cast<size_t>(code - 16)] = seconds;
    return false;
}

}  // namespace

bool MCodeWord(std::string_view command) {
    std::string_view digits;
    if (!MWordText(command, digits)) return true;
    if (digits.size() >= 2) return TwoDigitCode(digits);
    return OneDigitCode(digits[0]);
}

bool LaserAndAirWords(std::string_view command) {
    const RGcodeCfg& w = GcodeCfg;
    if (Alter() != 1 && HasWord(command, w.LaserOn) && !LaserOnWord()) return false;
    if (Alter() != 1 && HasWord(command, w.LaserOff) && !OffWord(SetLaserOff, AskedOutputs.laser)) return false;
    if (Alter() != 3 && HasWord(command, w.OfukOn)) {
        if (!FlushToStandstill() || !Asked(AskedOutputs.airblow, true, SetAirblowOn(true))) return false;
        OutputJustOn = true;
    }
    if (Alter() != 3 && HasWord(command, w.OfukOff) && !OffWord(SetAirblowOff, AskedOutputs.airblow)) return false;
    return true;
}

void DwellWord(std::string_view command) {
    long double x = 0;
    if (!GetWordValue('X', command, x)) return;
    if (Glob.AssistGasMode && AssistGasPending) {
        AssistGasDelay = x;
        return;
    }
    bool skip = false;
    for (;;) {
        if (!FlushToStandstill()) return;
        if (OutputJustOn && DwellSkipped(x)) skip = true;
        if (skip) return;
        if (Dwell(static_cast<int32_t>(TruncFloat(x * 1000)), true)) return;
        // The link ended it, not an input or the operator: the job stops.
        if (Halted) return;
        HandleInterrupt();
        if (Halted) return;
        // The output's own dwell is not repeated: it ran while the output was on.
        skip = OutputJustOn;
    }
}

}  // namespace tolvex
