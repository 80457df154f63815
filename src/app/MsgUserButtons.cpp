#include "app/MsgUserButtons.h"

#include "comm/LinkGuard.h"
#include "config/Glob.h"
#include "lang/NamedTexts.h"
#include "machine/OutRetryDialog.h"
#include "plc/PlcSeam.h"

namespace tolvex {

bool UsrPlcBtnEnabled[17] = {};
bool UsrBtnBusy = false;

namespace {

constexpr int kUserEventBase = 228;

TUserButtonServices StandIns() {
    TUserButtonServices s;
    s.readInputs = [](int, uint32_t&) { return false; };
    s.readInputsAndLevels = [](int, uint32_t&, uint32_t&) { return false; };
    s.halted = [] { return false; };
    s.runPlcEvent = RunPlcEvent;
    s.retryWanted = [](int event, std::string& title) {
        title = PlcEventName(event);
        return PlcEventProps(event).Retry != 0;
    };
    s.ctrlBtnSaveAndDisable = [] {};
    s.ctrlBtnRestore = [] {};
    return s;
}

TUserButtonServices services = StandIns();

enum class Served { NotPressed, Ran, Halted };

// RunUserInputEventDuringMsg for button n.
Served ServeButton(int n) {
    auto& s = services;
    if (!UsrPlcBtnEnabled[n] || UsrBtnBusy) return Served::NotPressed;
    UsrBtnBusy = true;
    const int unit = Glob.InUsrPlcAdr[n];
    const uint32_t mask = 1u << (Glob.InUsrPlcNum[n] & 31);
    uint32_t inputs = 0, levels = 0;
    // A read that failed leaves words that may well look pressed (an
    // active-low input reads 0): it is no press.
    const bool read = s.readInputs(unit, inputs) && s.readInputsAndLevels(unit, inputs, levels);
    if (!read || s.halted()) {
        UsrBtnBusy = false;
        return Served::NotPressed;
    }
    if ((inputs & mask) != (levels & mask)) {
        UsrBtnBusy = false;
        return Served::NotPressed;
    }
    s.ctrlBtnSaveAndDisable();
    // Wait for the release; every read is one exchange with the unit, so the
    // wait ends with the button or with a halt of the link.
    do {
        if (s.halted()) {
            UsrBtnBusy = false;
            return Served::Halted;
        }
        // A unit that stops answering ends the wait like a halt.
        if (!s.readInputs(unit, inputs)) {
            UsrBtnBusy = false;
            return Served::Halted;
        }
    } while ((inputs & mask) == (levels & mask));

    const int event = kUserEventBase + Glob.InUsrPlcEvent[n];
    for (;;) {
        UsrBtnBusy = false;
        s.ctrlBtnRestore();
        UsrPlcBtnEnabled[n] = false;
        std::string title;
        if (s.runPlcEvent(event) || !s.retryWanted(event, title)) break;
        const std::string heading = StrOutIntUserEvent + std::to_string(Glob.InUsrPlcEvent[n]);
        if (AskOutRetry(heading, title, false) != OutRetryChoice::Retry) break;
    }
    UsrPlcBtnEnabled[n] = true;
    return Served::Ran;
}

}  // namespace

TUserButtonServices& UserButtonServices() { return services; }

void ResetUserButtonServices() { services = StandIns(); }

bool MsgTimerTimer() {
    // The timer may fire inside a send's wait: the buttons are read next round.
    if (LinkBusy()) return true;
    for (int n = 1; n <= 16; ++n) {
        if (!Glob.InputUsrPlc[n] || Glob.InUsrPlcAdr[n] == -1 || Glob.InUsrPlcEvent[n] <= 0) continue;
        if (ServeButton(n) == Served::Halted) return false;
    }
    UsrBtnBusy = false;
    return true;
}

}  // namespace tolvex
