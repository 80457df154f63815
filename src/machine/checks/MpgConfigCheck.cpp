/*
 * Brings the hand-wheel settings in the main unit's EEPROM into line with Glob. The MpgCheck
 * methods each read one value, compare it and write only on a difference, setting the shared
 * changed flag; that flag decides whether the unit is restarted. A refused EEPROM command throws
 * Refused, which skips all later steps, the restart included, and ends in the single catch of
 * CheckMpgConfig. Values written before the refusal stay written.
 */
#include "machine/checks/MpgConfigCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "base/BitHelpers.h"
#include "base/Log.h"
#include "comm/link/LinkConnect.h"
#include "dialogs/MessageBox.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "comm/link/CommandExchange.h"
#include "comm/link/LinkState.h"
#include "comm/link/SendCommand.h"
#include "comm/units/UnitRegisters.h"
#include "comm/link/ComResult.h"
#include "config/Glob.h"
#include "base/MsgTable.h"
#include "machine/MachineFlags.h"
#include "machine/moves/UnitSetup.h"
#include "base/runstate/AxisARun.h"

namespace tolvex {
namespace {

// A refused EEPROM command ends the check at its failure report.
struct Refused {};

// Drops the first two characters of the last answer; an answer no longer than that gives an empty
// string, not an error.
std::string Payload() { return LastAnswer.size() > 2 ? LastAnswer.substr(2) : std::string(); }

void Send(const std::string& command) {
    if (SendCommand(std::string(1, Glob.IpAdr) + command) != 0) throw Refused{};
}

// The payload comes from the shared LastAnswer, so it has to be taken before another command is
// sent.
std::string Read(const std::string& command) {
    Send(command);
    return Payload();
}

// An EEPROM byte; empty when the answer holds none, which counts as a byte
// that differs.
std::optional<uint8_t> ReadByte(const char* address) {
    std::optional<uint8_t> value;
    if (ReadEepromByte(address, value) != ComAccepted) throw Refused{};
    return value;
}

void WriteByte(const char* address, uint8_t value) {
    if (WriteEepromByte(address, value) != ComAccepted) throw Refused{};
}

std::string FloatText(long double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6Lf", value);
    return text;
}

class MpgCheck {
public:
    bool changed = false;

