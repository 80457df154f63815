/*
 * Turns the view list into a numbered program, one tool layer after another in ascending order.
 * Generate resets the state that outlives a run, then Run finds the layers to machine, writes the
 * header and tool list and calls MachineLayer for each. MachineLayer checks the tool and clamps,
 * writes the tool change and hands the objects to the Gen procedures, with one GenContext carrying
 * tool, spindle and pass state throughout. A false result ends the run at once: the lines written
 * stay, but the time is not logged and the manual tool list is not built.
 */
#include "job/generator/GcodeGenerator.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "base/AppState.h"
#include "base/DelphiDate.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/Version.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "job/generator/ClampAreas.h"
#include "job/generator/GcodeEmitters.h"
#include "job/generator/ObjectMachining.h"
#include "job/program/GcodeCfg.h"
#include "job/readers/DrawingLoadOptions.h"
#include "job/view/ViewPaths.h"
#include "platform/Clock.h"
#include "platform/WallClock.h"
#include "tools/JobTools.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

std::string TimeText() {
    const LocalDateTime now = LocalNow();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", now.hour, now.minute, now.second);
    return buf;
}

// A tool number of 0 falls back to the layer's own, so layer 5 without a number uses T5.
int ToolNumber(const TRTool& t, int layer) { return t.CisloNastroje != 0 ? t.CisloNastroje : layer; }

void Header(GenContext& g) {
    EmitNcLine(g, std::string(";") + kProgVersion);
    EmitNcLine(g, ";Datum " + ShortDateText());
    EmitNcLine(g, ";Cas " + TimeText());
    EmitNcLine(g, ";Zdrojovy soubor " + LoadedJob.JobFileName);
    switch (DrawingPlane) {
        case 1: EmitNcLine(g, ";GlobalniRovina XY"); break;
        case 2: EmitNcLine(g, ";GlobalniRovina XZ"); break;
        case 3: EmitNcLine(g, ";GlobalniRovina YZ"); break;
        default: break;
    }
    EmitNcLine(g, ";Pouzite nastroje");
}

// A layer whose tool or clamps cannot be used keeps the job locked; what is
// wrong (the clamps that could not be offset, the tool's value) is named
// below the message.
void BadToolOrClamp(int layer, const char* what, const std::vector<std::string>& causes = {}) {
    Log.AddSysLog(what, 6010);
    std::string text = Msg(29) + std::to_string(layer) + Msg(30);
    for (const std::string& c : causes) text += "\r\n" + c;
    ShowMsg(text, MkError, MbOk);
    JobToolsOk = false;
    ToolCheckLayer = layer;
}

// Walks the full list on every call and leaves it to the Gen procedures to pass over objects whose
// layer differs from g.Layer, which must therefore be set first. Pass 0 is for the object-first
// order, where those procedures loop over the passes themselves.
void Machine(GenContext& g, EntityRecord* head, int pass) {
    for (EntityRecord* r = head; r; r = r->Next) {
        switch (r->Kind) {
            case EkPoint: GenPoint(g, *static_cast<PointEntity*>(r), pass); break;
            case EkPline: GenPline(g, *static_cast<PlineEntity*>(r), pass); break;
            case EkPline3D: GenPline3D(g, *static_cast<Pline3DEntity*>(r), pass); break;
            default: break;
        }
    }
}

// False when the run ends here.
bool MachineLayer(GenContext& g, EntityRecord* head, int layer) {
    const TRTool& t = Glob.RTool[static_cast<size_t>(layer)];
    g.ToolWord = "T" + std::to_string(ToolNumber(t, layer));
    // Makes the layer's first object travel in at the traverse height with the layer's A angle,
    // even when the tool stays the same.
    g.FirstMove = true;
    g.Layer = layer;
    // This must come before the layer's objects, because their clamp checks read ClampAreas, which
    // until now holds the offsets for the previous layer's tool.
    if (std::vector<std::string> clamps; !PrepareClampAreas(layer, &clamps)) {
        BadToolOrClamp(layer, "Err:Tool or clamp def bad", clamps);
        return false;
    }
    // The dialog and the files give 0 and 1 (2 stops before the last pass);
    // any other order is no order to run.
    if (t.Obrob > 2) {
        BadToolOrClamp(layer, ("Err:Bad machining order " + std::to_string(t.Obrob) + " T" +
                               std::to_string(layer)).c_str());
        return false;
    }
    // The first pass is approached at rapid feed down to this depth: at or
    // below the pass's own depth the rapid would run into the material the
    // pass is to cut (the files load such a depth as 0, the dialog and the
    // operator screen's table take it).
    if (const RToolPass& first = t.Passes[1];
        PassInUse(first) && t.HloubkaRychloposuvem > 0 && t.HloubkaRychloposuvem >= first.Hloubka) {
        // A rapid depth of 3 mm with a first pass of 2 mm is refused here, and so is 2 mm with 2
        // mm; 1.5 mm goes on.
        BadToolOrClamp(layer,
                       ("Err:Depth at rapid feed " + FloatToTrimStr(t.HloubkaRychloposuvem) + " not above pass 1 (" +
                        FloatToTrimStr(first.Hloubka) + ") T" + std::to_string(layer))
                           .c_str(),
                       {Msg(445) + " " + FloatToTrimStr(t.HloubkaRychloposuvem) + " mm " + Msg(446) + " (" +
                        FloatToTrimStr(first.Hloubka) + " mm)"});
        return false;
    }
    // A layer with the number already in use writes no tool line and leaves the spindle turning. A
    // layer without a number writes its line in any case, even if the fallback number equals the
    // current one.
    if (t.CisloNastroje == 0 || t.CisloNastroje != g.CurrentTool) {
        // The spindle is stopped ahead of the tool line, so that the change does not begin with it
        // running.
        if (g.SpindleOn) EmitSpindle(g, 0, 0);
        EmitNcLine(g, g.ToolWord + ";" + t.JmNastroje);
        g.CurrentTool = ToolNumber(t, layer);
    }
    if (!PassFirstOrder(t)) {
        if (Glob.UseGL) GlBeginLayer(layer);
        Machine(g, head, 0);
        EmitCoolant(g, 0, 0);
        return true;
    }
    // The rapid depth serves as the level before pass 1. With a rapid depth of 1 and passes of 2
    // and 4, the previous and current levels are -1 and -2, then -2 and -4.
    g.PassLevel = -t.HloubkaRychloposuvem;
    g.PassCount = CountPasses(t);
    if (g.PassCount == 0) return false;
    for (g.PassIndex = 1; g.PassIndex <= g.PassCount; ++g.PassIndex) {
        const RToolPass& p = t.Passes[static_cast<size_t>(g.PassIndex)];
        EmitNcLine(g, ";Pruchod " + std::to_string(g.PassIndex) + "/" + std::to_string(g.PassCount));
        // The stop is written before the spindle words of the last pass; with a single pass it
        // comes before that one.
        if (t.Obrob == 2 && g.PassIndex == g.PassCount) EmitNcLine(g, "M0");
        EmitSpindle(g, t.VretTime, p.Otacky);
        g.PrevPassLevel = g.PassLevel;
        g.PassLevel = -p.Hloubka;
        if (Glob.UseGL) GlBeginLayer(layer);
        Machine(g, head, g.PassIndex);
        // Objects may leave the coolant on for the travel between them, so it is switched off here
        // at the end of the pass; if it is off already, nothing is written.
        EmitCoolant(g, 0, 0);
    }
    return true;
}

