/*
 * Runs the tool dialog's handlers over one ToolDialogState. ToolDialogShow comes first, since it
 * takes the snapshot that Cancel needs. FormToLayer then stores the edits of the shown layer and
 * LayerToForm shows a layer again, so Glob.RTool already changes while the dialog is open. OK
 * therefore only stores the last layer and checks it, while Cancel copies the snapshot back. Set
 * files replace the shared layers and set values, and geometry files work on the shown layer
 * alone.
 */
#include "cam/ToolDialogLogic.h"

#include <cmath>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "cam/CutConditions.h"
#include "cam/GenParams.h"
#include "cam/ToolDistance.h"
#include "cam/ToolPages.h"
#include "cam/ToolPassGrid.h"
#include "cam/MillSetFile.h"
#include "cam/files/ToolGeoFile.h"
#include "config/Glob.h"
#include "config/StylePaths.h"
#include "dialogs/EntryDialogs.h"
#include "platform/FileOps.h"

namespace tolvex {

std::string StrToolDlgSetCaption = "Parametry obrábění: ";
std::string StrToolDlgSetFilter = "Parametry obrábění";
std::string StrToolDlgGeoFilter = "Geometrie nástroje";
std::string StrToolDlgUnknownFeed = "?";
std::string StrToolDlgUnitMm = "(mm)";
std::string StrToolDlgUnitPct = "(%)";
// ShowFeedUnits searches the feed label for this text and the next one, so the label has to
// contain one of them for its unit to change.
std::string StrToolDlgUnitMmps = "(mm/s)";
std::string StrToolDlgUnitMmpmin = "(mm/min)";
std::string StrToolDlgNotAllowed = "---";
std::string StrToolDlgEdgeLength = "B - Délka břitu";
std::string StrToolDlgMaxDepth = "B - Max.hloubka";
std::array<std::string, 4> StrToolDlgCoolants = {"Žádné", "Vzduch", "Mlha", "Proud kapaliny"};

namespace {

// The search goes on behind the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, as it would match at every position and
// the loop would not end.
void ReplaceAll(std::string& text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string FeedUnit() { return Glob.FeedUnitmmpm == 1 ? StrToolDlgUnitMmpmin : StrToolDlgUnitMmps; }

// The feed unit's captions; a set file may change the unit while the dialog
// is open, and the feeds are then shown in it.
void ShowFeedUnits(ToolDialogView& v) {
    // The unit is only a part of this label, so it is exchanged inside the text; the two grid
    // units are whole captions and are overwritten. A second call with the same unit changes
    // nothing.
    if (Glob.FeedUnitmmpm == 1)
        ReplaceAll(v[ToolShown::FeedRateLabel].text, StrToolDlgUnitMmps, StrToolDlgUnitMmpmin);
    else
        ReplaceAll(v[ToolShown::FeedRateLabel].text, StrToolDlgUnitMmpmin, StrToolDlgUnitMmps);
    v[ToolShown::GridPlungeUnit].text = FeedUnit();
    v[ToolShown::GridFeedUnit].text = FeedUnit();
}

// True when the file may be written: it is new, or the operator agreed.
bool MayOverwrite(const std::string& file) {
    if (!FileExists(file)) return true;
    if (!AskConfirm(Msg(11) + ":\r\n" + file + "\r\n\r\n" + Msg(12))) {
        Log.AddSysLog("Usr:Overwrite=No");
        return false;
    }
    Log.AddSysLog("Usr:Overwrite=Yes");
    return true;
}

}  // namespace

bool OpenToolDialog(int tab) {
    Question q{ToolDialogName};
    // Any other number, such as the default -1, leaves the question without a value, which means
    // the layer shown last.
    if (tab >= 0 && tab < ToolLayerCount) q.value = std::to_string(tab);
    q.safeResult = MrCancel;
    return Op().Ask(q).result == MrOk;
}

void ToolDialogShow(ToolDialogState& s) {
    Log.AddSysLog("Sys:ToolDg Open");
    ToolDialogView& v = s.view;
    v[ToolShown::OutCoolantType].items.assign(StrToolDlgCoolants.begin(), StrToolDlgCoolants.end());
    if (s.tab < 0 || s.tab >= ToolLayerCount) s.tab = 0;
    // One entry more than there are layers, so the index is the layer number and entry 0 stays
    // unused. Cancel takes this size as the sign that a snapshot exists.
    s.layersBefore.assign(ToolLayerCount + 1, TRTool{});
    for (int n = 1; n <= ToolLayerCount; ++n)
        s.layersBefore[static_cast<size_t>(n)] = Glob.RTool[static_cast<size_t>(n)];
    s.setValuesBefore = SetValues;
    s.setFileBefore = SetFileName;
    s.feedUnitBefore = Glob.FeedUnitmmpm;
    v[ToolShown::LayerTab].index = s.tab;
    v[ToolShown::TechPicture].picture = StylePicturePath("ImgToolTech.bmp");
    LayerToForm(s, s.Layer(), true);
    ShowFeedUnits(v);
    // Comes after LayerToForm because the calculation reads its inputs from the dialog's edits.
    RecalcCutConditions(v);
}

bool ToolDialogTabChange(ToolDialogState& s, int newTab) {
    if (newTab < 0 || newTab >= ToolLayerCount) return false;
    // Must run before s.tab changes, while s.Layer() is still the layer being left. The edits are
    // stored even when the check below refuses the change; only Cancel takes them back.
    FormToLayer(s, s.Layer(), true);
    if (!EdgeLengthFits(s.Layer())) {
        // Puts the tab control back on the layer whose values the form still shows.
        s.view[ToolShown::LayerTab].index = s.tab;
        return false;
    }
    s.tab = newTab;
    s.view[ToolShown::LayerTab].index = newTab;
    LayerToForm(s, s.Layer(), true);
    Log.AddSysLog("Usr:Layer tab=" + std::to_string(newTab));
    return true;
}

bool ToolDialogOk(ToolDialogState& s) {
    Log.AddSysLog("Usr:Ok");
    FormToLayer(s, s.Layer(), true);
    // On false the dialog has to stay open, though the layer already holds the edits.
    return EdgeLengthFits(s.Layer());
}

void ToolDialogCancel(ToolDialogState& s) {
    Log.AddSysLog("Usr:Cancel");
    // What earlier tab changes stored goes too: Cancel means nothing of this
    // showing stays, the layers, the set values and the set's name alike.
    if (s.layersBefore.size() == static_cast<size_t>(ToolLayerCount + 1)) {
        for (int n = 1; n <= ToolLayerCount; ++n)
            Glob.RTool[static_cast<size_t>(n)] = s.layersBefore[static_cast<size_t>(n)];
        SetValues = s.setValuesBefore;
        SetFileName = s.setFileBefore;
        Glob.FeedUnitmmpm = s.feedUnitBefore;
    }
    // With the snapshot gone, a second Cancel fails the size check and restores nothing. The same
    // holds for a Cancel without a showing before it.
    s.layersBefore.clear();
}

void ToolDialogClose() { Log.AddSysLog("Sys:ToolDg Close"); }

void ToolDialogConstantIncrement(ToolDialogState& s) {
    // Stores the edits first, so the calculation starts from what the operator sees. The form is
    // filled again only when the calculation reports success.
    FormToLayer(s, s.Layer(), true);
    if (ConstantDepthIncrement(s.Layer(), s.view.grid)) LayerToForm(s, s.Layer(), true);
}

void ToolDialogClearGrid(ToolDialogState& s) { ClearPassGrid(s.view.grid); }

void ToolDialogTest(ToolDialogState& s) {
    // The test works on the layer, not on the edits, so they are stored first and stay stored
    // afterwards.
    FormToLayer(s, s.Layer(), true);
    long double r = 0;
    if (ToolDist(s.Layer(), r))
        ShowMsg(Msg(15) + "\n\r" + Msg(16) + " " + ThreeDecimals(r), MkInfo, MbOk);
    else
        ShowMsg(Msg(17), MkError, MbOk);
}

// A column outside the grid gets an empty label, and the click is still passed on to EditPassCell.
void ToolDialogGridClick(ToolDialogState& s, int row, int column) {
    // The column's label, as the language file may have captioned it.
    const std::string label =
        column >= 0 && column < PassGridColumns ? s.view.Text(PassGridCaptions[column]) : std::string();
    EditPassCell(s.view.grid, row, column, s.view.Text(ToolShown::GridPlungeUnit), s.view.Text(ToolShown::GridFeedUnit),
                 label);
}

void ToolDialogGeneralParams(ToolDialogState& s) {
    Log.AddSysLog("Usr:General param Start");
    if (AskGenParamDialog()) {
        // Confirmed in their own dialog, the general parameters are no edit
        // of this showing: Cancel here must not take half of them back (the
        // default feed, speed and dwell live in the configuration and stay).
        TJobSetValues& before = s.setValuesBefore;
        // Moves the confirmed values into the snapshot, so a later Cancel writes them back
        // unchanged. MatIndex is not among them because the general parameters' OK does not set
        // it.
        before.Rychloposuv = SetValues.Rychloposuv;
        before.PrejezdNadMat = SetValues.PrejezdNadMat;
        before.PrejezdNadUpin = SetValues.PrejezdNadUpin;
        before.VyskaZapichRez = SetValues.VyskaZapichRez;
        before.PocatekXY = SetValues.PocatekXY;
        before.RozmerPolot = SetValues.RozmerPolot;
        before.MatPolot = SetValues.MatPolot;
        before.Poznamka = SetValues.Poznamka;
    }
    Log.AddSysLog("Usr:General param End");
}

std::string SetFileFilter() { return StrToolDlgSetFilter + " (*.set)|*.set"; }
std::string GeoFileFilter() { return StrToolDlgGeoFilter + " (*.geo)|*.geo"; }
std::string ToolFolder() { return Glob.ProgDir + "TOOL"; }

// Compared in upper case, so "job.Set" stays as it is and "job" becomes "job.set".
std::string SetFileNameFor(const std::string& chosen) {
    return UpperCaseStr(chosen).find(".SET") == std::string::npos ? chosen + ".set" : chosen;
}

// Replaces the last extension instead of adding to it: "mill.txt" becomes "mill.geo", while
// "v1.5/mill" becomes "v1.5/mill.geo".
std::string GeoFileNameFor(const std::string& chosen) {
    const size_t slash = chosen.find_last_of('/');
    const size_t dot = chosen.find_last_of('.');
    // A dot of a folder's name is no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return chosen + ".geo";
    return chosen.substr(0, dot) + ".geo";
}

void ToolDialogSaveSet(ToolDialogState& s, const std::string& chosen) {
    Log.AddSysLog("Usr:Set Save Start");
    if (!chosen.empty()) {
        // The name is completed before the overwrite question, so the operator is asked about the
        // file that will really be written.
        const std::string file = SetFileNameFor(chosen);
        if (MayOverwrite(file)) {
            // The set file is written by appending its section: the old one goes first.
            RemoveFileIfPresent(file);
            // Stored only after the operator agreed, so a refused overwrite leaves the layer as it
            // was. It must precede SaveMillSet, which writes from the layers and not from the
            // form.
            FormToLayer(s, s.Layer(), true);
            if (SaveMillSet(file)) s.view.caption = StrToolDlgSetCaption + file;
        }
    }
    Log.AddSysLog("Usr:Set Save End");
}

void ToolDialogOpenSet(ToolDialogState& s, const std::string& chosen) {
    if (chosen.empty()) {
        // BtnOtevritSetClick logs this pair itself, so it is written here only for a cancelled
        // choice.
        Log.AddSysLog("Usr:Set Load Start");
        Log.AddSysLog("Usr:Set Load End");
        return;
    }
    // The start-up's loader, so a set reads alike from both.
    if (!BtnOtevritSetClick(chosen)) return;
    LayerToForm(s, s.Layer(), true);
    ShowFeedUnits(s.view);
    s.view.caption = StrToolDlgSetCaption + chosen;
}

void ToolDialogOpenGeo(ToolDialogState& s, const std::string& chosen) {
    Log.AddSysLog("Usr:ToolGeo Load Start");
    // The file is read straight into the shown layer, and the form follows only when the load
    // succeeded.
    if (!chosen.empty() && LoadToolGeo(chosen, s.Layer())) LayerToForm(s, s.Layer(), false);
    Log.AddSysLog("Usr:ToolGeo Load End");
}

void ToolDialogSaveGeo(ToolDialogState& s, const std::string& chosen) {
    Log.AddSysLog("Usr:ToolGeo Save Start");
    // Runs before the name is looked at, so the edits reach the layer even when no file was
    // chosen.
    FormToLayer(s, s.Layer(), true);
    if (!chosen.empty()) {
        const std::string file = GeoFileNameFor(chosen);
        if (MayOverwrite(file)) SaveToolGeo(file, s.Layer());
    }
    Log.AddSysLog("Usr:ToolGeo Save End");
}

}  // namespace tolvex
