/*
 * Runs the T word of a program line: ToolWord reads the number, books the time of the tool before
 * it, lets the unit finish its blocks, stops the spindle and hands over to the automatic or the
 * manual change. Both changes report a failure only through Halted, which ToolWord reads right
 * after them. FirstToolPending is cleared only after a change that did not halt.
 */
#include <cstdlib>
#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/Numbers.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "job/readers/DrawingFileState.h"
#include "job/program/NcNumbers.h"
#include "base/MsgTable.h"
#include "machine/executor/JobWindow.h"
#include "machine/interrupt/LineSteps.h"
#include "machine/executor/LineWords.h"
#include "machine/MachineFlags.h"
#include "machine/moves/Overrides.h"
#include "machine/executor/ProgramLine.h"
#include "machine/ProgramState.h"
#include "machine/toolchange/ToolChange.h"
#include "machine/executor/WorkTime.h"
#include "tools/SpindleTool.h"
#include "tools/ToolQueries.h"

namespace tolvex {
namespace {

// The tool number: at most two characters after the T word's letter, so a
// three-digit number reads as its first two digits; 0 when none or out of range.
int ToolNumber(std::string_view command) {
    // A T counts only at the start of the command or after a blank, so a T inside another word is
    // passed over.
    for (size_t at = command.find('T'); at != std::string_view::npos; at = command.find('T', at + 1)) {
        if (at != 0 && command[at - 1] != ' ') continue;
        size_t end = at + 1;
        while (end < command.size() && end < at + 3 && IsNcNumberChar(command[end])) ++end;
        long double v = 0;
        if (!ParseNcNumber(command.substr(at + 1, end - at - 1), v)) return 0;
        const int64_t n = TruncFloat(v);
        // "T64" passes and "T65" gives 0, which ToolWord answers with true and no change.
        return n >= 1 && n <= 64 && static_cast<long double>(n) == v ? static_cast<int>(n) : 0;
    }
    return 0;
}

void AutomaticChange(int n) {
    const TGlob& g = Glob;
    if (g.ReferenceToolNum > 0 && g.ReferenceToolNum == n && g.ReferenceToolIsProbe) {
        Log.AddSysLog("Err:Tool T" + std::to_string(n) + " is probe", 6007);
        ShowMsg(Msg(24) + std::to_string(n) + " " + Msg(124), MkError, MbOk);
        Halted = true;
        return;
    }
    ToolMeasureAllowed = true;
    if (SpindleTool.AktTool != n && !Tools().AutomaticToolChange(n)) Halted = true;
}

// Without InputTClamp and outside a job list the change runs even for the tool already in the
// spindle. With the clamp input that tool is changed only while FirstToolPending holds, and a job
// list changes only at its first tool and when the window agrees.
void ManualChange(int n) {
    JobWindow& window = MainJobWindow();
    bool change = true;
    if (window.JobListRunning()) {
        change = FirstToolPending && window.JobListFirstToolChange();
        if (change && Glob.InputTClamp) ToolMeasureAllowed = true;
    } else if (Glob.InputTClamp) {
        ToolMeasureAllowed = true;
        change = SpindleTool.AktTool != n || FirstToolPending;
    }
    if (change && !Tools().ManualToolChange(n)) Halted = true;
}

}  // namespace

bool ToolWord(std::string_view command, const std::string& comment) {
    OutputJustOn = false;
    const int n = ToolNumber(command);
    if (n == 0) return true;
    JobWindow& window = MainJobWindow();
    // This must come before ProgTool takes the new number, because BookToolTime adds the time to
    // the tool ProgTool names.
    if (ProgTool != 0 && !FirstToolPending) BookToolTime(true);
    window.ShowTool("T" + std::to_string(n) + "=" + comment);
    if (ProgTool != 0) window.SetNotes(Glob.RTool[static_cast<size_t>(ProgTool)].Poznamka);
    ProgTool = n;
    if (OnYlpScreen()) window.SetYlpToolColour(Glob.Layer[static_cast<size_t>(n)].Color);

    const bool automatic = Glob.RVymenaNastroje.AutomatickaVymena != 0;
    // One tool does the whole job here: after the first change a new number only restarts the
    // time, and false ends the line without a change.
    if (!FirstToolPending && !automatic && AllOneToolMnuChecked) {
        ToolStartTime = NowSeconds();
        return false;
    }
    // The blocks the unit still holds belong to the tool in the spindle: they
    // run to their end before its spindle stops and the change begins.
    if ((SpindleTool.AktTool != n || !automatic) && !FlushToStandstill()) return false;
    if (SpindleTool.AktTool != n) StopForToolChange();
    if (automatic) AutomaticChange(n);
    else ManualChange(n);
    if (Halted) return false;
    ToolStartTime = NowSeconds();
    FirstToolPending = false;

    if (Glob.OverResetF) {
        if (!ResetFeedOverride(SendIp1)) return false;
        ShowFeed();
    }
    if (Glob.MainPanelPlasmaSet) {
        if (!window.CheckPlasmaSetPar(SpindleTool.AktTool)) Halted = true;
        window.PresetToLayer(SpindleTool.AktTool);
    }
    return true;
}

}  // namespace tolvex
