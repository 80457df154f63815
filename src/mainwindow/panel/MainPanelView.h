#pragma once
#include <array>
#include <map>
#include <string>

#include "base/MainWindowControls.h"

namespace tolvex {

// What the main window's settings panel and menus show, kept in the core:
// the routines below change it and tell the window which part to redraw
// through Display::MainPanel; the window reads the record.
// The parts named in the display's text.
constexpr const char* PanelPartMenus = "menus";
constexpr const char* PanelPartButtons = "buttons";
constexpr const char* PanelPartViewButtons = "viewbuttons";
constexpr const char* PanelPartLayout = "layout";
constexpr const char* PanelPartLeds = "leds";
constexpr const char* PanelPartLabels = "labels";

// The seven panel buttons, in the order of their remembered states.
enum PanelButton { SbtnChangeLoc, SbtnChangeGlob, SBtnPanelOpen2D, SbtnPanelOpen3D, SbtnPanelSave2D, SbtnpanelEdit,
                   SbtnCycleStart, PanelButtonCount };
extern const char* const PanelButtonNames[PanelButtonCount];

// The view buttons whose pictures show which view is down.
enum class ViewButton { Top, Left, Front, Objects, Limits, ToolView, Other };

struct TMainPanelView {
    bool menus = true;  // SouborMnu, NastrojeMnu, StrojMnu, LayerMnu
    bool notesMenu = false;  // NotesMNU, on once a job was loaded
    std::array<bool, PanelButtonCount> buttons{true, true, true, true, true, true, false};
    std::array<bool, PanelButtonCount> remembered{};
    bool buttonsOff = false;  // PanelSetOff has remembered the states
    std::string cycleStartPicture;
    // SbtnViewTop, SbtnViewLeft, SbtnViewFront, SbtnViewobjects,
    // SbtnViewlimits, SbtnViewToolView; empty: keep the picture.
    std::array<std::string, 6> viewPictures;
    // The colours and visibility machine operations gave labels (homing's
    // state and distance), by the display each label shows.
    std::map<Display, LabelColour> labelColours;
    std::map<Display, bool> labelVisible;
};
extern TMainPanelView MainPanelView;
// The menus off (activities) and on again; on sets the ready state while no
// program runs.
void MenuOff();
void MenuOn();
// The panel buttons off, remembering their states, and back as they were;
// the cycle-start picture follows SbtnCycleStart.
void PanelSetOff();
void PanelSetOn();
// One panel button on or off (the file loads); while the panel is off the
// state waits in the remembered ones, so the switch-on shows it.
void SetPanelButton(PanelButton button, bool enabled);
void SetNotesMenu(bool enabled);
// The cycle start's own enable (the extents check, the start-up).
void SetCycleStartEnabled(bool enabled);

// The mouse-down of a view button: which picture of each view button shows
// it down; sets ViewMode (top 1, left 2, front 3) and toggles the tool view.
void FbtnMouseDown(ViewButton button);

// What long machine operations switch on the main window, mapped to the
// window's routines: the poll timer to IntTimer, the menus to MenuOn/MenuOff,
// the panel buttons to PanelSetOn/PanelSetOff, the labels to the record.
struct TMainFormControls final : MainWindowControls {
    void SetPollTimer(bool on) override;
    void SetMenus(bool on) override;
    void SetPanelButtons(bool on) override;
    void SetLabelColour(Display label, LabelColour colour) override;
    void SetLabelVisible(Display label, bool visible) override;
};
TMainFormControls& MainFormControls();

}  // namespace tolvex
