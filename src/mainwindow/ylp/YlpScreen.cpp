/*
 * Keeps the operator screen's state in the global Ylp and turns the selected action into calls on
 * the rest of the program. Ylpinit fills the tables and state lines; after that YlpMoveSelection
 * or YlpSelect picks an action and YlpRunSelection carries it out, at once or by opening an entry
 * that Enter completes later. YlpRefresh is what makes the form draw Ylp again. YlpMoveSelection,
 * YlpSelect, YlpShowStateLines and YlpStrGridLayerView change Ylp without calling it, so their
 * callers must see to the redraw.
 */
#include "mainwindow/ylp/YlpScreen.h"

#include "base/Log.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "cam/JobSetValues.h"
#include "cam/MillSetFile.h"
#include "config/Glob.h"
#include "dialogs/SmallDialogs.h"
#include "job/geometry/DrawingLists.h"
#include "job/geometry/Entities.h"
#include "job/readers/DrawingFileState.h"
#include "job/ViewMenuChecks.h"
#include "mainwindow/window/MachineReference.h"
#include "mainwindow/common/MainTexts.h"
#include "mainwindow/view/ViewCamera.h"
#include "mainwindow/view/ViewCommands.h"
#include "mainwindow/cycle/MachiningCycle.h"
#include "mainwindow/jobfiles/MainMenuCommands.h"
#include "mainwindow/ylp/YlpEntry.h"
#include "mainwindow/ylp/YlpServices.h"
#include "mainwindow/ylp/YlpTables.h"
#include "job/program/LoadedJob.h"

