#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "lang/ColourSet.h"
#include "config/records/PlcRecord.h"

namespace tolvex {

// The PLC page of the configuration dialog without its widgets: the event
// list, the editor memo bound to RPlc.SelectedEvent, one event's text in and
// out of a file, the parameter grid, a test run and the event properties.
// The page widget (gui/settings/PlcEditorPage) only shows what this returns and
// passes the operator's choices in.

// The load and save buttons. The runtime reads the PLC file from the
// configuration folder, so the file dialogs start there and a file chosen
// elsewhere is refused (logged and shown; false). The load keeps the file's
// name in PlcCfgName and loads it; the save stores the grid, then writes.
std::string PlcFileFolder();
bool PlcLoadChosenFile(const std::string& path);
bool PlcSaveChosenFile(const std::string& path);

// One list item per event: "<n>) <name>".
std::vector<std::string> PlcEventListItems();

// What the editor shows of the selected event.
struct PlcEditorShown {
    std::string label;  // "Makro: <n>-<name>"
    std::string memo;
};

// Shows the list's selected event (-1 for none) in the editor. With none:
// "Err:PlcEventSelect" (6004) and message 72; false.
bool ShowSelectedPlcEvent(int listIndex, PlcEditorShown& shown);

// Stores the memo into RPlc.SelectedEvent, every line ended by CR LF.
// Nothing is stored while no event is selected. A text that the PLC file
// would not bring back (a line "End" + the event's name) is refused: logged
// and shown; false.
bool UsePlcEvent(const std::string& memo);

// A click in the list: the memo goes to the event it belongs to, then the
// clicked one is shown. False, nothing shown, when the memo was refused.
bool PlcEventListClick(int listIndex, const std::string& memo, PlcEditorShown& shown);

// Reads one event's text from a file. The file's name up to its first "."
// picks the event of that exact name; else the list's selected event takes
// it. Returns the list index to select, or -1 when nothing was imported
// (message 73: no event; message 10: the file is missing; a text the event
// cannot keep, as UsePlcEvent).
int ImportPlcEvent(const std::string& path, int listIndex, std::string& memo);

// The file name proposed for exporting the list's selected event; empty with
// none selected (the export is then refused with message 72).
std::string PlcExportName(int listIndex);
// Writes the memo to the file, lines ended by CR LF. A write failure is
// logged and shown; false.
bool ExportPlcEvent(const std::string& path, const std::string& memo);

// The parameter grid: row i (1..64) holds P[i]'s value and note.
using PlcParamRows = std::array<std::pair<std::string, std::string>, 65>;
void PlcParamsToEdit(PlcParamRows& rows);
// Takes the grid back (each cell at most 255 characters), then the
// statistics. A row that the file would not bring back (a ";" in the value,
// a line break) keeps the parameter as it was and is shown; false.
bool PlcEditToParams(const PlcParamRows& rows);

// The test button: stores the memo, clears Ip1's buffer unless dry, runs the
// event with the message window shown. False when no event is selected
// (message 109) or the memo was refused.
bool PlcTestEvent(int listIndex, bool dry, const std::string& memo);

// Writes "Eventlist.txt" in the program folder; false (logged) when it
// cannot be written.
bool PlcGenEventList();

// The colours of the visual style that the list uses (RGB); the defaults
// are the list's own before a style is applied.
struct PlcListStyle {
    uint32_t SelCol = 0xFFFFFF;        // VertMnuSelCol
    uint32_t SelBckCol = 0x000080;     // VertMnuSelBckCol
    uint32_t ItemsCol = 0x000000;      // VertMnuItemsCol
    uint32_t InactiveCol = 0x808080;   // VertMnuInactiveCol
    bool ItemsBold = true;             // VertMnuItemsBold
};
// How list item i is drawn; `ownBackground`/`ownFont` mean the list's own.
struct PlcItemLook {
    uint32_t text = 0;
    bool ownBackground = true;
    uint32_t background = 0;
    bool ownFont = true;
    bool bold = false;
};
PlcItemLook PlcEventItemLook(int event, bool selected, const PlcListStyle& style);
// The list's colours from a style's colour set.
PlcListStyle PlcListStyleOf(const TColourSet& set);

// The properties dialog's answer: OK logs "usr:ok" and writes all five
// bytes, Cancel logs "Usr:Cancel" and writes nothing.
void PlcEventPropsAnswer(int event, bool ok, const TPlcEventProps& shown);
// "<n>) <name>" of the dialog's label.
std::string PlcEventPropLabel(int event);

}  // namespace tolvex
