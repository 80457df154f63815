/*
 * Checks the operator's control inputs, such as start, stop and the user PLC buttons, before they
 * are relied on. For each function in use it asks whether the unit exists and answers and, for the
 * buttons, whether the input is already active. The first failure is logged, shown and handled,
 * and the check returns false. Handling changes the configuration directly: the function is
 * switched off, or for an active input the operator chooses, with a flipped polarity as another
 * choice. A later call starts from the first check with the changed settings.
 */
#include "machine/checks/CtrlInputCheck.h"

#include <cstdint>

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/Operator.h"
#include "comm/link/SendCommand.h"
#include "config/Glob.h"
#include "config/UnitAddress.h"
#include "base/MsgTable.h"
#include "config/records/DioUnits.h"
#include "machine/InputWords.h"

namespace tolvex {
namespace {

// Checks 1 to 6 are the fixed functions; from 7 on come the user PLC buttons, so check 7 is button
// 1.
constexpr int FirstUsrPlcCheck = 7;
constexpr const char* Para = "\r\n\r\n";

// Returns a reference, so a change through it is a change of the configuration. Selectors 3 to 5
// are DioUnits 1 to 3; 0 and unknown values give Ip1's mask.
uint16_t& LevelMask(int selector) {
    switch (selector) {
        case 1: return Glob.InputLevelMaskIp2;
        case 2: return Glob.InputLevelMaskIp3;
        case 3: case 4: case 5: return DioUnits[selector - 2].LevelMask;
        default: return Glob.InputLevelMaskIp1;
    }
}

std::string InputName(int selector, int input) {
    // The name arrays are indexed directly, so an input outside 0 to 15 gets an empty name.
    if (input < 0 || input >= 16) return {};
    switch (selector) {
        case 0: return Glob.InputNamesIp1[input];
        case 1: return Glob.InputNamesIp2[input];
        case 2: return Glob.InputNamesIp3[input];
        case 3: case 4: case 5: return DioUnits[selector - 2].Names[input];
        default: return {};
    }
}

// One check's configuration entry: its use flag, input and unit.
struct CtrlInput {
    // A pointer into the configuration: clearing what it points to switches the function off for
    // the following checks too.
    uint8_t* use;
    int input;
    int selector;
};

CtrlInput InputOf(int check) {
    switch (check) {
        case 1: return {&Glob.InputStart, Glob.InStartNum, Glob.InStartAdr};
        case 2: return {&Glob.InputStop, Glob.InStopNum, Glob.InStopAdr};
        case 3: return {&Glob.InputCover, Glob.InCoverNum, Glob.InCoverAdr};
        case 4: return {&Glob.InputKey, Glob.InKeyNum, Glob.InKeyAdr};
        case 5: return {&Glob.InputTClamp, Glob.InTClampNum, Glob.InTClampAdr};
        case 6: return {&Glob.InputRunRef, Glob.InRunRefNum, Glob.InRunRefAdr};
        default: {
            // The button arrays are used from index 1: check 9 gives button 3.
            const int n = check - FirstUsrPlcCheck + 1;
            return {&Glob.InputUsrPlc[n], Glob.InUsrPlcNum[n], Glob.InUsrPlcAdr[n]};
        }
    }
}

// The log line, its code and the two message parts of one failure.
struct Report {
    std::string line;
    int code = 0;
    std::string first;
    std::string second;
};

struct FixedReports {
    const char* noUnit;
    int noUnitCode, noUnitMsg;
    const char* silent;
    int silentCode, silentMsg;
    const char* active;  // nullptr: a switch, never reported as held
    int activeCode, activeMsg;
};

// One entry for each of the checks 1 to 6, in the order of InputOf; the check number minus 1 is
// the index, so both must change together.
constexpr FixedReports kFixed[] = {
    {"Err:Check Ctrl (btn START) FAILED, no unit", 6041, 130,
     "Err:Check Ctrl (btn START) FAILED, unit not responding", 1018, 234,
     "Err:Check Ctrl (btn START) FAILED, input active", 6158, 243},
    {"Err:Check Ctrl (btn STOP) FAILED, no unit", 6042, 133,
     "Err:Check Ctrl (btn STOP) FAILED, unit not responding", 1019, 235,
     "Err:Check Ctrl (btn STOP) FAILED, input active", 6159, 244},
    {"Err:Check Ctrl (test COVER) FAILED, no unit", 6043, 132,
     "Err:Check Ctrl (test COVER) FAILED, unit not responding", 1020, 236, nullptr, 0, 0},
    {"Err:Check Ctrl (KEY) FAILED, no unit", 6044, 134,
     "Err:Check Ctrl (KEY) FAILED, unit not responding", 1021, 237, nullptr, 0, 0},
    {"Err:Check Ctrl inputs FAILED (btn Tool release), no unit", 6045, 241,
     "Err:Check Ctrl FAILED (btn Tool release), unit not responding", 1022, 238,
     "Err:Check Ctrl FAILED (btn Tool release), input active", 6160, 245},
    {"Err:Check Ctrl (btn Run ref.) FAILED, no unit", 6046, 240,
     "Err:Check Ctrl (btn Run ref.) FAILED, unit not responding", 1023, 239,
     "Err:Check Ctrl (btn Run ref.) FAILED, input active", 6161, 246},
};

Report ReportOf(int check, int code) {
    if (check < FirstUsrPlcCheck) {
        const FixedReports& f = kFixed[check - 1];
        switch (code) {
            case CtrlNoUnit: return {f.noUnit, f.noUnitCode, Msg(f.noUnitMsg), Msg(138)};
            case CtrlNotResponding: return {f.silent, f.silentCode, Msg(f.silentMsg), Msg(138)};
            // Here the code is CtrlActive. The cover and key entries have no such text, and their
            // checks never give this code, because CheckButtonUnit returns before it reads their
            // inputs.
            default: return {f.active ? f.active : "", f.activeCode, Msg(f.activeMsg), Msg(242)};
        }
    }
    const std::string n = std::to_string(check - FirstUsrPlcCheck + 1);
    const std::string head = "Err:Check Ctrl (btn UsrPlc" + n + ") FAILED, ";
    switch (code) {
        case CtrlNoUnit: return {head + "no unit", 6047, Msg(178) + n + " " + Msg(247), Msg(138)};
        case CtrlNotResponding: return {head + "unit not responding", 1024, Msg(248) + n + " " + Msg(249), Msg(138)};
        case CtrlActive: return {head + "input active", 6162, Msg(250) + n + " " + Msg(251), Msg(242)};
        // The code left over is CtrlNoPlcEvent, which CheckCtrlInputs gives only for user PLC
        // buttons.
        default: return {head + "no PLC event set", 6048, Msg(250) + n + " " + Msg(252), Msg(138)};
    }
}

// Logs and shows the failure first, then changes settings, so the operator has read the reason
// before the question comes.
void HandleFailure(int check, int code) {
    const Report r = ReportOf(check, code);
    Log.AddSysLog(r.line, r.code);
    ShowMsg(r.first + Para + r.second, MkError, MbOk);
    CtrlInput in = InputOf(check);
    // A missing or silent unit or a missing event leaves the operator no choice: the function is
    // switched off at once.
    if (code != CtrlActive) {
        *in.use = 0;
        return;
    }
    uint16_t& levels = LevelMask(in.selector);
    // The input's own bit of the mask: mask 0x0020 and input 5 give 1.
    const int levelBit = (levels >> in.input) & 1;
    // The interrupt mask belongs to Ip1, so for inputs of other units the dialog gets 0.
    const int intrBit = in.selector == 0 ? (Glob.IntrEnableMaskIp1 >> in.input) & 1 : 0;
    switch (AskCtrlInputCheck(in.input, in.selector, InputName(in.selector, in.input), levelBit, intrBit)) {
        case CtrlChoicePolarity:
            Log.AddSysLog("Sys:Check Ctrl polarity swap");
            // Flips this input's bit alone: mask 0x0005 with input 2 becomes 0x0001. The same
            // reading then no longer counts as active, while the other inputs keep their polarity.
            levels = static_cast<uint16_t>(levels ^ (1u << in.input));
            break;
        case CtrlChoiceOff:
            Log.AddSysLog("Sys:Check Ctrl set function off");
            *in.use = 0;
            break;
        // The settings stay as they are, so an input that is still active fails again at the next
        // check.
        case CtrlChoiceStuck:
            Log.AddSysLog("Sys:Check Ctrl btn was stuck/ignored");
            break;
        default: break;
    }
}

}  // namespace

// An unknown selector gives the not-used marker, which CheckButtonUnit reports as CtrlNoUnit.
char UnitAddress(int selector) {
    switch (selector) {
        case 0: return Glob.IpAdr;
        case 1: return Glob.Ip2Adr;
        case 2: return Glob.Ip3Adr;
        case 3: return Glob.DIo1Adr;
        case 4: return Glob.DIo2Adr;
        case 5: return Glob.DIo3Adr;
        default: return NotUsedMarker();
    }
}

int CheckButtonUnit(int check, int input, int selector) {
    const char address = UnitAddress(selector);
    // Ip1 is queried even when its address is the marker; it then shows up as not responding, not
    // as a missing unit.
    if (selector != 0 && address == NotUsedMarker()) return CtrlNoUnit;
    if (SendCommand(std::string(1, address) + "?") != 0) return CtrlNotResponding;
    // Cover and key are switches that may rightly be closed at this moment, so an answering unit
    // is enough.
    if (check == 3 || check == 4) return CtrlOk;
    // Without a valid bit number there is no level to compare, and the shifts below need 0 to 15.
    if (input < 0 || input >= 16) return CtrlOk;
    // The start values differ in every bit, so the comparison gives active only for values that
    // the read has filled in.
    uint16_t inputs = 0xFFFF, levels = 0;
    ReadUnitInputsAndLevels(selector, inputs, levels);
    // An input is active when its bit equals its level bit: with level 1, a reading of 1 is active
    // and 0 is not; with level 0 it is the other way round.
    return ((inputs >> input) & 1) == ((levels >> input) & 1) ? CtrlActive : CtrlOk;
}

bool CheckCtrlInputs() {
    for (int check = 1; check < FirstUsrPlcCheck + UsrPlcButtonCount; ++check) {
        const CtrlInput in = InputOf(check);
        // Functions not in use are passed over, so their unit may be missing.
        if (!*in.use) continue;
        int code = CheckButtonUnit(check, in.input, in.selector);
        // The selector's first entry means no event was chosen for the button.
        if (code == CtrlOk && check >= FirstUsrPlcCheck && Glob.InUsrPlcEvent[check - FirstUsrPlcCheck + 1] <= 0)
            code = CtrlNoPlcEvent;
        if (code == CtrlOk) continue;
        HandleFailure(check, code);
        // Stops at the first failure, so the operator deals with one at a time, and returns false
        // even if the handling has just cured it.
        return false;
    }
    Log.AddSysLog("Sys:Check Ctrl inputs OK");
    return true;
}

// Returns the operator's choice as it comes; HandleFailure takes a value it does not know as no
// change.
int AskCtrlInputCheck(int input, int selector, const std::string& name, int levelBit, int intrBit) {
    Question q;
    q.dialog = CtrlInputCheckDialogName;
    q.value = std::to_string(input);
    q.subtype = selector;
    q.items = {std::to_string(input), "", name, std::to_string(levelBit), std::to_string(intrBit)};
    q.safeResult = CtrlChoiceOff;
    return Op().Ask(q).result;
}

}  // namespace tolvex
