#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "config/records/AioUnits.h"

namespace tolvex {

// The set-up of one analog input: TAnaInCfgDialog edits a copy of the unit's
// inputs, and only its confirmation copies the edited input back.
constexpr const char* AnaInCfgDialogName = "TAnaInCfgDialog";
constexpr int AnaInCfgConfirmed = 6;

// The dialog's working state while it is open.
struct TAnaInCfgState {
    int AioCfgUnit = 1;   // 1..3
    int AioCfgInput = 0;  // 0..7
    std::array<TAioInput, AioInputCount> EditAioUnit{};
    std::array<int32_t, AioInputCount> AnaInRawValues{};  // each within 0..1000
    long double LinMaxValue = 0;
    bool LinGraphReady = false;
};
extern TAnaInCfgState AnaInCfg;

// The input being edited in the working copy.
TAioInput& EditedInput();
// The last raw reading of the edited input (0..1000, a table index).
int EditedRaw();

// Opens the set-up of one input (unit 1..3, input 0..7) modally; after a
// confirmation the stored input's table is rebuilt and the analog units are
// set up again from the records (InitAio: comparators, override inputs).
// True when confirmed. The caller shows the analog page again either way.
bool OpenAnaInSetup(int unit, int input);

// What the dialog's edits and lists show and give back.
struct TAnaInFields {
    std::string name, units;
    int func = 0;
    int threshSel = 0;  // item: 0 voltage, 1 value
    int threshOut = 0;  // item: 0 none, 1..4 outputs 0..3
    int winIn = 1;      // item: 0 outside the window, 1 inside
    std::string threshHi, threshLo, hyst, maxChange;
    bool test = false;
};

std::vector<std::string> ThreshSelItems();
std::vector<std::string> ThreshOutItems(int unit);
std::vector<std::string> WinInItems();
extern std::string StrAnaInLinFiles;  // the file dialogs' filter caption

// Opening: logs, takes the copy, computes the graph's scale; the form then
// fills its controls from AnaInCfgFields and calls AnaInCfgShown.
void AnaInCfgShow();
TAnaInFields AnaInCfgFields();
void AnaInCfgShown();
// The unit answers the live reading (its address names a fitted unit).
bool AnaInLiveReadRuns();
// Closing, whatever the result.
void AnaInCfgClose();

// The threshold controls store at once: a number of at least 0 (else the
// old value stays), the list items as described on TAnaInFields.
void SetThreshHi(const std::string& text);
void SetThreshLo(const std::string& text);
void SetThreshSel(int item);
void SetThreshOut(int item);
void SetThreshWin(int item);

// OK: the fields into the edited input, that input back over the stored one;
// gives the dialog's result (6). Cancel gives 2 and keeps the records.
int AnaInCfgOk(const TAnaInFields& fields);
int AnaInCfgCancel();

// One tick of the live reading; skipped while the link is busy. Readings
// beyond 0..1000 are clamped, so they stay table indexes.
void AnaInCfgTimerTick();
struct TAnaInLiveTexts {
    std::string voltage, value, voltageUnits, valueUnits;
};
TAnaInLiveTexts AnaInLiveTexts(const std::string& unitsText);

}  // namespace tolvex
