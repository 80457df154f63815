#pragma once
#include <array>
#include <string>

#include "config/Glob.h"
#include "config/ToolLayerRecord.h"

namespace tolvex {

// The layer dialog (TViewDialog, "Hladiny"): per tool layer T1..T64 its
// show and machine boxes, its colour and its tool's name, a button to the
// layer's machining parameters; the colours and show boxes of the four view
// elements (layers 65..68: material, clamps, dimensions, origin). Nothing
// reaches Glob.Layer before OK.

constexpr int ViewElementCount = 4;
// The activity mode (UiMode) while the dialog is open.
constexpr int UiLayerDialog = 9;

struct TLayerRow {
    bool show = false;     // the layer is drawn
    bool machine = false;  // the layer is machined
    bool enabled = false;  // both boxes: the layer is present
    bool descEnabled = false;
    int32_t colour = 0;
    std::string desc;
};

struct TLayerViewState {
    std::array<TLayerRow, ToolLayerCount + 1> rows{};  // [1..64]
    std::array<int32_t, ViewElementCount> viewColours{};
    std::array<bool, ViewElementCount> viewShow{};
    bool drawingLoaded = false;
    // Set once filled: from then on a machine box checks its show box.
    bool armed = false;
};
// The view elements' show boxes as the dialog was last closed (checked at first).
extern std::array<bool, ViewElementCount> ViewElementShow;
void ResetLayerView();

// "Sys:ToolParDg Open", UiMode 9, then the rows from Glob.Layer, the tool
// layers' names and `present` (which layers the drawing or the program uses).
void LayerViewShow(TLayerViewState& s, bool drawingLoaded, const std::array<bool, ToolLayerCount + 1>& present);
// The tool's name, with " (" note ")" when the layer has a note.
std::string LayerDesc(const TRTool& tool);
void RefreshLayerDescs(TLayerViewState& s);  // AktualizaceNastroju

// A show box unchecked clears the row's machine box; a machine box checked
// sets its show box (a hidden layer cannot be machined).
void LayerShowClicked(TLayerViewState& s, int n, bool checked);
void LayerMachineClicked(TLayerViewState& s, int n, bool checked);

// OK: "Usr:OK", the rows and view elements into Glob.Layer.
void LayerViewOk(const TLayerViewState& s);
// Cancel: "Usr:Cancel", nothing stored.
void LayerViewCancel();
// "Sys:ToolParDg Close"; the view elements' show boxes are kept for the next showing.
void LayerViewClose(const TLayerViewState& s);

// A layer's name clicked (only with a drawing): the machining-parameters
// dialog on that layer, then the names refreshed.
void LayerToolButton(TLayerViewState& s, int n);
// "Společné parametry".
void LayerGeneralParams();

// Dialog size: 0.8 of the main window's height; the scroll box and the
// buttons follow the form's height.
int LayerViewHeight(int mainHeight);
int LayerScrollHeight(int formHeight);
int LayerButtonsTop(int formHeight);

}  // namespace tolvex