    void Byte(const char* address, unsigned expected, const char* what) {
        // Only the low eight bits are kept, so a 16-bit mask takes two calls: 0x1234 is stored as
        // 0x34 at 08 and 0x12 at 09.
        const auto byte = static_cast<uint8_t>(expected);
        if (ReadByte(address) == byte) return;
        Change(what);
        WriteByte(address, byte);
    }
    void Float(const char* address, long double expected, const char* what, long double unreadable = -1,
               const std::string& written = {}) {
        long double value = 0;
        // An answer that is no number becomes `unreadable`. The default -1 differs from an
        // expected value of zero or more and so forces a write; Acc and VMax pass 0, so there it
        // counts as equal when 0 is configured.
        if (!ParseNumber(Read(std::string("EFR") + address), value, 1, false)) value = unreadable;
        // The tolerance absorbs rounding in the stored value: 400.0004 against 400 is left alone,
        // 400.002 is rewritten.
        if (std::fabs(value - expected) <= 0.001L) return;
        Change(what);
        Send(std::string("EFW") + address + "," + (written.empty() ? FloatText(expected) : written));
    }
    void Unsigned(const char* address, int32_t expected, const char* what) {
        long double value = 0;
        // An unreadable answer becomes 0 and is then raised to 1, so it matches a configured value
        // of 1 or less and differs from a larger one. With 5000 configured, an answer of 5000 is
        // cut to 1000 and meets the clamped 1000.
        if (!ParseNumber(Read(std::string("EUR") + address), value, 0, false)) value = 0;
        if (value > 1000) value = 1000;
        if (value < 1) value = 1;
        // The unit's value is read within 1..1000, so a configured value
        // outside that range never compared equal: the check rewrote the
        // EEPROM and restarted the unit at every pass. It is compared as
        // the unit would read it back, and still written as configured.
        if (std::to_string(TruncFloat(value)) == std::to_string(std::clamp<int32_t>(expected, 1, 1000))) return;
        Change(what);
        Send(std::string("EUW") + address + "," + std::to_string(expected));
    }
    void Change(const char* what) {
        changed = true;
        Log.AddSysLog(std::string("Sys:Check Mpg cfg ") + what + " changed");
    }
};

void CompareAll(MpgCheck& c) {
    const auto& limit = Glob.Limit[0];
    const auto& gear = Glob.StepsPerMmIp1;
    const auto& vref = Glob.Vref[0];
    c.Byte("08", Glob.IntrEnableMaskIp1 & 0xFF, "Intr Enable 0-7");
    c.Byte("09", Glob.IntrEnableMaskIp1 >> 8, "Intr Enable 8-15");
    c.Byte("0A", Glob.InputLevelMaskIp1 & 0xFF, "Intr Polarity 0-7");
    c.Byte("0B", Glob.InputLevelMaskIp1 >> 8, "Intr Polarity 8-15");
    const char* lo[] = {"10", "14", "18", "1C"};
    const char* loWhat[] = {"LoLim-X", "LoLim-Y", "LoLim-Z", "LoLim-A"};
    for (int i = 0; i < 4; ++i) c.Float(lo[i], 0, loWhat[i], -1, "0");
    c.Float("20", limit[0], "HiLim-X");
    c.Float("24", limit[1], "HiLim-Y");
    // Z is counted downwards: the unit keeps the travel as a positive number.
    c.Float("28", -limit[2], "HiLim-Z");
    c.Float("2C", limit[3], "HiLim-A");
    c.Float("30", gear[0], "Gear-X");
    c.Float("34", gear[1], "Gear-Y");
    c.Float("38", gear[2], "Gear-Z");
    c.Float("3C", gear[3], "Gear-A");
    c.Float("40", Glob.MpgAcc, "Acc", 0);
    c.Float("44", Glob.MpgVMax, "VMax", 0);
    c.Unsigned("48", Glob.MpgTimeout, "Timeout");
    c.Unsigned("4C", Glob.MpgDefSpin, "def Spin spd");
    c.Float("50", vref[0], "VRef-X");
    c.Float("54", vref[1], "VRef-Y");
    c.Float("58", vref[2], "VRef-Z");
    c.Float("5C", vref[3], "VRef-A");
    // Step Mul is compared only when the controller version contains IP171; otherwise address 60
    // is neither read nor written.
    if (Glob.ControllerVer.find("IP171") != std::string::npos) c.Float("60", Glob.MpgStepMul, "Step Mul");
}

// The unit takes its new EEPROM values only when restarted; what a restart
// clears is put back. False when the position restore was refused.
bool Restart() {
    // The positions must be fetched before the restart below, which clears them.
    if (SendCommand(std::string(1, Glob.CntAdr) + "P4") != 0) return true;
    std::vector<std::string> fields;
    std::string rest = Payload();
    // Splits the answer at its commas. "10,20,30" gives three fields and the resize adds "0" for
    // A; fields beyond the fourth are dropped.
    for (size_t at; (at = rest.find(',')) != std::string::npos; rest.erase(0, at + 1)) fields.push_back(rest.substr(0, at));
    fields.push_back(rest);
    fields.resize(4, "0");
    // A slaved A gets 0 put back, whatever position was reported for it.
    if (AxisARun.Slaved) fields[3] = "0";
    for (const std::string& f : fields) {
        long double v = 0;
        // Positions are whole numbers: a field that is empty, unreadable or has a fraction raises
        // Halted, but does not leave Restart.
        if (f.empty() || ParseNumber(f, v, 0, false) == 0 || std::floor(v) != v) Halted = true;
    }
    if (SendCommandDirect(std::string(1, Glob.IpAdr) + "J") != 0) return true;
    // The unit needs time to start again before it can take the restore commands.
    DelayWithMessages(2000);
    for (char unit : {Glob.IpAdr, Glob.Ip2Adr, Glob.Ip3Adr, Glob.DIo1Adr, Glob.DIo2Adr, Glob.DIo3Adr})
        SetUnitChecksumMode(unit, Glob.CheckSum != 0);
    const char* axes[] = {"NX", "NY", "NZ", "NA"};
    // Fields and axis letters share their order: "10,20,30,40" goes back as NX10, NY20, NZ30 and
    // NA40. The first refusal ends the restore before the masks, speed mode and outputs, and the
    // caller reports it as a failure.
    for (int i = 0; i < 4; ++i)
        if (SendCommand(std::string(1, Glob.CntAdr) + axes[i] + fields[static_cast<size_t>(i)]) != 0) return false;
    InitInterruptMasksIp1();
    SetSpeedModeIp1();
    SendCommand(std::string(1, Glob.IpAdr) + "O0," + ByteToHex(OutputByteIp1));
    return true;
}

}  // namespace

void CheckMpgConfig() {
    if (!LinkOpen) return;
    MpgCheck c;
    try {
        if (!Glob.UseMpg) {
            // With the hand wheel unused only this byte is checked; the other settings stay as
            // they are in the EEPROM.
            if (ReadByte("06") != 0xFF) {
                c.changed = true;
                Log.AddSysLog("Sys:Check Mpg cfg MpgUse changed (off)");
                WriteByte("06", 0xFF);
            }
        } else {
            // The two values differ only in bit 7, which is set for control type 1.
            const uint8_t expected = Glob.MpgCtrlType == 1 ? 0x82 : 0x02;
            if (ReadByte("06") != expected) {
                c.changed = true;
                Log.AddSysLog("Sys:Check Mpg cfg MpgUse changed (on)");
                WriteByte("06", expected);
            }
            CompareAll(c);
            if (!c.changed) Log.AddSysLog("Sys:Check Mpg cfg OK");
        }
        // Restarting after all comparisons lets one restart serve every changed value. A refused
        // position restore joins the same failure path as a refused EEPROM command.
        if (c.changed && !Restart()) throw Refused{};
    } catch (const Refused&) {
        Log.AddSysLog("Err:Check Mpg cfg FAILED", 1213);
        ShowMsg(Msg(63), MkError, MbOk);
    }
}

}  // namespace tolvex
