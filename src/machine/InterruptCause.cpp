/*
 * Reads from an interpolator's status registers which inputs stopped it, and turns that word into
 * an input name for the log. ReadCause fetches the three registers through ReadRegister and stores
 * the result, then LogCause writes either the software line or the name found by InputName. Each
 * interpolator has its own cause word, but IntrBySoftware is shared, so it describes the unit read
 * last. Finding a name may itself query a DIO unit, so even the InputNameIp calls can cause
 * traffic on the link and set Halted.
 */
#include "machine/InterruptCause.h"

#include <charconv>

#include "base/Log.h"
#include "base/TextHelpers.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "config/records/DioUnits.h"
#include "machine/BusyResend.h"
#include "machine/InputWords.h"
#include "machine/MachineFlags.h"

namespace tolvex {

uint16_t IntrCauseIp1 = 0;
uint16_t IntrCauseIp2 = 0;
uint16_t IntrCauseIp3 = 0;
bool IntrBySoftware = false;
std::string HaltCause;
std::string HaltEventCause;
std::string UnitResetCause;
bool DwellRunning = false;

namespace {

using Sender = uint8_t (*)(const std::string&);

// One status register byte: the answer less its two leading characters in
// hexadecimal; false (and Halted) when the send failed (the last answer is
// then not this register's) or the answer is no number.
bool ReadRegister(Sender send, const std::string& command, int& value) {
    const uint8_t r = send(command);
    // After a failed send the text stays empty, so the test below rejects it instead of parsing an
    // older answer.
    const std::string text = r == 0 && LastAnswer.size() > 2 ? LastAnswer.substr(2) : std::string();
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) {
        Halted = true;
        return false;
    }
    return true;
}

// SR4 and SR5 at one address, SR6 at another; the cause and the software
// flag change only when all three were read.
void ReadCause(Sender send, char causeAddress, char sr6Address, uint16_t& cause, bool dwellCounts) {
    int lo = 0, hi = 0, sr6 = 0;
    if (!ReadRegister(send, std::string(1, causeAddress) + "SR4", lo)) return;
    if (!ReadRegister(send, std::string(1, causeAddress) + "SR5", hi)) return;
    if (!ReadRegister(send, std::string(1, sr6Address) + "SR6", sr6)) return;
    // SR5 holds inputs 8 to 15 and SR4 inputs 0 to 7: hi 0x01 and lo 0x04 give 0x0104, inputs 8
    // and 2.
    cause = static_cast<uint16_t>(hi * 256 + lo);
    IntrBySoftware = (sr6 & 0x10) != 0;
    // An interrupt during a dwell is the program's own.
    if (!IntrBySoftware && dwellCounts && DwellRunning) IntrBySoftware = true;
}

bool IsDigitDashDot(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; }

void InputName(const InputNames16& names, uint16_t cause, std::string& result) {
    result.clear();
    int d = 0, a = 0;
    for (int n = 0; n < 16; ++n) {
        if (!(cause & (1u << n))) continue;
        std::string name = names[n];
        // The size test protects name[4]. In "IO1A2" name[2] gives the DIO unit, 1, and name[4]
        // its alarm output, 2.
        if (name.size() > 4 && UpperCaseStr(name).find("IO") != std::string::npos && IsDigitDashDot(name[2]) &&
            IsDigitDashDot(name[4])) {
            if (name[2] >= '0' && name[2] <= '9') d = name[2] - '0';
            if (name[4] >= '0' && name[4] <= '9') a = name[4] - '0';
            // An input wired from an absent unit is passed over, so result keeps the name of a
            // lower input, or stays empty.
            if (DioAddress(d) == 'N') continue;
            if (d >= 1 && d <= 3) {
                // The DIO inputs are read now, not at the time of the interrupt, so an input that
                // has since left its active level is not found.
                const uint16_t inputs = ReadDioInputs(d);
                const TDioUnit& unit = DioUnits[d];
                // Alarm output 1 is matched against the inputs of IntrEnableMask, another output
                // against those of SetupMask.
                const uint16_t group = a == 1 ? unit.IntrEnableMask : unit.SetupMask;
                for (int m = 0; m < 16; ++m) {
                    const uint16_t bit = static_cast<uint16_t>(1u << m);
                    // The lowest matching DIO input wins, because the loop stops at the first. The
                    // group bit is needed since an input outside the group may be at its level
                    // without having raised this alarm.
                    if ((inputs & bit) == (unit.LevelMask & bit) && (group & bit)) {
                        name = unit.Names[m];
                        break;
                    }
                }
            }
        }
        // The name is still the wiring name when no DIO input matched, so the unit is reported
        // with an unknown cause.
        if (name == "IO" + std::to_string(d) + "A" + std::to_string(a))
            name = "Neznámé (DIO." + std::to_string(d) + ")";
        // Each later hit overwrites the earlier one, which is why the highest input remains.
        result = name;
    }
}

void LogCause(bool log, const char* swLine, const char* causeLine, const InputNames16& names, uint16_t cause) {
    if (!log) return;
    if (IntrBySoftware) {
        Log.AddSysLog(swLine);
        return;
    }
    std::string name;
    InputName(names, cause, name);
    Log.AddSysLog(causeLine + name);
}

}  // namespace

void ReadInterruptCauseIp1(bool log) {
    // Ip1 is read at two addresses: SR4 and SR5 at CntAdr, SR6 at IpAdr. It is also the one unit
    // for which a running dwell marks the interrupt as the program's.
    ReadCause(SendReadIp1, Glob.CntAdr, Glob.IpAdr, IntrCauseIp1, true);
    if (Halted) return;
    LogCause(log, "Sys:Intr cause SW", "Sys:Intr cause:", Glob.InputNamesIp1, IntrCauseIp1);
}

void ReadInterruptCauseIp2(bool log) {
    ReadCause(SendReadIp2, Glob.Ip2Adr, Glob.Ip2Adr, IntrCauseIp2, false);
    if (Halted) return;
    LogCause(log, "Sys:Intr2 cause SW", "Sys:Intr2 cause:", Glob.InputNamesIp2, IntrCauseIp2);
}

void ReadInterruptCauseIp3(bool log) {
    ReadCause(SendReadIp3, Glob.Ip3Adr, Glob.Ip3Adr, IntrCauseIp3, false);
    if (Halted) return;
    LogCause(log, "Sys:Intr cause SW", "Sys:Intr cause:", Glob.InputNamesIp3, IntrCauseIp3);
}

void InputNameIp1(uint16_t cause, std::string& name) { InputName(Glob.InputNamesIp1, cause, name); }
void InputNameIp2(uint16_t cause, std::string& name) { InputName(Glob.InputNamesIp2, cause, name); }
void InputNameIp3(uint16_t cause, std::string& name) { InputName(Glob.InputNamesIp3, cause, name); }

}  // namespace tolvex
