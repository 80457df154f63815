/*
 * Keeps the state of the main panel, its menus and its labels in MainPanelView and names the part
 * to redraw after each change. The record is changed before Show is called, so a window that reads
 * it on that call finds the new state. The buttons have two sets of states: the live ones, and the
 * remembered ones that take over as the target of changes while the panel is off.
 * TMainFormControls passes the requests of machine operations on to the same routines and record.
 */
#include "mainwindow/panel/MainPanelView.h"

#include "base/Operator.h"
#include "config/Glob.h"
#include "job/ViewMenuChecks.h"
#include "config/StylePaths.h"
#include "machine/ProgramState.h"
#include "machine/states/ActivityStates.h"
#include "stats/StateTags.h"
#include "job/ViewState.h"

namespace tolvex {

TMainPanelView MainPanelView;

const char* const PanelButtonNames[PanelButtonCount] = {"SbtnChangeLoc",   "SbtnChangeGlob",  "SBtnPanelOpen2D",
                                                        "SbtnPanelOpen3D", "SbtnPanelSave2D", "SbtnpanelEdit",
                                                        "SbtnCycleStart"};

namespace {

void Show(const char* part) { Op().Show(Display::MainPanel, part); }

// Reads the live button state, so it has to be called after that state is set.
void CycleStartPicture() {
    MainPanelView.cycleStartPicture = StylePicturePath(
        MainPanelView.buttons[SbtnCycleStart] ? "CycleStartBtn48x48.bmp" : "CycleStartBtn_disab48x48.bmp");
}

std::string Picture(const char* name, bool down) {
    return StylePicturePath(std::string(name) + (down ? "_down46x46.bmp" : "46x46.bmp"));
}

}  // namespace

void SetPanelButton(PanelButton button, bool enabled) {
    TMainPanelView& v = MainPanelView;
    (v.buttonsOff ? v.remembered : v.buttons)[button] = enabled;
    Show(PanelPartButtons);
}

void SetNotesMenu(bool enabled) {
    MainPanelView.notesMenu = enabled;
    Show(PanelPartMenus);
}

void MenuOff() {
    MainPanelView.menus = false;
    Show(PanelPartMenus);
    ClearStateReady();
}

void MenuOn() {
    MainPanelView.menus = true;
    Show(PanelPartMenus);
    // The ready state is withheld while a program runs, although MenuOff clears it in either case.
    if (!RunEnabled) SetStateReady();
}

void PanelSetOff() {
    TMainPanelView& v = MainPanelView;
    // A second switch-off inside an activity keeps the states from before
    // the first, so the outer switch-on gives the panel back as it was.
    if (!v.buttonsOff) v.remembered = v.buttons;
    v.buttonsOff = true;
    // Cleared only after the copy above; in the other order the remembered states would all be
    // false.
    v.buttons.fill(false);
    v.cycleStartPicture = StylePicturePath("CycleStartBtn_disab48x48.bmp");
    Show(PanelPartButtons);
}

void PanelSetOn() {
    TMainPanelView& v = MainPanelView;
    // Without a switch-off before it, the remembered states are out of date and must not be
    // copied. The first switch-on gives the states back however many switch-offs came before.
    if (v.buttonsOff) v.buttons = v.remembered;
    v.buttonsOff = false;
    CycleStartPicture();
    Show(PanelPartButtons);
}

void SetCycleStartEnabled(bool enabled) {
    TMainPanelView& v = MainPanelView;
    // While the panel is off the start comes back enabled with the others.
    (v.buttonsOff ? v.remembered : v.buttons)[SbtnCycleStart] = enabled;
    // While the panel is off the picture stays the disabled one, and PanelSetOn chooses it anew.
    if (!v.buttonsOff) CycleStartPicture();
    Show(PanelPartButtons);
}

void FbtnMouseDown(ViewButton button) {
    auto& p = MainPanelView.viewPictures;
    switch (button) {
        case ViewButton::Top:
        case ViewButton::Left:
        case ViewButton::Front:
            // All three pictures are set together so that just one view shows as down.
            p[0] = Picture("BtnTopView", button == ViewButton::Top);
            p[1] = Picture("BtnLeftView", button == ViewButton::Left);
            p[2] = Picture("BtnFrontView", button == ViewButton::Front);
            ViewState.ViewMode = button == ViewButton::Top ? 1 : button == ViewButton::Left ? 2 : 3;
            break;
        case ViewButton::Objects:
        case ViewButton::Limits:
            p[3] = Picture("BtnAllObjView", button == ViewButton::Objects);
            p[4] = Picture("BtnLimitsView", button == ViewButton::Limits);
            break;
        case ViewButton::ToolView:
            // The picture is chosen before the flag is toggled, hence the negation: with the flag
            // false the down picture is set, then the flag becomes true.
            p[5] = Picture("BtnToolView", !ViewMenuChecks.ToolCam3dMnu);
            ViewMenuChecks.ToolCam3dMnu = !ViewMenuChecks.ToolCam3dMnu;
            break;
        case ViewButton::Other: return;
    }
    Show(PanelPartViewButtons);
}

// The timer has its own display and leaves no trace in the record.
void TMainFormControls::SetPollTimer(bool on) { Op().Show(Display::PollTimer, on ? "1" : "0"); }
void TMainFormControls::SetMenus(bool on) { on ? MenuOn() : MenuOff(); }
void TMainFormControls::SetPanelButtons(bool on) { on ? PanelSetOn() : PanelSetOff(); }

void TMainFormControls::SetLabelColour(Display label, LabelColour colour) {
    MainPanelView.labelColours[label] = colour;
    Show(PanelPartLabels);
}

void TMainFormControls::SetLabelVisible(Display label, bool visible) {
    MainPanelView.labelVisible[label] = visible;
    Show(PanelPartLabels);
}

TMainFormControls& MainFormControls() {
    // Created on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static TMainFormControls controls;
    return controls;
}

}  // namespace tolvex
