/*
 * Carries plasma cutting values between the grid's texts, the one shared PresetBuffer, the preset
 * table and the machine's settings. A click on a number or THC cell edits its text in place; a
 * click on the name opens the preset list, whose answer loads, saves or deletes a preset. Each
 * transfer passes through the buffer, so it must be filled from a slot or a row before it is
 * written onward. Feeds are mm/s in the buffer, but the grid shows them in the operator's unit.
 */
#include "mainwindow/plasma/PlasmaGrid.h"

#include <cmath>
#include <cstdint>
#include <string>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "machine/Kinematics.h"
#include "machine/IndepZState.h"
#include "mainwindow/plasma/PlasmaConfigKeep.h"
#include "mainwindow/plasma/PlasmaPanel.h"
#include "mainwindow/plasma/PlasmaPresets.h"

namespace tolvex {
namespace {

std::string& Cell(int row, int col) { return PlasmaGrid[static_cast<size_t>(row)][static_cast<size_t>(col)]; }

bool ReadsAsNumber(const std::string& text, long double& value) {
    return ParseNumber(Trim(text), value, 1, false) != 0;
}

// Row 0 holds the captions, so layers start at 1, and row n belongs to tool layer n.
bool ValidRow(int row) { return row >= 1 && row < PlasmaGridRows; }

void GridChanged() { Op().Show(Display::PlasmaGrid, ""); }

}  // namespace

void GridRowToPreset(int row) {
    if (!ValidRow(row)) return;
    PlasmaPreset& b = PresetBuffer;
    long double v = 0;
    if (ReadsAsNumber(Cell(row, 1), v)) b.TorchOnHeight = v;
    if (ReadsAsNumber(Cell(row, 2), v)) b.TorchOnDwell = v;
    // With mm/min in the grid, a typed 1500 is stored as 25 mm/s.
    if (ReadsAsNumber(Cell(row, 3), v)) b.Feed = Glob.FeedUnitmmpm ? v / 60 : v;
    if (ReadsAsNumber(Cell(row, 5), v)) b.CutHeight = v;
    // Unlike the numbers, THC is overwritten whatever the cell holds: a blank or any text but
    // "Ano" turns it off.
    b.UseTHC = Trim(Cell(row, 4)) == "Ano";
    b.Name = Cell(row, 6);
}

void PresetToGridRow(int row) {
    const PlasmaPreset& b = PresetBuffer;
    if (!ValidRow(row) || b.Name.empty() || b.TorchOnDwell == -1.0L) return;
    Cell(row, 1) = FormatFixed1(b.TorchOnHeight);
    Cell(row, 2) = FormatFixed1(b.TorchOnDwell);
    Cell(row, 3) = Glob.FeedUnitmmpm ? std::to_string(TruncFloat(b.Feed * 60)) : PresetNumber(b.Feed);
    Cell(row, 4) = b.UseTHC ? "Ano" : "Ne";
    Cell(row, 5) = PresetNumber(b.CutHeight);
    Cell(row, 6) = b.Name;
    GridChanged();
}

bool CheckPlasmaSetPar(int layer) {
    if (!ValidRow(layer)) return false;
    long double v = 0;
    bool any = false;
    for (int col : {1, 2, 3, 5}) any = any || ReadsAsNumber(Cell(layer, col), v);
    const std::string thc = Trim(Cell(layer, 4));
    // One readable number or a THC word alone is enough here, while SavePreset demands all four
    // numbers.
    if (any || thc == "Ano" || thc == "Ne") return true;
    Log.AddSysLog("Err:plasma preset for T" + std::to_string(layer) + " is empty", 6208);
    ShowMsg(Msg(388) + std::to_string(layer), MkError, MbOk);
    return false;
}

void PresetToLayer(int layer) {
    if (!ValidRow(layer)) return;
    // The row is read again even right after a load, so the machine gets the numbers as the cells
    // show them, including what their formatting dropped.
    GridRowToPreset(layer);
    const PlasmaPreset& b = PresetBuffer;
    KeepPlasmaConfig();
    // As typed: a pierce time of 0.5 s rounded to whole seconds would cut
    // before the arc is through, a pierce height of 2.5 mm pierce at 2.
    Glob.Laser[0].StartDwell = b.TorchOnDwell;
    TRTool& t = Glob.RTool[static_cast<size_t>(layer)];
    // Every pass is first set to depth -1, so passes left from an earlier setup do not stay beside
    // pass 1, which alone gets depth 0.
    for (RToolPass& pass : t.Passes) pass.Hloubka = -1;
    t.Passes[1].Hloubka = 0;
    t.Passes[1].Zapich = b.Feed;
    t.Passes[1].Posuv = b.Feed;
    t.Passes[1].Otacky = 0;
    Glob.IndepZCutHeightEmul = b.CutHeight;
    Glob.IndepZCalRetract = b.TorchOnHeight;
    IndepZHeightMax = -9999;
    IndepZHeightMin = 9999;
    // Value 3 makes IndepZAxisTimerTimer regulate with Mode3; with 1 its ticks send no move.
    Glob.IndepZControl = b.UseTHC ? 3 : 1;
}

void SavePreset(int row) {
    if (!ValidRow(row)) return;
    long double v = 0;
    // Checked before the name is asked, so the operator never names a row that cannot be stored.
    // Column 4 is left out because any THC text gives a valid on or off.
    for (int col : {1, 2, 3, 5}) {
        if (ReadsAsNumber(Cell(row, col), v)) continue;
        Log.AddSysLog("Err:Save preset FAILED, table is empty", 6207);
        ShowMsg(Msg(387), MkError, MbOk);
        return;
    }
    TextEntry entry;
    if (AskText("", entry) != MrOk) return;
    GridRowToPreset(row);
    PresetBuffer.Name = entry.text;
    // An empty or already used name resets the buffer to nameless defaults, which makes the
    // PresetToGridRow that follows in the click handler leave the row alone.
    AddPreset();
}

void DeletePreset(int slot) {
    if (slot < 0 || slot >= PlasmaPresetCount) return;
    // RemovePreset finds its slot by the buffer's name, so the slot is copied there first.
    PresetBuffer = Glob.PlasmaPresets[static_cast<size_t>(slot)];
    const std::string name = PresetBuffer.Name;
    RemovePreset();
    // Rows refer to presets by name, not by slot, so the slots moving up need no change here. The
    // row's numbers stay in use.
    for (int r = 1; r < PlasmaGridRows; ++r)
        if (Cell(r, 6) == name) Cell(r, 6).clear();
    GridChanged();
}

void StrGridPlasmaSetMouseDown(int row, int col) {
    if (!ValidRow(row)) return;
    switch (col) {
        case 1:
        case 2:
        case 3:
        case 5: {
            const Answer a = AskNumber(PlasmaGridHeader(col), Cell(row, col));
            if (a.result != MrOk) break;
            // The presets file's rule (0 or more): a negative cell was kept
            // here and then refused by the save as an "empty table".
            long double v = 0;
            if (ParseNumber(Trim(a.text), v, 1, false) == 1 && std::isfinite(v))
                Cell(row, col) = FormatFixed1(v);
            else
                ShowMsg(Msg(74) + PlasmaGridHeader(col) + ": " + a.text, MkError, MbOk);
            break;
        }
        // Anything but "Ano" becomes "Ano", so the first click on a blank cell turns THC on.
        case 4: Cell(row, col) = Cell(row, col) == "Ano" ? "Ne" : "Ano"; break;
        case 6: {
            GridRowToPreset(row);
            int selected = -1;
            const int result = AskPresetSelect(selected);
            // A load relies on PresetSelectLoad having copied the slot into PresetBuffer while the
            // list was open; the index itself serves only the delete.
            if (result == MrOk) {
                // The row must be written first, because PresetToLayer takes its values from the
                // row.
                PresetToGridRow(row);
                PresetToLayer(row);
            } else if (result == PresetSaveResult) {
                SavePreset(row);
                PresetToGridRow(row);
                // Fields of this row would otherwise remain in the buffer and fill in for
                // unreadable cells of the next row read.
                ClearPresetBuffer();
            } else if (result == PresetDeleteResult) {
                DeletePreset(selected);
            }
            break;
        }
        default: return;
    }
    GridChanged();
}

void PresetSelectShow() { Log.AddSysLog("Sys:PresetSelDg Open"); }

bool PresetSelectLoad(int selected) {
    // PresetNames stops at the first free slot, so an index into the names is also the slot's
    // index in the table.
    const std::vector<std::string> names = PresetNames();
    if (selected < 0 || selected >= static_cast<int>(names.size())) {
        Log.AddSysLog("Usr:Ok");
        Log.AddSysLog("Err:Item not selected", 6174);
        ShowMsg(Msg(384), MkError, MbOk);
        return false;
    }
    Log.AddSysLog("Usr:Ok (" + names[static_cast<size_t>(selected)] + ")");
    PresetBuffer = Glob.PlasmaPresets[static_cast<size_t>(selected)];
    return true;
}

void PresetSelectSave() { Log.AddSysLog("Usr:Save"); }

// Only logs the choice; DeletePreset removes the slot once the list has answered.
void PresetSelectDelete(int selected) {
    const std::vector<std::string> names = PresetNames();
    if (selected >= 0 && selected < static_cast<int>(names.size()))
        Log.AddSysLog("Usr:Delete (" + names[static_cast<size_t>(selected)] + ")");
}

void PresetSelectCancel() { Log.AddSysLog("Usr:Cancel"); }
void PresetSelectClose() { Log.AddSysLog("Sys:PresetSelDg Close"); }

int AskPresetSelect(int& selected) {
    Question q{PresetSelectDialogName, ""};
    q.safeResult = MrCancel;
    q.items = PresetNames();
    const Answer a = Op().Ask(q);
    selected = -1;
    long double v = -1;
    // The slot comes back as text, "4" for slot 4; a missing or unreadable item leaves -1.
    if (!a.items.empty() && ParseNumber(a.items[0], v, 0, false)) selected = static_cast<int>(TruncFloat(v));
    // A delete without a selection asks for nothing: there is no slot -1.
    if (a.result == PresetDeleteResult && (selected < 0 || selected >= static_cast<int>(q.items.size())))
        return MrCancel;
    return a.result;
}

}  // namespace tolvex
