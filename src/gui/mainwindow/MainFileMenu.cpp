/*
 * Connects the job's menu items and the settings panel's file buttons to the core's routines and
 * mirrors the resulting state back into checks and enables. CreateFileMenu runs once while the
 * window is built and needs the menus and PanelSet to exist already. A menu action runs its
 * routine first and then ShowFileMenuState, which reads the core's state afresh, so the menu
 * follows the core and not the click. The short timer that maximizes the window is set up here
 * too.
 */
#include <QMenu>

#include "gui/kit/QtOperator.h"
#include "job/readers/DrawingFileState.h"
#include "config/Glob.h"
#include "gui/kit/ButtonImage.h"
#include "base/Operator.h"
#include "gui/mainwindow/JobFileDialog.h"
#include "gui/mainwindow/MainForm.h"
#include "gui/mainwindow/PanelSet.h"
#include "mainwindow/jobfiles/JobLoads.h"
#include "mainwindow/jobfiles/JobNotes.h"
#include "mainwindow/jobfiles/JobSaves.h"
#include "mainwindow/jobfiles/MainMenuCommands.h"
#include "mainwindow/jobfiles/JobListEdit.h"
#include "mainwindow/panel/MainPanelView.h"

namespace tolvex {

// The job's commands: the file menu, the layers menu, the tools' and the
// machine's job items and the settings panel's file buttons. Each calls one
// routine of the core; the window only shows the checks and enables.
void TMainForm::CreateFileMenu() {
    struct Item {
        QAction& action;
        const char* name;
        QMenu* menu;
        // A plain function pointer, which a lambda without captures converts to; a routine with
        // another signature needs such a wrapper to stand in the table.
        void (*run)();
    };
    const Item items[] = {
        {Load2DMNU, "Load2DMNU", SouborMnu, [] { Load2DMNUClick(); }},
        {Load3DMnu, "Load3DMnu", SouborMnu, [] { Load3DMnuClick(); }},
        {Save2DMnu, "Save2DMnu", SouborMnu, Save2DMnuClick},
        {Save3DMnu, "Save3DMnu", SouborMnu, Save3DMnuClick},
        {NotesMNU, "NotesMNU", SouborMnu, NotesMNUClick},
        {Edit3DMNU, "Edit3DMNU", SouborMnu, Edit3DMNUClick},
        {SkutecnyCasMnu, "SkutecnyCasMnu", SouborMnu, SkutecnyCasMnuClick},
        {OdhadCasuMnu, "OdhadCasuMnu", SouborMnu, OdhadCasuMnuClick},
        {JoblistMNU, "JoblistMNU", SouborMnu, JoblistMNUClick},
        {StatsMNU, "StatsMNU", SouborMnu, StatsMNUClick},
        {ToolParamMnu, "ToolParamMnu", LayerMnu, ToolParamMnuClick},
        {AllOneToolMnu, "AllOneToolMnu", LayerMnu, AllOneToolMnuClick},
        {CycleTcheckFirstMNU, "CycleTcheckFirstMNU", NastrojeMnu, CycleTcheckFirstMNUClick},
    };
    for (const Item& item : items) {
        item.action.setObjectName(item.name);
        item.menu->addAction(&item.action);
        // Copied out of the item because the table is a local that is gone by the time the action
        // fires.
        void (*run)() = item.run;
        connect(&item.action, &QAction::triggered, this, [this, run] {
            run();
            ShowFileMenuState();
        });
    }
    // Qt flips a checkable action before it emits triggered; ShowFileMenuState then sets the check
    // from AllOneToolMnuChecked, so a click the core did not follow is undone.
    AllOneToolMnu.setCheckable(true);
    NotesMNU.setEnabled(false);
    // A drawing file sets the one-tool switch too.
    connect(LayerMnu, &QMenu::aboutToShow, this, [this] { ShowFileMenuState(); });

    SingleBlockMNU.setObjectName("SingleBlockMNU");
    SingleBlockMNU.setCheckable(true);
    StrojMnu->addAction(&SingleBlockMNU);
    // The menu item and the panel's button switch the mode alike; the
    // button's picture shows it.
    auto singleBlock = [this] {
        // The click switches the mode first and returns the name of the picture that
        // LoadButtonImage then loads.
        LoadButtonImage(PanelSet->SbtnSingleBlock, SingleBlockMNUClick());
        ShowFileMenuState();
    };
    connect(&SingleBlockMNU, &QAction::triggered, this, singleBlock);
    connect(PanelSet->SbtnSingleBlock, &TPictureButton::clicked, this, singleBlock);
    AddHeldZoomIn(PanelSet->SbtnSingleBlock);

    const std::pair<PanelButton, void (*)()> buttons[] = {
        {SBtnPanelOpen2D, [] { Load2DMNUClick(); }},
        {SbtnPanelOpen3D, [] { Load3DMnuClick(); }},
        {SbtnPanelSave2D, Save2DMnuClick},
        {SbtnpanelEdit, Edit3DMNUClick},
    };
    // These run the routine alone, without ShowFileMenuState after it.
    for (const auto& [button, run] : buttons) connect(PanelSet->buttons[button], &TPictureButton::clicked, this, run);

    TimerWinMax.setObjectName("TimerWinMax");
    TimerWinMax.setSingleShot(true);
    TimerWinMax.setInterval(200);
    connect(&TimerWinMax, &QTimer::timeout, this, &TMainForm::TimerWinMaxTimer);
    // Starting a timer that already runs restarts it, so several requests within 200 ms end in one
    // maximizing.
    GuiOperator().RegisterShow(Display::WindowMaximize, [this](const std::string&) { TimerWinMax.start(); });
    RegisterJobFileDialogs();
}

void TMainForm::ShowFileMenuState() {
    // setChecked emits toggled and not triggered, so setting the checks here does not run the
    // commands again.
    NotesMNU.setEnabled(MainPanelView.notesMenu);
    AllOneToolMnu.setChecked(AllOneToolMnuChecked);
    SingleBlockMNU.setChecked(Glob.GcodeStep != 0);
}

void TMainForm::TimerWinMaxTimer() {
    TimerWinMax.stop();
    showMaximized();
}

}  // namespace tolvex
