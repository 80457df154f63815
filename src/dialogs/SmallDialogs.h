#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "dialogs/IgnoredLines.h"
#include "dialogs/LoadMessage.h"
#include "base/Operator.h"
#include "config/Glob.h"

namespace tolvex {

// Texts of the dialogs' modules; the language file may replace them.
extern std::string StrWarning;    // caption of the message window, read by callers
extern std::string StrMsgCount;   // "Zpráv:" before the message box's count
extern std::string StrToolLayer;  // machining-time grid captions
extern std::string StrTime;
extern std::string StrTotal;

// Places a window of `own` size centred on its owner; halves truncate toward zero.
int CentreOn(int ownerPos, int ownerSize, int ownSize);

// ---- TFormIgnore -------------------------------------------------------

// The window's OK (the question and its wrapper: dialogs/IgnoredLines.h).
int IgnoreOk();

// ---- TMessageDialog ----------------------------------------------------

// Set while an operation shows the message window without waiting for it;
// the window's Ok key clears it, so the operation's wait loop learns that
// the operator dismissed the window.
extern uint8_t MessageDialogOpen;

// What a caller sets before showing the window. Sizes of 0 keep the form's own.
struct MessageWindowSetup {
    std::string caption;
    bool progressVisible = false;
    bool memoVisible = true;
    std::vector<std::string> memo;
    bool okVisible = true;
    int height = 0;
    int width = 0;
    int okTop = 0;
    int memoHeight = 0;
    // A message the operator must not miss (an open cover, a refused
    // service key) stands in the memo in this pixel height, bold, on this
    // colour (a colour name); 0, false and empty keep the memo's own look.
    int fontHeight = 0;
    bool bold = false;
    std::string background;
};
// The window is non-modal: it reaches the form as a display of the seam
// (target "TMessageDialog"), the progress as target "PrBarLoad".
void OpenMessageWindow(const MessageWindowSetup& setup);
void MessageWindowProgress(int position);
void CloseMessageWindow();
// The display text of a setup and back (one "key=value" per line).
std::string EncodeMessageWindow(const MessageWindowSetup& setup);
MessageWindowSetup DecodeMessageWindow(const std::string& text);
// The window's Ok key.
void MessageDialogOk();

// ---- TLocalDialog ------------------------------------------------------

constexpr const char* LocalDialogName = "TLocalDialog";

// After OK the dialog refreshes the main window's Display::RefPointView and
// Display::ExtentsView.

using LocalCells = std::array<std::string, 4>;  // X, Y, Z, A as shown in the grid

// Opening: UiMode 20, the cells by FormatFixed3, the open log line.
LocalCells LocalDialogShow(const TGlob& g);
// A click on a value cell: asks the keypad; a valid number replaces the cell
// by FormatFixed4, anything else leaves it. `topCell` is the clicked
// column's top cell, part of the keypad's caption.
void LocalDialogEditCell(std::string& cell, const std::string& rowName, const std::string& topCell);
// OK: all four cells valid, or the point stays and message 90 shows. Returns 6.
int LocalDialogOk(const LocalCells& cells, TGlob& g);
// "Smazat": the point becomes zero at once (Cancel does not undo it).
void LocalDialogNull(LocalCells& cells, TGlob& g);
int LocalDialogCancel();
void LocalDialogClose(const TGlob& g);
// Opens the dialog modally; its result (Cancel when no form answers).
int AskLocalDialog();

// ---- TTimeDialog -------------------------------------------------------

constexpr const char* TimeDialogName = "TTimeDialog";

using TimeRow = std::pair<std::string, std::string>;
// Seconds of program time per tool 1..64 (entry 0 unused), as the job run
// counts them (machine/ProgramState.h).
using ToolTimes = std::array<long double, ToolLayerCount + 1>;
// Header row and rows T1..T64: tool (and layer name) and minutes.
std::vector<TimeRow> TimeRows(const TGlob& g, const ToolTimes& seconds);
TimeRow TimeSumRow(const ToolTimes& seconds);
void TimeDialogShow();
void TimeDialogOk();
void TimeDialogClose();
struct TimeLayout {
    int okTop;
    int gridHeight;
    int sumTop;
};
TimeLayout TimeDialogLayout(int clientHeight);
// Created 50 pixels less high than the main window, never below 400.
int TimeDialogHeight(int mainHeight);

// ---- TEndDialog --------------------------------------------------------

constexpr const char* EndDialogName = "TEndDialog";

constexpr int EndSave = 6;
constexpr int EndDiscard = 2;
constexpr int EndBack = 4;
int EndDialogYes();
int EndDialogNo();
int EndDialogBack();
// A key pressed while the dialog has the focus: A yes, N no, anything else back.
int EndDialogKey(int key);
// Asked by the main window's closing when a drawing is loaded: 6, 2 or 4;
// back (4) when no form answers, so nothing is saved or lost unasked.
int AskSaveOnExit();

}  // namespace tolvex
