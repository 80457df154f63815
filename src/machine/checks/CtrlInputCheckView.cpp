/*
 * Logs the held-button window's opening, closing and choice, and works out on each call whether
 * the watched input still stands at its active level.
 */
#include "machine/checks/CtrlInputCheckView.h"

#include "base/Log.h"
#include "machine/InputWords.h"

namespace tolvex {

const std::array<std::string, 5>& CtrlInputGridHeaders() {
    static const std::array<std::string, 5> headers = {"č.", "Stav", "Jméno", "Polar.", "Pěruš."};
    return headers;
}

void CtrlInputCheckOpened() { Log.AddSysLog("Sys:CtrlInputCheckDg Open"); }

void CtrlInputCheckClosed() { Log.AddSysLog("Sys:CtrlInputCheckDg Close"); }

CtrlInputLive ReadCtrlInputLive(int selector, int input) {
    CtrlInputLive live;
    // An input outside 0..15 reports bit 0 and not active; the check also keeps both shifts inside
    // the 16-bit words.
    if (input < 0 || input > 15) return live;
    uint16_t inputs = 0, levels = 0;
    ReadUnitInputsAndLevels(selector, inputs, levels);
    live.bit = (inputs >> input) & 1;
    // Active means equal to the level bit: with level 0, an input reading 0 counts as held.
    live.active = live.bit == ((levels >> input) & 1);
    return live;
}

int CtrlInputCheckChoose(CtrlInputChoice choice) {
    switch (choice) {
        case CtrlChoicePolarity: Log.AddSysLog("Usr:Change polarity"); break;
        case CtrlChoiceOff: Log.AddSysLog("Usr:Func. off"); break;
        case CtrlChoiceStuck: Log.AddSysLog("Usr:Ok/Ignore"); break;
    }
    return choice;
}

}  // namespace tolvex
