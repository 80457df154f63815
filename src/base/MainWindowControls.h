#pragma once
#include <map>
#include <string>

#include "base/Operator.h"

namespace tolvex {

// The style's colours that machine operations give the main window's labels
// (LabNumCol, LabOkTextCol, LabErrTextCol).
enum class LabelColour { Number, Ok, Error };

// What a long machine operation switches on the main window while it runs:
// the 40 ms polling timer (IntTimer), the menus, the panel buttons, and the
// colour and visibility of its labels (by the display each label shows). The
// main window installs its own.
class MainWindowControls {
public:
    virtual ~MainWindowControls() = default;
    virtual void SetPollTimer(bool on) = 0;
    virtual void SetMenus(bool on) = 0;
    virtual void SetPanelButtons(bool on) = 0;
    virtual void SetLabelColour(Display label, LabelColour colour) = 0;
    virtual void SetLabelVisible(Display label, bool visible) = 0;
};

// Until the main window exists, the stand-in keeps what was asked, so that
// the state an operation leaves behind can be read back.
struct TMainWindowStandIn final : MainWindowControls {
    bool pollTimer = true;
    bool menus = true;
    bool panelButtons = true;
    std::map<Display, LabelColour> colours;
    std::map<Display, bool> visible;

    void SetPollTimer(bool on) override { pollTimer = on; }
    void SetMenus(bool on) override { menus = on; }
    void SetPanelButtons(bool on) override { panelButtons = on; }
    void SetLabelColour(Display label, LabelColour colour) override { colours[label] = colour; }
    void SetLabelVisible(Display label, bool v) override { visible[label] = v; }
};

// The installed controls, else the stand-in.
MainWindowControls& MainWindow();
// nullptr puts the stand-in back.
void InstallMainWindowControls(MainWindowControls* controls);
TMainWindowStandIn& MainWindowStandIn();

}  // namespace tolvex
