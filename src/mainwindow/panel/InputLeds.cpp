/*
 * Turns configured list places into lamp states, input names and dialog settings. A poll resolves
 * each configured LED to a unit and input, compares the reading with the active level and stores
 * the result in InputLedOn, from which the grid's text is made. The configuration side copies
 * Glob's settings into a record, lets the dialog's answer replace the valid parts and writes the
 * record back. Glob.InLedCfg counts LEDs from 1, while the record and the lamp array count from 0,
 * so the index shifts by one at each crossing.
 */
#include "mainwindow/panel/InputLeds.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "comm/link/LinkGuard.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "config/UnitAddress.h"
#include "dialogs/MessageBox.h"
#include "config/records/DioUnits.h"
#include "machine/InputWords.h"
#include "mainwindow/panel/MainPanelView.h"

namespace tolvex {

std::array<uint8_t, 32> InputLedOn{};

namespace {

constexpr int kUnits = 6;

// The place must lie inside the list: unit -1 would fall into the default case and give a negative
// index. DioUnits counts from 1, so SelDio1 itself reads DioUnits[1].
const std::string& NameOf(const InputPlace& at) {
    switch (at.unit) {
        case SelIp1: return Glob.InputNamesIp1[static_cast<size_t>(at.input)];
        case SelIp2: return Glob.InputNamesIp2[static_cast<size_t>(at.input)];
        case SelIp3: return Glob.InputNamesIp3[static_cast<size_t>(at.input)];
        default: return DioUnits[static_cast<size_t>(at.unit - SelDio1 + 1)].Names[static_cast<size_t>(at.input)];
    }
}

// Ip1 counts as present without a check; the other units depend on their configuration.
bool Fitted(int unit) {
    switch (unit) {
        case SelIp1: return true;
        case SelIp2: return !UnitAbsent(Glob.Ip2Adr);
        case SelIp3: return !UnitAbsent(Glob.Ip3Adr);
        default: return DioFitted(unit - SelDio1 + 1);
    }
}

std::string UnitLabel(int unit) {
    return unit < SelDio1 ? "Ip" + std::to_string(unit + 1) : "Dio" + std::to_string(unit - SelDio1 + 1);
}

// The clamp keeps the loops over InLedCfg and InputLedOn inside their 32 LEDs whatever count is
// configured.
int LedCount() { return std::clamp(Glob.InputLedCfgCnt, 0, InputLedCount); }

}  // namespace

InputPlace InputAt(int place) {
    if (place < 0 || place >= InputListSize) return {};
    // Place 37, for example, is unit 2 and input 5, which is Ip3 Input5.
    return {place / 16, place % 16};
}

std::vector<std::string> InputLedList() {
    std::vector<std::string> list;
    for (int p = 0; p < InputListSize; ++p) {
        const InputPlace at = InputAt(p);
        list.push_back(UnitLabel(at.unit) + " Input" + std::to_string(at.input) + " (" + NameOf(at) + ")");
    }
    return list;
}

std::string GetInputName(int place) {
    const InputPlace at = InputAt(place);
    // The unit is tested first because Fitted and NameOf both expect a place inside the list.
    if (at.unit < 0 || !Fitted(at.unit)) return NoInputName;
    return NameOf(at).substr(0, 20);
}

std::string InputLedText(int row) {
    return row >= 0 && row < static_cast<int>(InputLedOn.size()) && InputLedOn[static_cast<size_t>(row)] ? "." : "";
}

LedFill StrGridInputLedDrawCell(const std::string& text) { return text == "." ? LedFill::Green : LedFill::Grey; }

bool UpdateInputLeds(const UnitReader& read) {
    // Lives for one pass only: lamps on the same unit share a reading, and the next pass reads
    // afresh.
    std::array<bool, kUnits> wasRead{};
    std::array<uint16_t, kUnits> inputs{}, levels{};
    bool changed = false;
    for (int i = 0; i < LedCount(); ++i) {
        const InputPlace at = InputAt(Glob.InLedCfg[static_cast<size_t>(i + 1)]);
        uint8_t on = 0;
        if (at.unit >= 0 && Fitted(at.unit)) {
            if (!wasRead[static_cast<size_t>(at.unit)]) {
                read(at.unit, inputs[static_cast<size_t>(at.unit)], levels[static_cast<size_t>(at.unit)]);
                wasRead[static_cast<size_t>(at.unit)] = true;
            }
            const uint16_t bit = static_cast<uint16_t>(1u << at.input);
            // The lamp is lit when input and level bits are equal, so an active-low input works
            // too: input bit 0 with level bit 0 gives 1, input bit 1 with level bit 0 gives 0.
            on = (inputs[static_cast<size_t>(at.unit)] & bit) == (levels[static_cast<size_t>(at.unit)] & bit) ? 1 : 0;
        }
        if (InputLedOn[static_cast<size_t>(i)] != on) changed = true;
        InputLedOn[static_cast<size_t>(i)] = on;
    }
    return changed;
}

void PollInputLeds() {
    if (!Glob.MainPanelInputLed || !LinkOpen || LinkBusy()) return;
    if (UpdateInputLeds(ReadUnitInputsAndLevels)) Op().Show(Display::MainPanel, PanelPartLeds);
}

TInputLedCfg InputLedCfgFromGlob() {
    TInputLedCfg c;
    c.count = LedCount();
    c.height = Glob.InputLedCfgHeight;
    c.width = Glob.InputLedCfgWidth;
    for (size_t i = 0; i < c.inputs.size(); ++i) c.inputs[i] = Glob.InLedCfg[i + 1];
    return c;
}

std::vector<std::string> InputLedCountItems() {
    std::vector<std::string> items;
    for (int n = 0; n <= InputLedCount; ++n) items.push_back(std::to_string(n));
    return items;
}

bool InputLedListShown(int list, int count) { return list >= 0 && list < count; }

int InputLedSelection(int place) { return place >= 0 && place < InputListSize ? place : -1; }

TInputLedCfg TakeInputLedCfg(const TInputLedCfg& stored, int countIndex, const std::string& height,
                             const std::string& width, const std::array<int, 32>& selections) {
    // Starting from the stored settings means that every part refused below simply keeps its old
    // value.
    TInputLedCfg c = stored;
    if (countIndex >= 0 && countIndex <= InputLedCount) c.count = countIndex;
    long double v = 0;
    if (ParseNumber(height, v, 1, false)) c.height = static_cast<int>(TruncFloat(v));
    if (ParseNumber(width, v, 1, false)) c.width = static_cast<int>(TruncFloat(v));
    for (size_t i = 0; i < selections.size(); ++i)
        if (InputLedSelection(selections[i]) >= 0) c.inputs[i] = selections[i];
    return c;
}

void InputLedCfgOpened() { Log.AddSysLog("Sys:InputLedCfgDg Open"); }
void InputLedCfgOk() { Log.AddSysLog("Usr:Ok"); }
void InputLedCfgCancel() { Log.AddSysLog("Usr:Cancel"); }
void InputLedCfgClosed() { Log.AddSysLog("Sys:InputLedCfgDg Close"); }

bool AskInputLedCfg() {
    const TInputLedCfg c = InputLedCfgFromGlob();
    Question q{InputLedCfgDialogName, ""};
    q.safeResult = MrClosed;
    q.items = {std::to_string(c.count), std::to_string(c.height), std::to_string(c.width)};
    // The places follow count, height and width, so LED 1 is item 3 and the question has 35 items
    // in all.
    for (int place : c.inputs) q.items.push_back(std::to_string(place));
    const Answer a = Op().Ask(q);
    // The size check protects the fixed item positions read below; an answer of another length is
    // dropped whole.
    if (a.result != MrYes || a.items.size() != q.items.size()) return false;
    std::array<int, 32> selections{};
    for (size_t i = 0; i < selections.size(); ++i) {
        long double v = -1;
        // Text that is no valid number becomes -1, which TakeInputLedCfg takes as "keep the stored
        // place".
        selections[i] = ParseNumber(a.items[i + 3], v, 0, false) ? static_cast<int>(TruncFloat(v)) : -1;
    }
    long double count = -1;
    const int countIndex = ParseNumber(a.items[0], count, 1, false) ? static_cast<int>(TruncFloat(count)) : -1;
    const TInputLedCfg taken = TakeInputLedCfg(c, countIndex, a.items[1], a.items[2], selections);
    Glob.InputLedCfgCnt = taken.count;
    Glob.InputLedCfgHeight = taken.height;
    Glob.InputLedCfgWidth = taken.width;
    for (size_t i = 0; i < taken.inputs.size(); ++i) Glob.InLedCfg[i + 1] = taken.inputs[i];
    return true;
}

}  // namespace tolvex
