/*
 * Regulates the height of the independent Z head while the torch is on, one step per timer tick. A
 * tick reads the unit's status, lets Mode2 or Mode3 send stop, mask, move and speed commands, then
 * reads the position and records a sample. IndepZRegDir holds the wanted direction and
 * IndepZRegSentDir the one last acted on; the sent one decides whether a move goes on, speeds up
 * or reverses. Reaching an enabled end of travel or losing the position switches the regulation
 * off and raises HaltRequest.
 */
#include "mainwindow/supervision/IndepZTick.h"

#include <cmath>
#include <string>

#include "base/runstate/ConfigDialogState.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "config/Glob.h"
#include "config/UnitAddress.h"
#include "dialogs/MessageBox.h"
#include "machine/Kinematics.h"
#include "machine/MachineFlags.h"
#include "machine/Positions.h"
#include "machine/homing/IndepZHalt.h"
#include "machine/indepz/IndepZControl.h"
#include "machine/indepz/IndepZMoves.h"
#include "machine/IndepZUnitLink.h"
#include "machine/IndepZState.h"
#include "machine/io/GuardedPlcEvent.h"
#include "machine/InputWords.h"
#include "machine/OutputStates.h"
#include "machine/moves/PositionReadback.h"
#include "machine/moves/StatusRegister6.h"
#include "stats/IndepZSampling.h"
#include "mainwindow/plasma/PlasmaPanel.h"

