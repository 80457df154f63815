#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base/AxisTypes.h"

namespace tolvex {

// The YLP operator screen (GUItype 1): a keyboard-only surface on the main
// window with twelve actions, the tool table, the key-positions table, a
// one-line entry with its file list, and the layer strip beside the job view
// during a run. The core keeps everything the screen shows in `Ylp`; the
// form (gui/mainwindow/PanelYlp.h) draws it and hands its keys here.

// The twelve actions in their order on the screen (YlpSelection 1..12) and
// the pending entries 13..16.
enum YlpAction : int {
    YlpRefer = 1, YlpOpen, YlpView, YlpPolohy, YlpParams, YlpRychloposuv, YlpJoin,
    YlpMeasure, YlpStart, YlpSpindle, YlpDiag, YlpSave,
    YlpLoadPositions = 13, YlpSavePositions, YlpLoadSet, YlpSaveSet,
};
inline constexpr int kYlpActionCount = 12;
extern const std::array<const char*, kYlpActionCount> YlpActionCaptions;  // "Reference" .. "Uložit soubor"

inline constexpr int kYlpParamCols = 12;
inline constexpr int kYlpParamRows = 66;     // 2 header rows, then T1..T64
inline constexpr int kYlpPosCols = 4;
inline constexpr int kYlpPosRows = 7;        // header, limits, 2 sensors, work zero, tool change, park
inline constexpr int kYlpLayerCols = 4;
inline constexpr int kYlpLayerRows = 64;

// Rows of the position table.
enum YlpPosRow : int {
    YlpRowLimits = 1, YlpRowSensMovable, YlpRowSensFixed, YlpRowWorkZero, YlpRowToolChange, YlpRowPark,
};

struct TYlpScreen {
    int Selection = 1;
    long double Step = 1;
    std::array<bool, 65> UsedLayers{};  // 1..64
    std::string CellBefore;
    bool PosBusy = false;

    bool Initialised = false;  // Ylpinit ran: the form shows the panel
    bool PanelVisible = false;
    bool ParamEnabled = false;
    bool PositionEnabled = false;
    bool StepKeyVisible = false;
    bool KeyInfoVisible = false;
    bool SetKeyVisible = false;
    // The entry and its file list: open while an action waits for Enter.
    bool EntryOpen = false;
    std::string Prompt;
    std::vector<std::string> Files;

    std::array<std::array<std::string, kYlpParamCols>, kYlpParamRows> Param{};
    std::array<std::array<std::string, kYlpPosCols>, kYlpPosRows> Position{};
    std::array<std::array<std::string, kYlpLayerCols>, kYlpLayerRows> Layer{};
    int PosRow = YlpRowSensMovable;  // the position table's current cell
    int PosCol = 1;
    int32_t ToolColour = 0;         // YLPShpTool
    // The layer strip's join marker while every layer runs with one tool:
    // from the first to the last used layer that is run (0: no marker).
    int JoinFirst = 0, JoinLast = 0;

    std::string LblFile, LblPositions, LblSet, LblDirectory, LblJoin, LblMeasure, LblRapid;
    std::string PositionsFile;  // the positions file loaded or saved last
};
extern TYlpScreen Ylp;
// Start state (the test main, before every test).
void ResetYlpScreen();

// What the form is told after the core changed the screen outside the
// form's own handlers (a job run's cells, the interrupt's refill, the
// machine settings' measurement line): it draws `Ylp` again
// (Display::YlpRefresh).
// The machining cycle's switch of the panel, Display::YlpPanel: "1" shown,
// "" hidden.
void YlpRefresh();

// The set-up at the end of the start-up ("TMainForm.Ylpinit").
void Ylpinit();
// State lines.
void YlpShowStateLines();
void YlpShowMeasureLine(const std::string& text);

// Up (-1) and Down (+1) move the selection through the twelve actions, wrapping.
void YlpMoveSelection(int delta);
// A click on an action's button: it becomes the selection (see README).
void YlpSelect(int action);
// The main window's keys on the screen: Esc with the panel hidden shows it
// again; Enter runs the selected action.
void YlpEscape();
void YlpRunSelection();

// The layer strip during a run (YlpStrGridLayerView) and the job run's calls.
void YlpStrGridLayerView();
void YlpSetLayerCell(int column, int row, const std::string& text);
void YlpSetToolColour(int32_t colour);

// MarkUsedLayers: layer n carries a non-group entity of the view list.
void MarkUsedLayers();

}  // namespace tolvex