namespace tolvex {

TYlpScreen Ylp;

// Kept in the order of YlpAction: the caption of action a is at index a - 1, so "Polohy" (4) is at
// index 3.
const std::array<const char*, kYlpActionCount> YlpActionCaptions = {
    "Reference", "Otevřít soubor", "Zobrazit dráhy", "Polohy", "Parametry obráb.", "Přejezdy",
    "Spojení hladin", "Měření výšky", "Start obrábění", "Test vřetene", "Diagnostika", "Uložit soubor"};

namespace {

// The screen's named texts in MainTexts.
constexpr size_t kFileText = 61, kFileNameText = 62, kPositionsText = 63, kRapidText = 70, kRapidSetText = 71,
                 kSpindleSetText = 78;

std::string DataDirShown() { return Glob.DataDir2D.empty() ? Glob.ProgDir : Glob.DataDir2D; }

}  // namespace

void ResetYlpScreen() { Ylp = TYlpScreen{}; }

void YlpRefresh() { Op().Show(Display::YlpRefresh, ""); }

// The marks are cleared before the loaded check, so without a drawing no layer counts as used and
// the tool table shows dashes.
void MarkUsedLayers() {
    Ylp.UsedLayers.fill(false);
    if (!LoadedJob.DrawingLoaded) return;
    for (const EntityRecord* e = ViewList.Head; e; e = e->Next)
        if (e->Kind != EkGroup && e->Layer >= 1 && e->Layer <= ToolLayerCount) Ylp.UsedLayers[e->Layer] = true;
}

// Rebuilds all lines from the current settings, so it has to run after a setting changes. It also
// replaces a text put there by YlpShowMeasureLine.
void YlpShowStateLines() {
    Ylp.LblDirectory = MainTexts[YlpStrDirText] + DataDirShown();
    Ylp.LblFile = MainTexts[kFileText] + LoadedJob.JobFileName;
    Ylp.LblPositions = MainTexts[kPositionsText] + Ylp.PositionsFile;
    Ylp.LblSet = "Set: " + SetFileName;
    Ylp.LblJoin = MainTexts[AllOneToolMnuChecked ? JoinYesText : JoinNoText];
    Ylp.LblMeasure = MainTexts[Glob.DirMeas ? YlpStrMeaYesText : YlpStrMeaNoText];
    Ylp.LblRapid = MainTexts[kRapidText] + FormatFixed3(SetValues.PrejezdNadMat);
}

void YlpShowMeasureLine(const std::string& text) {
    Ylp.LblMeasure = text;
    YlpRefresh();
}

void Ylpinit() {
    // The view's own start ran its timer before the configuration said
    // which screen is in use.
    GlScreenTimer(false);
    Ylp.Selection = YlpRefer;
    // The operator screen draws no directions, traverses or symbols.
    ViewMenuChecks.DirectionMnu = ViewMenuChecks.PrejezdyMNU = ViewMenuChecks.SymbolsMNU = false;
    Ylp.Initialised = true;
    Ylp.PanelVisible = true;
    YlpStrGridParamView();
    YlpStrGridPositionView();
    Ylp.StepKeyVisible = Ylp.KeyInfoVisible = Ylp.SetKeyVisible = false;
    YlpShowStateLines();
    YlpRefresh();
}

// Wraps at both ends: 12 with +1 gives 13 and becomes 1, 1 with -1 gives 0 and becomes 12. A
// pending entry such as 14 counts as 1 first, so +1 leads to 2.
void YlpMoveSelection(int delta) {
    int s = Ylp.Selection;
    if (s < 1 || s > kYlpActionCount) s = YlpRefer;  // a pending entry: from the first action
    s += delta;
    if (s < 1) s = kYlpActionCount;
    if (s > kYlpActionCount) s = 1;
    Ylp.Selection = s;
}

// The pending entries 13 to 16 are refused here like other numbers outside the twelve actions.
void YlpSelect(int action) {
    if (action >= 1 && action <= kYlpActionCount) Ylp.Selection = action;
}

void YlpEscape() {
    if (Ylp.PanelVisible) return;
    Ylp.PanelVisible = true;
    YlpRefresh();
}

// Rebuilding a row also blanks its second and fourth cells, which drops what YlpSetLayerCell wrote
// there. With layers 2, 5 and 9 used and 5 not run, the join marker goes from 2 to 9 and spans 5
// as well.
void YlpStrGridLayerView() {
    MarkUsedLayers();
    for (int n = 1; n <= kYlpLayerRows; ++n) {
        auto& row = Ylp.Layer[static_cast<size_t>(n - 1)];
        row = {std::to_string(n), "", Ylp.UsedLayers[static_cast<size_t>(n)] ? Glob.RTool[static_cast<size_t>(n)].JmNastroje : "", ""};
    }
    Ylp.JoinFirst = Ylp.JoinLast = 0;
    if (!AllOneToolMnuChecked) return;
    for (int n = 1; n <= kYlpLayerRows; ++n) {
        if (!Ylp.UsedLayers[static_cast<size_t>(n)] || Glob.Layer[static_cast<size_t>(n)].Run == 0) continue;
        if (Ylp.JoinFirst == 0) Ylp.JoinFirst = n;
        Ylp.JoinLast = n;
    }
}

// Both indexes count from 0, so layer n is row n - 1. Cells outside the strip are ignored.
void YlpSetLayerCell(int column, int row, const std::string& text) {
    if (column < 0 || column >= kYlpLayerCols || row < 0 || row >= kYlpLayerRows) return;
    Ylp.Layer[static_cast<size_t>(row)][static_cast<size_t>(column)] = text;
    YlpRefresh();
}

void YlpSetToolColour(int32_t colour) {
    Ylp.ToolColour = colour;
    YlpRefresh();
}

// The entry actions return with the entry open and leave Ylp.Selection alone, because Enter acts
// by it. Pending entries fall to the default and only cause a redraw.
void YlpRunSelection() {
    switch (Ylp.Selection) {
        case YlpRefer: ReferenceMnuClick(); break;
        case YlpOpen: YlpOpenEntry(MainTexts[kFileNameText], YlpDrawingFolder(), ".ydf"); break;
        case YlpView:
            GlScreenTimer(true);
            Ylp.PanelVisible = false;
            ComRedraw();
            break;
        case YlpPolohy:
            Ylp.ParamEnabled = false;
            Ylp.PositionEnabled = true;
            YlpStrGridPositionView();
            // The position view keeps a step text that is already there, so step and text are both
            // set back to 1 mm here.
            Ylp.Step = 1;
            Ylp.Position[0][0] = "Krok: 1mm    ";
            Ylp.StepKeyVisible = Ylp.KeyInfoVisible = true;
            Op().Show(Display::RefPointView, "");
            Op().Show(Display::ExtentsView, "1");
            ComRedraw();
            break;
        case YlpParams:
            Ylp.SetKeyVisible = true;
            Ylp.ParamEnabled = true;
            YlpStrGridParamView();
            break;
        case YlpRychloposuv: YlpOpenNumberEntry(MainTexts[kRapidSetText]); break;
        case YlpJoin:
            AllOneToolMnuClick();
            YlpShowStateLines();
            break;
        case YlpMeasure:
            Glob.DirMeas = Glob.DirMeas ? 0 : 1;
            YlpShowStateLines();
            break;
        case YlpStart:
            // The cycle hides the panel and fills the layer strip itself
            // (Display::YlpPanel) and shows the panel again at its end.
            YlpRefresh();
            GlScreenTimer(true);
            ObrabMnuClick();
            GlScreenTimer(false);
            break;
        case YlpSpindle: YlpOpenNumberEntry(MainTexts[kSpindleSetText]); break;
        case YlpDiag: YlpServices().Diagnostics(); break;
        // Prompt, folder and extension are the same as for YlpOpen; Ylp.Selection is what tells
        // Enter to save.
        case YlpSave:
            YlpStrGridParamView();
            YlpOpenEntry(MainTexts[kFileNameText], YlpDrawingFolder(), ".ydf");
            break;
        default: break;
    }
    YlpRefresh();
}

}  // namespace tolvex
