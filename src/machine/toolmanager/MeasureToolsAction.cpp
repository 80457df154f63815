#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "comm/link/LinkState.h"
#include "config/Glob.h"
#include "config/records/StaticCorrections.h"
#include "dialogs/MessageBox.h"
#include "lang/NamedTexts.h"
#include "machine/MachineFlags.h"
#include "machine/interrupt/LineSteps.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/toolchange/ToolChange.h"
#include "machine/toolchange/ToolChangeEvents.h"
#include "machine/toolchange/ToolChangeSteps.h"
#include "machine/toolmanager/ToolManagerActions.h"
#include "machine/toolmanager/ToolManagerSteps.h"
#include "config/records/PlcRecord.h"
#include "machine/PlcSeam.h"
#include "tools/NewToolDialogLogic.h"
#include "tools/SpindleTool.h"
#include "tools/ToolCorrections.h"
#include "tools/ToolManagerGrid.h"
#include "tools/ToolQueries.h"

namespace tolvex {
namespace {

using namespace toolman;

constexpr int kChangeStart = 4;
constexpr int kChangeEnd = 5;
constexpr int kToolsStart = 207;
constexpr int kSpindleStart = 201;
constexpr int kEndEvent = 208;

// Where a routine goes on: the next step, the finish (with its end event
// and the return to the work point), the end at once (a failed state save
// or a refused event; the controls stay disabled), or, after a cancelled
// hand step, the retry path of the start event.
enum class Go { On, Finish, End, StartFailed };

struct Measuring {
    const char* endLine;
    bool opened = false;    // event 4 ran, event 5 is due
    bool measured = false;  // the last measurement succeeded
};

bool SensorInMagazine() { return Glob.RSens[SensFixed].InToolMag != 0; }

std::string Note(int tool) {
    const int t = std::abs(tool);
    return t >= 1 && t <= MagazineSize ? Glob.RVymenaNastroje.ToolsNotes[static_cast<size_t>(t)] : std::string();
}

std::string WithTool(const std::string& text) {
    return text + " T" + std::to_string(SpindleTool.AktTool) + " - " + Note(SpindleTool.AktTool);
}

void CheckCorrections() {
    int missing = 0;
    DynCorrOk = CheckDynCorrections(missing);
}

// An action that ends at once (a failed state save, the end of a retry
// question) still closes the magazine it opened.
void EndLine(Measuring& m) {
    if (m.opened && !IntrPending) RunPlcEvent(kChangeEnd);
    m.opened = false;
    Log.AddSysLog(std::string(m.endLine) + (DynCorrOk ? "" : " (err)"));
}

Go Open(Measuring& m) {
    if (m.opened) return Go::On;
    if (!ChangerEvent(kChangeStart)) return Go::Finish;
    m.opened = true;
    return Go::On;
}

Go Close(Measuring& m) {
    if (!m.opened) return Go::On;
    if (!ChangerEvent(kChangeEnd)) return Go::Finish;
    m.opened = false;
    return Go::On;
}

// The spindle's tool taken out by `unload`; on failure the records name
// the tool still in the spindle.
// A step whose action ran unconfirmed is recorded as the unit did it, and
// the run ends there.
Go Unload(const std::function<StepEnd()>& unload) {
    const int remembered = SpindleTool.LastTool;
    SpindleTool.LastTool = SpindleTool.AktTool;
    const StepEnd end = unload();
    if (end == StepEnd::Failed) {
        SpindleTool.AktTool = SpindleTool.LastTool;
        SpindleTool.LastTool = remembered;
        SetToolLengthCorr();
        return Go::Finish;
    }
    SpindleTool.AktTool = 0;
    SpindleTool.ToolLengthCorr = 0;
    if (!SaveState()) return Go::End;
    return end == StepEnd::Done ? Go::On : Go::Finish;
}

Go Load(Measuring& m, int tool, const std::function<StepEnd()>& load) {
    const int remembered = SpindleTool.LastTool;
    SpindleTool.LastTool = SpindleTool.AktTool;
    SpindleTool.AktTool = tool;
    SpindleTool.ToolLengthCorr = 0;
    Go go = Open(m);
    const StepEnd end = go == Go::On ? load() : StepEnd::Failed;
    if (end == StepEnd::Failed) {
        SpindleTool.AktTool = SpindleTool.LastTool;
        SpindleTool.LastTool = remembered;
        SetToolLengthCorr();
        return go == Go::On ? Go::Finish : go;
    }
    SpindleTool.LastTool = 0;
    if (!SaveState()) return Go::End;
    return end == StepEnd::Done ? Go::On : Go::Finish;
}

// The measuring step of the spindle's tool.
Go MeasureStep(Measuring& m) {
    m.measured = false;
    const auto t = static_cast<size_t>(std::abs(SpindleTool.AktTool));
    if (t >= 1 && t <= MagazineSize) DynamicCorrections[t].Length = 0;
    RecalcToolCorrections();
    if (!SaveState()) return Go::End;
    long double z = 0;
    m.measured = MeasureSpindleToolLength(z);
    if (!m.measured) return Go::Finish;
    if (t >= 1 && t <= MagazineSize) DynamicCorrections[t].Length = z;
    return Go::On;
}

// The finish: the changer closed, back at the work point unless halted,
// the end event, the controls back and a failed measurement reported.
void Finish(Measuring& m) {
    if (IntrPending) SendIp1("D");
    if (m.opened && !IntrPending) RunPlcEvent(kChangeEnd);
    m.opened = false;
    if (RPlc.ErrorText.empty() && !MoveStopped) GoToWorkPoint(false);
    MoveStopped = false;
    for (;;) {
        if (RunPlcEvent(kEndEvent)) break;
        const FailedStep f = AfterFailedToolEvent(kEndEvent, StrOutIntToolManMea);
        if (f == FailedStep::Passed) break;
        if (f == FailedStep::Retry) continue;
        CheckCorrections();
        EndLine(m);
        return;
    }
    EnableControls();
    FillGrid();
    SendMD();
    Ready();
    if (!m.measured) {
        const int t = SpindleTool.AktTool;
        if (t != 0 && t < MagazineSize) {
            Log.AddSysLog("Err:Tool (auto) correction mea FAILED", 3008);
            ShowMsg(Msg(209) + std::to_string(t) + " (" + Note(t) + ")" + "\r\n" + Msg(210), MkError, MbOk);
        } else {
            Log.AddSysLog("Err:Tool (man) correction mea FAILED", 3009);
            ShowMsg(Msg(209) + std::to_string(t) + "\r\n" + Msg(210), MkError, MbOk);
        }
    }
    CheckCorrections();
    EndLine(m);
}

// The start event with its retry path: On to go on, End when it ended.
Go StartEvent(int event) {
    for (;;) {
        if (RunPlcEvent(event)) return Go::On;
        const FailedStep f = AfterFailedToolEvent(event, StrOutIntToolManMea);
        if (f == FailedStep::Passed) return Go::On;
        if (f == FailedStep::Failed) {
            CheckCorrections();
            return Go::End;
        }
    }
}

// The spindle emptied of what does not belong to the run: a manual tool
// handed out (magazine run) or a magazine tool put back (manual run).
Go ClearSpindle(bool manualRun) {
    if (!manualRun && Tools().IsManualTool(SpindleTool.AktTool)) {
        if (!GoToWorkPoint(false)) {
            WorkPointMissed();
            return Go::Finish;
        }
        if (!HandRemovalPrompt("Usr:T" + std::to_string(SpindleTool.AktTool) + " manual unload canceled by user"))
            return Go::StartFailed;
        SetSpindleTool(0);
        if (!SaveState()) return Go::End;
        ShowChange();
    }
    const bool foreign = manualRun ? SpindleTool.AktTool != 0 && Tools().IsToolInMagazine(SpindleTool.AktTool)
                                   : SpindleTool.AktTool != 0 && SpindleTool.AktTool != FirstMagazineTool();
    if (foreign) {
        const Go go = Unload(AtcUnload);
        if (go != Go::On) return go;
        ShowChange();
    }
    return Go::On;
}

// The tools of the run in order: the magazine's by place; the manual ones
// with the spindle's tool first.
std::vector<int> RunTools(bool manualRun) {
    std::vector<int> list;
    if (!manualRun) {
        for (int k = 1; k <= MagazineToolCount(); ++k)
            list.push_back(Glob.RVymenaNastroje.ToolsInMag[static_cast<size_t>(NthMagazinePos(k))]);
        return list;
    }
    if (SpindleTool.AktTool != 0) list.push_back(SpindleTool.AktTool);
    for (int s = 1; s <= MagazineSize; ++s) {
        const int t = Glob.RVymenaNastroje.ToolsMan[static_cast<size_t>(s)];
        if (t != 0 && t != SpindleTool.AktTool) list.push_back(t);
    }
    return list;
}

Go MeasureEach(Measuring& m, bool manualRun, const std::string& text) {
    const std::vector<int> tools = RunTools(manualRun);
    const int n = static_cast<int>(tools.size());
    if (manualRun && n < 1) {
        RecalcToolCorrections();
        return SaveState() ? Go::Finish : Go::End;
    }
    const std::function<StepEnd()> load = manualRun ? ManualLoad : AtcLoad;
    const std::function<StepEnd()> unload = manualRun ? ManualUnload : AtcUnload;
    for (int k = 1; k <= n; ++k) {
        const std::string count = text + " " + std::to_string(k) + "/" + std::to_string(n);
        Status(count);
        if (SpindleTool.AktTool == 0) {
            if (const Go go = Load(m, tools[static_cast<size_t>(k - 1)], load); go != Go::On) return go;
            RefreshToolTag();
            Status(WithTool(count));
            if (!SensorInMagazine()) {
                if (const Go go = Close(m); go != Go::On) return go;
            }
        }
        FillGrid();
        DisableControls();
        if (SensorInMagazine()) {
            if (const Go go = Open(m); go != Go::On) return go;
        }
        if (const Go go = MeasureStep(m); go != Go::On) return go;
        if (k < n) {
            if (const Go go = Open(m); go != Go::On) return go;
            if (const Go go = Unload(unload); go != Go::On) return go;
            Status(count);
        }
        ShowChange();
    }
    RecalcToolCorrections();
    if (!SaveState()) return Go::End;
    SetToolLengthCorr();
    return Go::Finish;
}

void MeasureRun(bool manualRun) {
    Measuring m{manualRun ? "Usr:Mea Man tool End" : "Usr:Mea Mag tool End"};
    const std::string text = manualRun ? std::string(StrToolManMea) : StrToolMagMea;
    Go go = StartEvent(kToolsStart);
    while (go == Go::On) {
        DisableControls();
        MoveStopped = false;
        Status(text);
        SendMU();
        go = Open(m);
        if (go == Go::On) go = ClearSpindle(manualRun);
        if (go == Go::On) go = MeasureEach(m, manualRun, text);
        if (go != Go::StartFailed) break;
        // A cancelled hand step takes the start event's retry path.
        const FailedStep f = AfterFailedToolEvent(kToolsStart, StrOutIntToolManMea);
        go = f == FailedStep::Passed ? Go::On : f == FailedStep::Retry ? StartEvent(kToolsStart) : Go::End;
        if (f == FailedStep::Failed) CheckCorrections();
    }
    if (go == Go::Finish) return Finish(m);
    EndLine(m);
}

}  // namespace

void MeasureMagazineTools() { MeasureRun(false); }
void MeasureManualTools() { MeasureRun(true); }

void MeasureToolsDispatch() {
    DisableControls();
    MoveStopped = false;
    const int manual = ManualToolCount();
    const int magazine = MagazineToolCount();
    if (manual == 0 && magazine == 0) return;
    if (magazine == 0) {
        MeasureManualTools();
    } else if (manual == 0) {
        MeasureMagazineTools();
    } else {
        switch (AskToolMeaChoice()) {
            case 1:
                MeasureManualTools();
                MeasureMagazineTools();
                break;
            case 2: MeasureMagazineTools(); break;
            case 3: MeasureManualTools(); break;
            default: break;
        }
    }
    EnableControls();
}

void MeasureSpindleTool() {
    Measuring m{"Usr:Mea Akt tool End"};
    if (SpindleTool.AktTool == 0) {
        Log.AddSysLog("Err:Spindle empty, no tool to mea", 6026);
        ShowMsg(Msg(194), MkError, MbOk);
        Log.AddSysLog(m.endLine);
        return;
    }
    if (StartEvent(kSpindleStart) != Go::On) return EndLine(m);
    DisableControls();
    MoveStopped = false;
    Status(WithTool(Tools().IsToolInMagazine(SpindleTool.AktTool) ? StrToolMagMea : std::string(StrToolManMea)));
    SendMU();
    Go go = SensorInMagazine() ? Open(m) : Go::On;
    if (go == Go::On) go = MeasureStep(m);
    if (go == Go::On) {
        RecalcToolCorrections();
        SetToolLengthCorr();
        if (!SaveState()) go = Go::End;
    }
    if (go == Go::End) return EndLine(m);
    Finish(m);
}

}  // namespace tolvex
