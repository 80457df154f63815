#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tolvex {

// The input LEDs: up to 32 lamps on the main window, each bound to one input
// by its place p in the input list of 96 entries: unit p div 16 (0 Ip1,
// 1 Ip2, 2 Ip3, 3..5 DIO1..3), input p mod 16. The list, the names and the
// lamps all use this one numbering.
constexpr int InputListSize = 96;
constexpr const char* NoInputName = "--Chyba--";

struct InputPlace {
    int unit = -1;  // the selector of machine/InputWords.h (SelIp1 .. SelDio3)
    int input = 0;
};
// -1 unit for a place outside the list.
InputPlace InputAt(int place);

// "Ip1 Input0 (name)" .. "Dio3 Input15 (name)".
std::vector<std::string> InputLedList();

// The input's name (at most 20 characters); "--Chyba--" for a place outside
// the list or on a unit that is not fitted.
std::string GetInputName(int place);

// The lamps' states, row i - 1 for LED i: 1 = the input is at its active level.
extern std::array<uint8_t, 32> InputLedOn;
// Column 0 of StrGridInputLed: "." for a lit lamp, empty for a dark one.
std::string InputLedText(int row);
// The cell's fill: a text "." is green, any other grey.
enum class LedFill { Green, Grey };
LedFill StrGridInputLedDrawCell(const std::string& text);

// One pass of the lamps from readings of the units (inputs, active levels);
// each unit a lamp needs is read once, a unit that is not fitted is not read
// and its lamps stay dark. True when a lamp changed.
using UnitReader = std::function<void(int selector, uint16_t& inputs, uint16_t& levels)>;
bool UpdateInputLeds(const UnitReader& read);
// The idle window's pass over the link (skipped while the link is busy or
// closed, or the panel is hidden); a change is shown on the panel.
void PollInputLeds();

// ---- The LED configuration dialog "TInputLedCfgDialog" (caption "Nastavení").
constexpr const char* InputLedCfgDialogName = "TInputLedCfgDialog";

struct TInputLedCfg {
    int count = 0;  // 0..32
    int height = 0;
    int width = 0;
    std::array<int, 32> inputs{};  // list place of LED 1..32
};
TInputLedCfg InputLedCfgFromGlob();
// The count list's items "0" .. "32".
std::vector<std::string> InputLedCountItems();
// The list of LED i (0-based) shows while i < count.
bool InputLedListShown(int list, int count);
// The stored place as the list's selection; -1 (nothing) beyond the list.
int InputLedSelection(int place);
// OK: the count, the height and width when they are valid numbers of 0 or
// more (truncated; otherwise kept), the 32 selections (-1 keeps the stored).
TInputLedCfg TakeInputLedCfg(const TInputLedCfg& stored, int countIndex, const std::string& height,
                             const std::string& width, const std::array<int, 32>& selections);
// The dialog's log lines.
void InputLedCfgOpened();
void InputLedCfgOk();
void InputLedCfgCancel();
void InputLedCfgClosed();

// Asks the dialog with the stored settings; on Yes the answer's settings go
// into Glob and true is returned; Cancel (the safe answer) changes nothing.
// The question carries count, height, width and the 32 places as items; so
// does the answer.
bool AskInputLedCfg();

}  // namespace tolvex