namespace tolvex {

TIndepZTick IndepZTick;

namespace {

// Unknown: the head's position could not be read, so no move of the
// regulation can be reckoned.
enum class Reached { None, Top, Limit, Unknown };

uint16_t Bit(unsigned n) { return static_cast<uint16_t>(1u << (n & 15)); }

// A nonzero polarity means the input is active at 1, zero that it is active at 0.
bool AtLevel(uint16_t inputs, unsigned n, uint8_t pol) { return ((inputs & Bit(n)) != 0) == (pol != 0); }

// Has a 1 for each input that is active high: up on input 2 active high and down on input 3 active
// low give 0x0004.
uint16_t LevelWord() {
    const TGlob& g = Glob;
    uint16_t w = 0;
    if (g.IndepZInUpPol) w |= Bit(g.IndepZInUpNum);
    if (g.IndepZInDnPol) w |= Bit(g.IndepZInDnNum);
    return w;
}

std::string HexByte(unsigned v) {
    static const char* const digits = "0123456789ABCDEF";
    return {digits[(v >> 4) & 15], digits[v & 15]};
}

// The interrupt-enable and level masks, low byte and high byte each.
void SetMasks(uint16_t enable, uint16_t level) {
    // An enable mask of 0x0200 goes out as "SW0,00" and "SW1,02".
    IndepZExchange("SW0," + HexByte(enable & 0xFF));
    IndepZExchange("SW1," + HexByte(enable >> 8));
    IndepZExchange("SW2," + HexByte(level & 0xFF));
    IndepZExchange("SW3," + HexByte(level >> 8));
}

// Positions are 0 at the top and negative below it, so a rapid height of 20 puts the upper end at
// -20.
long double Top() { return Glob.IndepZUseRapidHeight ? -Glob.IndepZRapidHeight : 0; }

void ShowArrow(int state) {
    if (!Glob.MainPanelPlasmaSet || ThcAxisState == state) return;
    if (state == 1)
        ShowAxisUp();
    else if (state == -1)
        ShowAxisDn();
    else
        ShowAxisOk();
}

Reached MoveUp() {
    ReadPositionIndepZ();
    if (!IndepZPosKnown) return Reached::Unknown;
    Reached r = Reached::None;
    // The move is relative and covers all the travel left: from -30 to a top of -20 it is +10 mm,
    // scaled by IndepZKrNaMm. At the top no move is sent, and without IndepZIntrLimUp the
    // regulation simply goes on.
    if (IndepZPosMm < Top())
        IndepZExchange("L" + std::to_string(RoundHalfEven((Top() - IndepZPosMm) * Glob.IndepZKrNaMm)));
    else if (Glob.IndepZIntrLimUp)
        r = Reached::Top;
    ShowArrow(1);
    IndepZRegSentDir = 1;
    return r;
}

Reached MoveDown() {
    ReadPositionIndepZ();
    if (!IndepZPosKnown) return Reached::Unknown;
    Reached r = Reached::None;
    // The lower end is given as a positive depth: at -30 with a limit of 100 the move is 30 - 100
    // = -70 mm.
    if (std::fabs(IndepZPosMm) < Glob.IndepZLimit)
        IndepZExchange("L" + std::to_string(RoundHalfEven((-IndepZPosMm - Glob.IndepZLimit) * Glob.IndepZKrNaMm)));
    else if (Glob.IndepZIntrLimDn)
        r = Reached::Limit;
    IndepZRegSentDir = -1;
    return r;
}

void SpeedReset() {
    if (Glob.IndepZMulCmd == 0) {
        IndepZExchange("XA");
    } else {
        // The percentage must match what the unit was last sent, because SpeedStep multiplies it
        // further.
        IndepZTick.percent = 100;
        IndepZExchange("XM100");
    }
}

// The multiplied percentage stays below 10000 and its speed under
// IndepZRegMax: every tick in the same direction multiplies it again.
void SpeedStep() {
    if (Glob.IndepZMulCmd == 0) {
        IndepZExchange("XU");
        return;
    }
    if (IndepZTick.percent >= 10000) return;
    const int64_t next = RoundHalfEven(IndepZTick.percent * Glob.IndepZVMult);
    // With a start speed of 10, a maximum of 20 and a factor of 1.5, 150 % gives 15 and is sent;
    // the next step, 225 %, would give 22.5, so the speed stays at 150 %.
    if (Glob.IndepZRegMax > next / 100.0L * Glob.IndepZRegStart) {
        IndepZTick.percent = static_cast<int32_t>(next);
        IndepZExchange("XM" + std::to_string(next));
    }
}

Reached Mode2(unsigned status) {
    const TGlob& g = Glob;
    Reached r = Reached::None;
    // This mode has a single input to go by, so each trip of it reverses the head. From rest only
    // stopRequest gets it going, and then downwards.
    if (((status & Bit(g.IndepZInUpNum)) && IndepZRegSentDir != 0) || IndepZTick.stopRequest) {
        if (IndepZRegSentDir == -1) {
            if (g.IndepZUseMult) SpeedReset();
            IndepZExchange("D");
            SetMasks(Bit(g.IndepZInUpNum), LevelWord());
            r = MoveUp();
            if (r == Reached::None) IndepZRegDir = 1;
        } else {
            IndepZExchange("D");
            // Down waits for the same input as up but with the opposite level mask, so the two
            // directions end on opposite states of the input.
            SetMasks(Bit(g.IndepZInUpNum), static_cast<uint16_t>(~LevelWord()));
            r = MoveDown();
            if (r == Reached::None) {
                IndepZRegDir = -1;
                // A request met on the way down first turns the head up and stays set; the next
                // tick turns it down and clears it here.
                IndepZTick.stopRequest = false;
            }
        }
        if (r != Reached::None) return r;
    }
    if (g.IndepZUseMult) {
        if (IndepZRegDir == IndepZRegSentDir)
            SpeedStep();
        else
            SpeedReset();
    }
    IndepZRegSentDir = IndepZRegDir;
    return r;
}

bool Moving() {
    bool bit7 = false, bit6 = false;
    ReadSR6Bits(std::string(1, Glob.IndepZPosAdr), bit7, bit6);
    // Flags that both stay false count as standing, which lets Mode3 send a new move.
    return !bit7 && bit6;
}

// Speed reset of mode 3: the sample's set speed is the start speed again.
void Mode3Reset() { SpeedReset(); }

Reached Mode3() {
    const TGlob& g = Glob;
    const uint16_t inputs = ReadInputsIndepZ();
    IndepZTick.okInput = AtLevel(inputs, g.IndepZInOkNum, g.IndepZInOkPol);
    IndepZTick.calInput = AtLevel(inputs, g.IndepZInCalNum, g.IndepZInCalPol);
    // Up is tested first, so it wins if both inputs are active; with neither active no correction
    // is wanted.
    const int req = AtLevel(inputs, g.IndepZInUpNum, g.IndepZInUpPol)   ? 1
                    : AtLevel(inputs, g.IndepZInDnNum, g.IndepZInDnPol) ? -1
                                                                        : 0;
    IndepZRegDir = req;
    ShowArrow(req);
    const int cur = IndepZRegSentDir;
    const bool mult = g.IndepZUseMult != 0;
    const uint16_t down = Bit(g.IndepZInDnNum), up = Bit(g.IndepZInUpNum);
    // The complement is the level at which an input is no longer active, so the interrupt is set
    // for the end of the request.
    const uint16_t level = static_cast<uint16_t>(~LevelWord());
    Reached r = Reached::None;
    if (req == -1) {
        if (cur == -1) {
            // A block still running only gets faster; one that has ended while down is still
            // wanted is started anew.
            if (Moving()) {
                if (mult) SpeedStep();
            } else {
                IndepZExchange("D");
                SetMasks(down, level);
                r = MoveDown();
            }
        } else if (cur == 0) {
            // From rest this tick sends no move: IndepZRegSentDir becomes -1 below, and the next
            // tick finds the head standing and starts it.
            if (mult) Mode3Reset();
            IndepZExchange("D");
        } else {
            // On a reversal the upward block is ended first, and the speed it had built up is
            // dropped before the new move.
            IndepZExchange("D");
            SetMasks(down, level);
            Mode3Reset();
            r = MoveDown();
        }
    } else if (req == 0) {
        if (cur == 0) {
            if (mult) Mode3Reset();
        } else {
            IndepZExchange("D");
        }
    } else {
        if (cur == -1) {
            IndepZExchange("D");
            Mode3Reset();
            SetMasks(up, level);
            r = MoveUp();
        } else if (cur == 0) {
            if (mult) Mode3Reset();
            IndepZExchange("D");
        } else if (Moving()) {
            if (mult) SpeedStep();
        } else {
            IndepZExchange("D");
            SetMasks(up, level);
            r = MoveUp();
        }
    }
    if (r == Reached::None) IndepZRegSentDir = req;
    return r;
}

void ReachedEvent(Reached r) {
    const bool top = r == Reached::Top;
    const int event = top ? IndepZTopEvent : IndepZLimitEvent;
    const bool passed = RunGuardedPlcEvent(event, "Chyba nezav. osy:dosažení limity") == GuardedEnd::Done;
    if (passed) {
        if (top)
            Log.AddSysLog("Err:Indep.Z axis reach 0", 6173);
        else
            Log.AddSysLog("Err:Indep.Z axis reach limit", 6172);
    }
    // The regulation ends and the halt is raised whether or not the event passed; only the log
    // entry and the message depend on that.
    IndepZTimers.regEnabled = false;
    HaltRequest = true;
    Log.AddSysLog("Sys:Flag HALT");
    IndepZTick.busy = false;
    // What follows concerns only a height test run from the configuration dialog, which ends here
    // with the torch flag off and the axis stopped.
    if (!ConfigDialogState.IndepZTestActive) return;
    IndepZTorchOn = false;
    IndepZStop(true);
    ConfigDialogState.IndepZTestActive = 0;
    if (passed) ShowMsg(Msg(187) + "\r\n" + Msg(188), MkError, MbOk);
}

// A move reckoned from the last reading of a head that the unit no longer
// tells the position of could run it into the sheet or past its travel. The
// regulation ends as at its limits, with the head halted where it stands
// (its block may run to the end of the travel) and the halt raised; the
// timer is off after it, so the cause is told once, not at every tick.
void EndWithPositionUnknown() {
    IndepZTimers.regEnabled = false;
    HaltIndepZAxis();
    HaltRequest = true;
    Log.AddSysLog("Sys:Flag HALT");
    IndepZMoveFromKnownPosition("regulation");
    IndepZTick.busy = false;
}

}  // namespace

void IndepZAxisTimerTimer() {
    if (!IndepZTimers.regEnabled || IndepZTick.busy || UnitAbsent(Glob.IndepZPosAdr) || !OutputStates.LaserOn[0])
        return;
    // Every way out below must clear this flag, here or in ReachedEvent or EndWithPositionUnknown;
    // a return that left it set would block all later ticks.
    IndepZTick.busy = true;
    if (!IndepZPosKnown) {
        EndWithPositionUnknown();
        return;
    }
    const unsigned status = Sr6Register(IndepZExchange("SR4"));
    Reached r = Reached::None;
    switch (Glob.IndepZControl) {
        case 2: r = Mode2(status); break;
        case 3: r = Mode3(); break;
        // Control value 1, which PresetToLayer sets for a row without THC, ends here with no move
        // and no sample.
        default:
            IndepZTick.busy = false;
            return;
    }
    if (r == Reached::Unknown) {
        EndWithPositionUnknown();
        return;
    }
    if (r != Reached::None) {
        ReachedEvent(r);
        return;
    }
    // Read after the commands so that the sample has a fresh position; if this leaves the position
    // unknown, the next tick ends the regulation.
    ReadPositionIndepZ();
    RecordIndepZSample();
    IndepZTick.busy = false;
}

void ResetIndepZTick() { IndepZTick = TIndepZTick{}; }

}  // namespace tolvex
