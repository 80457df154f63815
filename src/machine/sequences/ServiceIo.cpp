/*
 * Shows and switches the inputs and outputs of the three interpolators and three DIO units on the
 * service dialog's I/O page. A timer tick reads each present unit into ServiceIo, notes what
 * changed and then rewrites only the changed text columns; the colour functions judge the cells
 * from the same record. Output bits are not read from the units but copied from the program's own
 * output states. A toggle sends its command and leaves the display alone, so the new state appears
 * with a later tick.
 */
#include "machine/sequences/ServiceIo.h"

#include "base/BitHelpers.h"
#include "comm/link/LinkGuard.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "lang/DioFuncNames.h"
#include "machine/MachineFlags.h"
#include "config/records/DioUnits.h"
#include "machine/InputWords.h"
#include "machine/io/IpOutputs.h"
#include "machine/OutputStates.h"
#include "machine/SpindleSeam.h"
#include "machine/moves/SystemOutputs.h"
#include "machine/sequences/JogSteps.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/sequences/ServiceDialog.h"

namespace tolvex {

TServiceIo ServiceIo;

namespace {

const char* const kIpOutputNames[8] = {"Vřeteno CW", "Vřeteno CCW", "Chlazení",          "Laser",
                                       "Ofuk",       "Kryt stroje", "Uvolnění nástroje", "Kryt nástrojů"};

void Bits(uint16_t word, std::array<uint8_t, 16>& bits) { WordToBits(word, bits.data()); }

// Any non-zero state becomes 1, so that comparing with the previous bits shows real changes only
// and the colour test against 1 holds.
uint8_t IsOne(uint8_t b) { return b != 0 ? 1 : 0; }

// Inputs come over the link, while the level and interrupt masks come from the configuration on
// every read, so an edited mask takes effect at the next tick.
void ReadIp(int u, TServiceIoUnit& v, uint16_t& word) {
    const TGlob& g = Glob;
    word = u == 0 ? ReadInputsIp1() : u == 1 ? ReadInputsIp2() : ReadInputsIp3();
    Bits(u == 0 ? g.InputLevelMaskIp1 : u == 1 ? g.InputLevelMaskIp2 : g.InputLevelMaskIp3, v.LevelBits);
    Bits(u == 0 ? g.IntrEnableMaskIp1 : u == 1 ? g.IntrEnableMaskIp2 : g.IntrEnableMaskIp3, v.IntrBits);
    const TOutputStates& o = OutputStates;
    const auto i = static_cast<size_t>(u);
    v.OutBits = {};
    // The auxiliary spindles have no entry for Ip1, hence the shift: unit 1 uses entry 0 and unit
    // 2 entry 1. Bit 1 stays 0, because the single spindle flag does not tell the direction and is
    // shown in row 0.
    v.OutBits[0] = IsOne(u == 0 ? o.SpindleOn : o.SpindleOnAux[i - 1]);
    v.OutBits[2] = IsOne(o.CoolantOn[i]);
    v.OutBits[3] = IsOne(o.LaserOn[i]);
    v.OutBits[4] = IsOne(o.AirblowOn[i]);
    v.OutBits[5] = IsOne(o.MCoverOn[i]);
    v.OutBits[6] = IsOne(o.ToolReleased[i]);
    v.OutBits[7] = IsOne(o.TCoverOn[i]);
}

void ReadDio(int d, TServiceIoUnit& v, uint16_t& word) {
    word = ReadDioInputs(d);
    // Only the first DIO unit has its levels loaded; ServiceInputColour gives the other two no
    // level colours.
    if (d == 1) Bits(DioUnits[1].LevelMask, v.LevelBits);
    v.OutBits = {};
    for (size_t i = 0; i < 8; ++i) v.OutBits[i] = IsOne(DioOutputs.SlotStates[static_cast<size_t>(d)][i]);
}

bool IpUnit(int unit) { return unit >= 0 && unit <= 2; }

// Takes rows 2 to 7 only, as both tables start at row 2: row 4 is index 2, the air blow. The
// caller keeps rows 0 and 1 away. The order of kRows and of states must match, or a switch would
// be judged by another output's state.
void ToggleIpOutput(int unit, int row) {
    const TOutputStates& o = OutputStates;
    const auto i = static_cast<size_t>(unit);
    using On = bool (*)(bool);
    using Off = bool (*)();
    struct Pair {
        On on;
        Off off;
    };
    // The switches without a start delay of their own take the delay flag
    // too, so one table serves every row.
    static const Pair kRows[3][6] = {
        {{SetCoolantOn, SetCoolantOff},
         {SetLaserOn, SetLaserOff},
         {SetAirblowOn, SetAirblowOff},
         {[](bool) { return SetMCoverOn(); }, SetMCoverOff},
         {[](bool) { return SetTClampOn(); }, SetTClampOff},
         {[](bool) { return SetTCoverOn(); }, SetTCoverOff}},
        {{SetCoolant2On, SetCoolant2Off},
         {SetLaser2On, SetLaser2Off},
         {SetAirblow2On, SetAirblow2Off},
         {[](bool) { return SetMCover2On(); }, SetMCover2Off},
         {[](bool) { return SetTClamp2On(); }, SetTClamp2Off},
         {[](bool) { return SetTCover2On(); }, SetTCover2Off}},
        {{SetCoolant3On, SetCoolant3Off},
         {SetLaser3On, SetLaser3Off},
         {SetAirblow3On, SetAirblow3Off},
         {[](bool) { return SetMCover3On(); }, SetMCover3Off},
         {[](bool) { return SetTClamp3On(); }, SetTClamp3Off},
         {[](bool) { return SetTCover3On(); }, SetTCover3Off}}};
    const uint8_t states[6] = {o.CoolantOn[i], o.LaserOn[i],    o.AirblowOn[i],
                               o.MCoverOn[i],  o.ToolReleased[i], o.TCoverOn[i]};
    const Pair& p = kRows[unit][row - 2];
    // The choice follows the recorded state, so each press sends the opposite of what the program
    // last noted.
    if (states[row - 2])
        p.off();
    else
        p.on(false);
}

// A running spindle is stopped by either row, whichever way it turns; reversing it therefore takes
// two presses.
void ToggleSpindle(int row) {
    if (OutputStates.SpindleOn) {
        SpindleControl(SpindleOff, 0);
        return;
    }
    // A service start runs at the slowest speed, whatever the job asked for.
    const long double programmed = ProgSpindleSpeed;
    // SpindleControl is given no speed here, so the minimum goes in through the shared
    // ProgSpindleSpeed. It is put back straight after the call, or the job would go on with the
    // service speed.
    ProgSpindleSpeed = Glob.RVreteno[0].MinOtacky;
    SpindleControl(row == 0 ? SpindleCW : SpindleCCW, 0);
    ProgSpindleSpeed = programmed;
}

}  // namespace

void ResetServiceIo() { ServiceIo = TServiceIo{}; }

// Dashes mark cells that have no reading yet, and the colour functions paint them as plain button
// face.
void ServiceIoOpen() {
    for (TServiceIoUnit& u : ServiceIo.Units) {
        u.OutBits = {};
        u.PrevOutBits = {};
        u.InCol0.fill("-");
        u.OutCol0.fill("-");
    }
}

// Zero or a negative setting both come back as 0.
int ServiceIoPeriod() { return Glob.IoTimerCfg > 0 ? Glob.IoTimerCfg : 0; }

bool ServiceIoTick() {
    // A read here while another exchange waits would split it; the next tick
    // comes soon enough.
    if (!LinkOpen || LinkBusy() || JogMoveBusy || MoveRunning || ServiceIo.TickRunning) return false;
    // Guards against a second tick entering while this one is still reading. No path between here
    // and the reset below returns early, and a new one would have to clear the flag or the page
    // would stop refreshing.
    ServiceIo.TickRunning = true;
    std::array<bool, 6> inChanged{}, outChanged{};
    for (int unit = 0; unit < 6; ++unit) {
        if (!ServiceUnitPresent(unit)) continue;
        TServiceIoUnit& v = ServiceIo.Units[static_cast<size_t>(unit)];
        // The reads report failure through Halted, not by their result. It is cleared before each
        // unit so that a failure can be pinned to that unit, then merged with the old value so
        // that neither an earlier halt nor a new failure is lost.
        const bool wasHalted = Halted;
        Halted = false;
        uint16_t word = 0;
        if (IpUnit(unit))
            ReadIp(unit, v, word);
        else
            ReadDio(unit - 2, v, word);
        const bool failed = Halted;
        Halted = wasHalted || failed;
        const auto u = static_cast<size_t>(unit);
        if (failed) {
            // An unreadable answer is no reading: it is not shown as inputs all off.
            v.InUnknown = true;
            v.InCol0.fill("?");
        } else if (word != v.LastInWord || v.InUnknown) {
            // Reached when the word differs or when the last reading failed. The second case
            // matters because the column then holds question marks, which an unchanged word would
            // otherwise leave standing.
            v.LastInWord = word;
            v.InUnknown = false;
            Bits(word, v.InBits);
            inChanged[u] = true;
        }
        // Compared even after a failed input read, since the output bits come from the program's
        // own records.
        if (v.OutBits != v.PrevOutBits) {
            v.PrevOutBits = v.OutBits;
            outChanged[u] = true;
        }
    }
    // The texts are written in a second pass, after all the units have been read.
    for (size_t u = 0; u < 6; ++u) {
        TServiceIoUnit& v = ServiceIo.Units[u];
        if (inChanged[u])
            for (size_t i = 0; i < 16; ++i) v.InCol0[i] = v.InBits[i] ? "1" : "0";
        if (outChanged[u])
            for (size_t i = 0; i < 8; ++i) v.OutCol0[i] = v.OutBits[i] ? "1" : "0";
    }
    ServiceIo.TickRunning = false;
    return true;
}

std::array<std::string, 16> ServiceInputNumbers(int) {
    std::array<std::string, 16> out;
    for (size_t i = 0; i < 16; ++i) out[i] = "In." + std::to_string(i);
    return out;
}

std::array<std::string, 16> ServiceInputNames(int unit) {
    const TGlob& g = Glob;
    switch (unit) {
        case 0: return g.InputNamesIp1;
        case 1: return g.InputNamesIp2;
        case 2: return g.InputNamesIp3;
        // Unit 3 is DioUnits[1], so entry 0 is not used from here.
        default: return DioUnits[static_cast<size_t>(unit - 2)].Names;
    }
}

// Units have eight outputs against sixteen rows, so the lower eight rows keep the dashes.
std::array<std::string, 16> ServiceOutputNames(int unit) {
    std::array<std::string, 16> out;
    out.fill("---");
    for (size_t i = 0; i < 8; ++i)
        out[i] = IpUnit(unit) ? kIpOutputNames[i]
                              : "Out." + std::to_string(i) + "-" +
                                    DioFuncName(DioUnits[static_cast<size_t>(unit - 2)].Outputs[i]);
    return out;
}

IoCellColour ServiceInputColour(int unit, int row) {
    const TServiceIoUnit& v = ServiceIo.Units[static_cast<size_t>(unit)];
    const auto r = static_cast<size_t>(row);
    if (unit >= 4) return IoCellColour::Plain;
    if (v.InCol0[r] == "-" || v.InCol0[r] == "?") return IoCellColour::ButtonFace;
    // An input is active when it equals its level bit: with a level bit of 0, a reading of 0 is
    // active and a reading of 1 shows green. Active inputs turn red only on an interpolator whose
    // interrupt bit is set for that row, and yellow otherwise.
    const bool active = v.InBits[r] == v.LevelBits[r];
    if (!active) return IoCellColour::Green;
    return IpUnit(unit) && v.IntrBits[r] == 1 ? IoCellColour::Red : IoCellColour::Yellow;
}

IoCellColour ServiceOutputColour(int unit, int row) {
    const TServiceIoUnit& v = ServiceIo.Units[static_cast<size_t>(unit)];
    const auto r = static_cast<size_t>(row);
    if (v.InCol0[r] == "-") return IoCellColour::ButtonFace;
    return v.OutBits[r] == 1 ? IoCellColour::Red : IoCellColour::Maroon;
}

// Rows 0 and 1 drive the spindle on Ip1 and do nothing on Ip2 and Ip3. On a DIO unit the row is
// first translated to the system output assigned to it, and a row whose assignment is zero or
// negative is ignored.
void ServiceOutputToggle(int unit, int row) {
    if (unit < 0 || unit > 5 || row < 0 || row > 7 || !ServiceUnitPresent(unit)) return;
    if (unit == 0 && row <= 1) {
        ToggleSpindle(row);
    } else if (IpUnit(unit)) {
        if (row >= 2) ToggleIpOutput(unit, row);
    } else {
        const int d = unit - 2;
        const int32_t output = DioUnits[static_cast<size_t>(d)].Outputs[static_cast<size_t>(row)];
        if (output > 0)
            SetSystemOutput(output, DioOutputs.SlotStates[static_cast<size_t>(d)][static_cast<size_t>(row)] ? 0 : 1);
    }
}

}  // namespace tolvex
