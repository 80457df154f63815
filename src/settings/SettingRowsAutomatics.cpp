// Rows of the page "Automatika": the magazine's tool numbers, the tool left
// in the spindle, the length corrections and the reference tool.
#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "machine/OutputStates.h"
#include "machine/toolmanager/ToolManagerSteps.h"
#include "tools/SpindleTool.h"
#include "tools/ToolQueries.h"
#include "settings/SettingPagesTools.h"

namespace tolvex {
namespace {

int ShownPositions(int size) { return std::clamp(size, 0, MagazineSize); }

// The dynamic position is the second item; any stored value but 0 shows it.
TSettingRow DynToolPosRow() {
    return Row("RGrAtcDynToolPos", "DynamicToolPos", Shown::X)
        .FillBy([](TControlValue& c) { c.index = c.items.empty() ? -1 : Glob.DynamicToolPos != 0 ? 1 : 0; })
        .TakeBy([](const TControlValue& c) {
            Glob.DynamicToolPos = c.index == 1 ? 1 : 0;
            return Taken::Stored;
        });
}

// The operator takes the tool out of the spindle; closing the box other
// than with OK leaves it there. Either way the release ends closed.
bool OperatorRemovesTool(int tool) {
    const std::string t = std::to_string(tool);
    toolman::ToolRelease(true);
    ShowWarn(Msg(411));
    ShowMsg(Msg(135) + t + " " + Msg(136) + "\r\n" + Msg(119) + t + " " + Msg(137), MkWarning, MbOk);
    const bool removed = MsgResult == MrOk;
    while (removed && OutputStates.ToolReleased[0]) {
        ShowMsg(Msg(123), MkError, MbOk);
        if (MsgResult != MrOk) break;
    }
    toolman::CloseClamp();
    toolman::ToolRelease(false);
    if (!removed) Log.AddSysLog("Usr:T" + t + " manual unload canceled by user");
    return removed;
}

}  // namespace

const TSettingRows& AutomaticsRows() {
    static const TSettingRows rows = {
        DynToolPosRow(),
        RadioRow("RBtnAtcStaticCorr", "CorrectionUsage", 0),
        RadioRow("RbtnAtcDynamicCorr", "CorrectionUsage", 1),
        Row("EditMaxCorrErrMinus", "MaxCorrErrNegative", Shown::F).Message(),
        Row("EditMaxCorrErrPlus", "MaxCorrErrPozitive", Shown::F).Message(),
        Row("EditDynCheckSafe", "DynamicCheckSafeDistance", Shown::F).Message(),
        Row("ChBoxAtcDynamicCheck", "DynamicCorrectionCheck", Shown::B),
        Row("ChBoxAtcRefTNumProbe", "ReferenceToolIsProbe", Shown::B),
        Row("ChBoxAtcRetryATC", "AllowAtcRetry", Shown::B),
        Row("EditWear", "PresetWear", Shown::F).Sign(AnySign),
        Row("EditTnumRef", "ReferenceToolNum", Shown::I).Message().Sign(AnySign).TakeBy(TakeReferenceTool),
    };
    return rows;
}

void FillMagazineGrid(TConfigControls& controls) {
    TControlValue& grid = controls[ToolNumGrid];
    const auto& tools = Glob.RVymenaNastroje.ToolsInMag;
    for (int p = 1; p <= ShownPositions(Glob.MaxToolPos); ++p) {
        const int32_t tool = tools[static_cast<size_t>(p)];
        SetCell(grid, 1, p, tool == 0 ? "N" : std::to_string(tool));
    }
}

bool TakeMagazineTable(const TConfigControls& controls, int shownPositions) {
    const auto it = controls.find(ToolNumGrid);
    if (it == controls.end()) return false;
    auto& tools = Glob.RVymenaNastroje.ToolsInMag;
    bool changed = false;
    for (int p = 1; p <= ShownPositions(Glob.MaxToolPos); ++p) {
        const std::string text = CellText(it->second, 1, p);
        int32_t& slot = tools[static_cast<size_t>(p)];
        // A position the grid did not show has an empty cell, not a free one.
        if (p > shownPositions && Trim(text).empty()) continue;
        int32_t tool = 0;
        if (TakeNumber(text, &tool, AnySign, false) != Taken::Stored) tool = 0;
        changed = changed || tool != slot;
        slot = tool;
    }
    return changed;
}

bool EmptySpindleOfLostTool() {
    const int tool = SpindleTool.AktTool;
    if (tool <= 0 || !Glob.RVymenaNastroje.AutomatickaVymena) return false;
    if (Tools().IsToolInMagazine(tool) || Tools().IsManualTool(tool)) return false;
    if (!OperatorRemovesTool(tool)) return false;
    SpindleTool.LastTool = tool;
    SpindleTool.AktTool = 0;
    SpindleTool.ToolLengthCorr = 0;
    return true;
}

Taken TakeReferenceTool(const TControlValue& edit) {
    long double v = 0;
    const Taken t = ParseEntry(edit.text, v, AnySign, true);
    if (t != Taken::Stored) return t;
    const long double whole = std::nearbyint(v);
    if (std::fabs(whole) > 2147483647.0L) {
        ShowMsg(Msg(74) + edit.text, MkError, MbOk);
        return Taken::Refused;
    }
    const auto tool = static_cast<int32_t>(whole);
    if (tool <= 0 || Tools().IsToolInMagazine(tool) || Tools().IsManualTool(tool)) {
        Glob.ReferenceToolNum = tool;
        return Taken::Stored;
    }
    // Not a refusal: the pass goes on with the number it had. The dry pass
    // judges entries only; the real one tells.
    if (!DryPass()) {
        Log.AddSysLog("Err:T" + std::to_string(tool) + " not in tool mag", 6002);
        ShowMsg(Msg(24) + std::to_string(tool) + " " + Msg(112), MkError, MbOk);
    }
    return Taken::Kept;
}

}  // namespace tolvex
