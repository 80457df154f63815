#pragma once
#include <array>
#include <cstdint>
#include <string>

namespace tolvex {

// The ATC retry dialog "TAtcRetryDialog": after a failed phase of the
// automatic tool change it shows the six phases as lamps and asks how to go
// on. The question's answer is AtcRetryChoice as the form leaves it; a
// question no form answers ends without PLC, the one choice that runs
// nothing more.
constexpr const char* AtcRetryDialogName = "TAtcRetryDialog";

enum AtcChoice : uint8_t { AtcEndNoPlc = 0, AtcEndWithPlc = 1, AtcRetry = 2 };
extern uint8_t AtcRetryChoice;

// The phases in the dialog's row order and their states.
enum AtcPhase : int { AtcPhCheck, AtcPhStart, AtcPhUnload, AtcPhLoad, AtcPhMeasure, AtcPhEnd, AtcPhaseCount };
enum AtcLamp : uint8_t { LampNotDone = 0, LampWaiting = 1, LampOk = 2, LampError = 3 };
using AtcLamps = std::array<uint8_t, AtcPhaseCount>;

// What the form shows: the unload and load rows' labels and, per phase, the
// lamp's brush ("grey", "yellow", "lime", "red") and its value label.
struct TAtcRetryView {
    std::string unloadInfo;  // LabAtcUnloadInfo
    std::string loadInfo;    // LabAtcLoadInfo
    std::array<std::string, AtcPhaseCount> brush;
    std::array<std::string, AtcPhaseCount> value;
};
extern TAtcRetryView AtcRetryView;

// Fills AtcRetryView from the lamps, the tool going out and the new tool.
void UpdateAtcRetryDialog(const AtcLamps& lamps, int lastTool, int newTool);

// Shows the dialog (after UpdateAtcRetryDialog) and returns the choice.
uint8_t AskAtcRetry();

// The form's handlers. Opening logs and makes Retry the default; each button
// logs, sets its choice and runs its PLC event (175 Retry, 176 End with PLC,
// 177 End without PLC) with the retry rule, and is true when the dialog may
// close; closing logs the choice.
void AtcRetryFormShow();
bool AtcRetryRetryClick();
bool AtcRetryEndClick();
bool AtcRetryExitClick();
void AtcRetryFormClose();

}  // namespace tolvex
