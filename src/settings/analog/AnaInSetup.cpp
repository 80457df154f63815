/*
 * Runs the set-up of one analog input on a working copy held in AnaInCfg. OpenAnaInSetup selects
 * the unit and input and waits for the modal dialog; AnaInCfgShow takes the copy, and
 * AnaInCfgFields turns it into control contents. The threshold setters write to the copy at once,
 * while the remaining fields wait for AnaInCfgOk, which then stores the one edited input. Timer
 * ticks fill the raw readings, which EditedRaw and AnaInLiveTexts use as an index into the copy's
 * table.
 */
#include "settings/analog/AnaInSetup.h"

#include <algorithm>

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "comm/link/LinkGuard.h"
#include "config/UnitAddress.h"
#include "config/ValueForms.h"
#include "dialogs/EntryDialogs.h"
#include "lang/AnaInFuncNames.h"
#include "machine/io/AioSetup.h"
#include "machine/InputWords.h"
#include "settings/analog/LinPointEdits.h"

namespace tolvex {

TAnaInCfgState AnaInCfg;
std::string StrAnaInLinFiles = "Yarvil Linearization Tables";

namespace {

constexpr size_t kTextMax = 20;
constexpr int kNoThreshOut = 4;

// A text that is a number of at least 0.
bool NotNegative(const std::string& text, long double& value) {
    return ParseNumber(text, value, 1, false) != 0;
}

// Whole numbers of at least 0, truncated; others leave the field.
void TakeWhole(const std::string& text, int32_t& field) {
    long double v = 0;
    // The upper bound is tested before the cast, since converting a float too large for the
    // integer type is undefined.
    if (NotNegative(text, v) && v <= INT32_MAX) field = static_cast<int32_t>(TruncFloat(v));
}

}  // namespace

TAioInput& EditedInput() { return AnaInCfg.EditAioUnit[static_cast<size_t>(AnaInCfg.AioCfgInput)]; }

int EditedRaw() {
    // The result is used directly as an index into LinTab, so it must stay within the table.
    return std::clamp<int>(AnaInCfg.AnaInRawValues[static_cast<size_t>(AnaInCfg.AioCfgInput)], 0, LinTableSize - 1);
}

bool OpenAnaInSetup(int unit, int input) {
    // These ranges protect the later array accesses: the unit number indexes AioUnits as it is,
    // without subtracting 1, and the input indexes the working copy.
    if (unit < 1 || unit > 3 || input < 0 || input >= AioInputCount) return false;
    AnaInCfg.AioCfgUnit = unit;
    AnaInCfg.AioCfgInput = input;
    Question q{AnaInCfgDialogName};
    q.safeResult = MrCancel;
    const bool confirmed = Op().Ask(q).result == AnaInCfgConfirmed;
    if (confirmed) {
        AnaInLinPointsToTab(unit, input);
        // The stored input is in force from here on: the units' comparators
        // and the override inputs follow it, whatever the configuration
        // dialog's end.
        InitAio();
    }
    return confirmed;
}

std::vector<std::string> ThreshSelItems() { return {"Napětí", "Hodnota"}; }

std::vector<std::string> ThreshOutItems(int unit) {
    std::vector<std::string> items{"Nepoužito"};
    // Item 0 means no output, so output o stands at item o + 1. Unit 2 lists "AIO2 OUT0" to "AIO2
    // OUT3" as items 1 to 4.
    for (int o = 0; o < kNoThreshOut; ++o) items.push_back("AIO" + std::to_string(unit) + " OUT" + std::to_string(o));
    return items;
}

std::vector<std::string> WinInItems() { return {"Mimo okno", "V okně"}; }

void AnaInCfgShow() {
    Log.AddSysLog("Sys:AIoCfgDg Open (AIo:" + std::to_string(AnaInCfg.AioCfgUnit) +
                  " Ain:" + std::to_string(AnaInCfg.AioCfgInput) + ")");
    // The flag stays down until AnaInCfgShown, after the form has filled its controls.
    AnaInCfg.LinGraphReady = false;
    AnaInCfg.EditAioUnit = AioUnits[static_cast<size_t>(AnaInCfg.AioCfgUnit)];
    // Readings left from an earlier opening may belong to another unit, so they start again at 0
    // until a tick brings new ones.
    AnaInCfg.AnaInRawValues.fill(0);
    // Must follow the copying above, because EditedInput refers to the copy and would otherwise
    // give the previous dialog's points.
    AnaInCfg.LinMaxValue = MaxSetPointValue(EditedInput().LinPoints);
}

TAnaInFields AnaInCfgFields() {
    const TAioInput& in = EditedInput();
    TAnaInFields f;
    f.name = in.Name;
    f.units = in.Units;
    // A stored function outside the list is shown as entry 0, and OK then stores that 0.
    f.func = in.Func < AnaInFuncCount ? in.Func : 0;
    f.threshSel = in.ThSel == 1 ? 1 : 0;
    // The inverse of SetThreshOut: a stored 2 becomes item 3 and comes back as 2, while a stored
    // value of 4 or more becomes item 0.
    f.threshOut = in.ThOut < kNoThreshOut ? in.ThOut + 1 : 0;
    f.winIn = in.ThWin ? 1 : 0;
    f.threshHi = FormatCfgReal(in.ThHi);
    f.threshLo = FormatCfgReal(in.ThLo);
    f.hyst = std::to_string(in.Hyst);
    f.maxChange = std::to_string(in.MaxChange);
    f.test = in.Test != 0;
    return f;
}

void AnaInCfgShown() { AnaInCfg.LinGraphReady = true; }

bool AnaInLiveReadRuns() {
    const char address = AioAddress(AnaInCfg.AioCfgUnit);
    return !UnitAbsent(address) && address >= '0' && address <= '7';
}

void AnaInCfgClose() {
    Log.AddSysLog("Sys:AIoCfgDg Close");
    AnaInCfg.LinGraphReady = false;
}

void SetThreshHi(const std::string& text) {
    long double v = 0;
    if (NotNegative(text, v)) EditedInput().ThHi = v;
}

void SetThreshLo(const std::string& text) {
    long double v = 0;
    if (NotNegative(text, v)) EditedInput().ThLo = v;
}

void SetThreshSel(int item) { EditedInput().ThSel = item == 1 ? 1 : 0; }

void SetThreshOut(int item) {
    // Item 0 and items beyond the list both store kNoThreshOut, the first value that
    // AnaInCfgFields shows as no output.
    EditedInput().ThOut = static_cast<uint8_t>(item >= 1 && item <= kNoThreshOut ? item - 1 : kNoThreshOut);
}

void SetThreshWin(int item) { EditedInput().ThWin = item == 1 ? 1 : 0; }

// The texts f.threshHi and f.threshLo are not read here: the copy holds those limits already from
// SetThreshHi and SetThreshLo, so the form must call these when the edits change.
int AnaInCfgOk(const TAnaInFields& f) {
    TAioInput& in = EditedInput();
    in.Name = CutShort(f.name, kTextMax);
    in.Units = CutShort(f.units, kTextMax);
    if (f.func >= 0 && f.func < AnaInFuncCount) in.Func = static_cast<uint8_t>(f.func);
    in.Test = f.test ? 1 : 0;
    SetThreshOut(f.threshOut);
    SetThreshSel(f.threshSel);
    in.InputNo = static_cast<uint8_t>(AnaInCfg.AioCfgInput);
    // A text that is no acceptable number leaves the old hysteresis in place and does not stop the
    // OK; the same holds for the largest change below.
    TakeWhole(f.hyst, in.Hyst);
    TakeWhole(f.maxChange, in.MaxChange);
    SetThreshWin(f.winIn);
    // Only the edited input goes back: the unit's other inputs may have been
    // set up anew meanwhile (an accessory plugged in while the dialog was open).
    AioUnits[static_cast<size_t>(AnaInCfg.AioCfgUnit)][static_cast<size_t>(AnaInCfg.AioCfgInput)] = in;
    Log.AddSysLog("Usr:Ok");
    return AnaInCfgConfirmed;
}

// Nothing has to be undone: the edits live in the working copy, which the next AnaInCfgShow
// overwrites.
int AnaInCfgCancel() {
    Log.AddSysLog("Usr:Cancel");
    return MrCancel;
}

void AnaInCfgTimerTick() {
    // A skipped tick leaves the previous readings standing, so the display holds its last values.
    if (LinkBusy() || !AnaInLiveReadRuns()) return;
    const int top = std::clamp<int>(AioTopInput[static_cast<size_t>(AnaInCfg.AioCfgUnit)], 0, AioInputCount - 1);
    // Zeroed on each tick, so an input the read leaves unwritten comes out as 0 and not as its
    // earlier reading.
    std::array<int32_t, 8> raw{};
    ReadAnalogInputs(AnaInCfg.AioCfgUnit, top, raw);
    for (size_t i = 0; i < raw.size(); ++i) AnaInCfg.AnaInRawValues[i] = std::clamp<int32_t>(raw[i], 0, LinTableSize - 1);
}

TAnaInLiveTexts AnaInLiveTexts(const std::string& unitsText) {
    const int raw = EditedRaw();
    TAnaInLiveTexts t;
    // One raw step is 0.01 V: a reading of 523 is 5.23 V and 1000 is 10 V. The same raw number
    // picks the value from the table below.
    t.voltage = FormatFixed3(raw / 100.0L);
    t.value = FormatFixed3(EditedInput().LinTab[static_cast<size_t>(raw)]);
    t.voltageUnits = "(V)";
    t.valueUnits = "(" + unitsText + ")";
    return t;
}

}  // namespace tolvex
