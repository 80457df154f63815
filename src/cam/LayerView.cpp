/*
 * Holds the layer dialog's working copy of the layers and applies the rules between its boxes.
 * LayerViewShow fills the state from Glob.Layer, the click handlers change only that state, and
 * LayerViewOk writes it back. The tool names come from Glob.RTool and are read again after the
 * tool dialog has been open. ViewElementShow outlives the dialog and carries the view elements'
 * boxes to the next showing.
 */
#include "cam/LayerView.h"

#include "base/AppState.h"
#include "base/Log.h"
#include "cam/GenParams.h"
#include "cam/ToolDialogLogic.h"

namespace tolvex {

std::array<bool, ViewElementCount> ViewElementShow{true, true, true, true};

void ResetLayerView() { ViewElementShow = {true, true, true, true}; }

std::string LayerDesc(const TRTool& tool) {
    std::string d = tool.JmNastroje;
    if (!tool.Poznamka.empty()) d += " (" + tool.Poznamka + ")";
    return d;
}

void RefreshLayerDescs(TLayerViewState& s) {
    for (int n = 1; n <= ToolLayerCount; ++n)
        s.rows[static_cast<size_t>(n)].desc = LayerDesc(Glob.RTool[static_cast<size_t>(n)]);
}

void LayerViewShow(TLayerViewState& s, bool drawingLoaded, const std::array<bool, ToolLayerCount + 1>& present) {
    Log.AddSysLog("Sys:ToolParDg Open");
    UiMode = UiLayerDialog;
    // Cleared while the rows are filled, so that a machine click handled meanwhile leaves the show
    // box as Glob.Layer has it.
    s.armed = false;
    s.drawingLoaded = drawingLoaded;
    RefreshLayerDescs(s);
    for (int n = 1; n <= ToolLayerCount; ++n) {
        const size_t i = static_cast<size_t>(n);
        const LayerRecord& layer = Glob.Layer[i];
        TLayerRow& row = s.rows[i];
        row.colour = layer.Color;
        row.enabled = present[i];
        row.show = layer.Show != 0;
        // A stored Run flag counts only for a present layer, so an absent one starts unchecked.
        row.machine = layer.Run != 0 && present[i];
        row.descEnabled = drawingLoaded && present[i];
    }
    for (int e = 0; e < ViewElementCount; ++e)
        s.viewColours[static_cast<size_t>(e)] = Glob.Layer[static_cast<size_t>(ToolLayerCount + 1 + e)].Color;
    // The boxes come from the last closing, not from the Show flags in Glob.Layer; only the
    // colours are read there.
    s.viewShow = ViewElementShow;
    s.armed = true;
}

void LayerShowClicked(TLayerViewState& s, int n, bool checked) {
    if (n < 1 || n > ToolLayerCount) return;
    TLayerRow& row = s.rows[static_cast<size_t>(n)];
    row.show = checked;
    if (!checked) row.machine = false;
}

void LayerMachineClicked(TLayerViewState& s, int n, bool checked) {
    if (n < 1 || n > ToolLayerCount) return;
    TLayerRow& row = s.rows[static_cast<size_t>(n)];
    row.machine = checked;
    if (checked && s.armed) row.show = true;
}

void LayerViewOk(const TLayerViewState& s) {
    Log.AddSysLog("Usr:OK");
    for (int n = 1; n <= ToolLayerCount; ++n) {
        const size_t i = static_cast<size_t>(n);
        LayerRecord& layer = Glob.Layer[i];
        layer.Show = s.rows[i].show ? 1 : 0;
        // A layer the job does not use has its box disabled and unchecked:
        // it is stored as not machined.
        layer.Run = s.rows[i].machine && s.rows[i].enabled ? 1 : 0;
        layer.Color = s.rows[i].colour;
    }
    for (int e = 0; e < ViewElementCount; ++e) {
        LayerRecord& layer = Glob.Layer[static_cast<size_t>(ToolLayerCount + 1 + e)];
        layer.Show = s.viewShow[static_cast<size_t>(e)] ? 1 : 0;
        layer.Color = s.viewColours[static_cast<size_t>(e)];
    }
}

void LayerViewCancel() { Log.AddSysLog("Usr:Cancel"); }
// Keeps the show boxes without asking whether OK or Cancel came before.
void LayerViewClose(const TLayerViewState& s) {
    ViewElementShow = s.viewShow;
    Log.AddSysLog("Sys:ToolParDg Close");
}

void LayerToolButton(TLayerViewState& s, int n) {
    if (!s.drawingLoaded || n < 1 || n > ToolLayerCount) return;
    Log.AddSysLog("Usr:Layer edit Start=" + std::to_string(n));
    // Rows count from 1 and tabs from 0, so row 5 opens tab 4. The names are refreshed whatever
    // the dialog returned.
    OpenToolDialog(n - 1);
    RefreshLayerDescs(s);
    Log.AddSysLog("Usr:Layer edit End");
}

void LayerGeneralParams() {
    Log.AddSysLog("Usr:General param Start");
    AskGenParamDialog();
    Log.AddSysLog("Usr:General param End");
}

// The fraction is dropped: a main height of 1079 gives 863.
int LayerViewHeight(int mainHeight) { return static_cast<int>(mainHeight * 0.8); }
int LayerScrollHeight(int formHeight) { return formHeight - 190; }
int LayerButtonsTop(int formHeight) { return formHeight - 81; }

}  // namespace tolvex