bool Run(GenContext& g, EntityRecord* head) {
    // The range check also protects the array index: clamps on layer 66 lie beyond the tool layers
    // and mark nothing.
    for (EntityRecord* r = head; r; r = r->Next)
        if (r->Layer >= 1 && r->Layer <= ToolLayerCount) g.UsedLayers[r->Layer] = true;
    for (int layer = 1; layer <= ToolLayerCount; ++layer)
        g.UsedLayers[static_cast<size_t>(layer)] =
            g.UsedLayers[static_cast<size_t>(layer)] && Glob.Layer[static_cast<size_t>(layer)].Run;
    Header(g);
    for (int layer = 1; layer <= ToolLayerCount; ++layer) {
        if (!g.UsedLayers[static_cast<size_t>(layer)]) continue;
        const TRTool& t = Glob.RTool[static_cast<size_t>(layer)];
        // All used tools are checked while the list is written, so an unusable one ends the run
        // before the first move.
        if (!CheckLayerTool(layer, t.CisloNastroje)) return false;
        EmitNcLine(g, ";T" + std::to_string(ToolNumber(t, layer)) + " = " + t.JmNastroje);
    }
    g.SpindleOn = false;
    g.CurrentTool = 0;
    // The emitters write positions, not distances, so absolute mode has to be in force before the
    // first move.
    EmitNcLine(g, "G90");
    for (int layer = 1; layer <= ToolLayerCount; ++layer)
        if (g.UsedLayers[static_cast<size_t>(layer)] && !MachineLayer(g, head, layer)) return false;
    return true;
}

}  // namespace

namespace {

void Generate(EntityRecord* viewHead, const std::function<void(std::string_view)>* sink) {
    // The areas of the last machined layer outlive a run, so they are dropped before anything
    // else.
    DeleteObjectList(ClampAreas.Head, ClampAreas.Tail, 5);
    // The laser and air-blow words come from these settings, so they are loaded before any line is
    // written.
    LoadGcodeCfg();
    GenContext g;
    g.Sink = sink;
    g.StartTime = GetTickCount64ms();
    ClearJobTools();
    // The run decides these afresh: a refusal clears them, nothing of an
    // earlier drawing's run stays.
    JobToolsOk = ClampsOk = true;
    ToolCheckLayer = 0;
    try {
        if (!Run(g, viewHead)) return;
    } catch (const std::exception& e) {
        Log.AddSysLog(std::string("Err:Gen2Dto3D FAILED ErCode:") + e.what(), 3002);
        ShowMsg(Msg(309), MkError, MbOk);
        return;
    }
    // The time GenPline3D spent waiting on its clamp message is taken off: 5000 ms with the
    // message open for 3000 logs 2000.
    const int64_t elapsed = static_cast<int64_t>(GetTickCount64ms() - g.StartTime) - g.MessageTime;
    Log.AddSysLog("Sys:Gen 2Dto3D  Time=" + std::to_string(elapsed) + " ms");
    BuildManualToolList();
}

}  // namespace

void GenerateGcode(EntityRecord* viewHead) { Generate(viewHead, nullptr); }

void GenerateGcode(EntityRecord* viewHead, const std::function<void(std::string_view line)>& sink) {
    // Only the address is passed on, held in a GenContext local to Generate, so the sink need not
    // outlive this call.
    Generate(viewHead, &sink);
}

}  // namespace tolvex
