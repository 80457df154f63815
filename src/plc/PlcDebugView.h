#pragma once
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "plc/PlcDebugHooks.h"

namespace tolvex {

// Colours the debugger window uses for its values and state label.
enum class DbgColour { Default, Grey, Yellow, Red, Green, Maroon, Olive };

using DbgRow = std::array<std::string, 3>;

// One row of the I/O page: the value cell, its colour and the name cells.
struct DbgIoRow {
    std::string value = "-";
    DbgColour colour = DbgColour::Grey;
    std::string label;  // "In. 3", the output's text, "---"
    std::string name;   // inputs only
};

// What a debugger window does when the core asks: open, close, draw again.
struct PlcDebugDisplay {
    std::function<void()> show;
    std::function<void()> close;
    std::function<void()> changed;
};

// The PLC debugger without its widgets: what each grid and label shows,
// filled by the runtime's hooks and by the window's 100 ms refresh. The
// program's one instance (ProgramPlcDebugger) is installed by the wiring for
// the program's life; the window (gui/plc/PlcDebugDialog) registers its
// display with it while it exists, draws it and passes the operator's clicks
// in. Without a registered display nobody can step a line, so the core never
// becomes visible, never waits and reads nothing from the units.
class TPlcDebugView : public PlcDebugger {
public:
    TPlcDebugView();

    // The runtime's hooks.
    bool Visible() const override { return visible_; }
    void Show() override;
    void Close() override;
    void SaveRows() override;
    void RestoreRows() override;
    void ShowEvent(int event) override;
    void MarkEvent(int event, bool ok) override;
    void ShowLine(int event, int row, const std::string& text, bool resultDone, bool stepping,
                  bool stopped) override;
    void WaitForStep() override;
    int LastRow() const override { return static_cast<int>(lines.size()) - 1; }

    // A window registers what it shows; unregistering closes the view and
    // releases a line waiting for its step.
    void RegisterDisplay(PlcDebugDisplay display);
    void UnregisterDisplay();
    bool HasDisplay() const { return displayed_; }

    // The window's own actions.
    void WindowShown();   // logs "Sys:PLC debug Open"
    void WindowClosed();  // the operator closed it
    void StepClick();     // "Další"
    void PrevUnitClick();
    void NextUnitClick();
    void Refresh();       // the 100 ms timer

    // The unit whose address the PLC uses now: 0..2 Ip1..Ip3, 3..5 DIO1..3; -1 none.
    static int GetInUnitNum();
    void SetInUnitNum(int unit);

    // What the window shows.
    std::vector<DbgRow> prevEvents;  // "Hl.", "Předchozí události", "Stav"
    int prevEventsSel = -1;
    std::vector<DbgRow> lines;       // row 0 the header; the last row ends the event
    int linesSel = -1;
    std::array<std::string, 65> vars{};  // column "Hodnota", rows 1..64
    std::string state = "---", depth = "---", mode = "---", adr = "---", speed = "---", timeout = "---",
                conditionAct = "---", end = "---", runPlc = "---", lastErr = "---";
    DbgColour stateColour = DbgColour::Default;
    std::array<std::array<std::string, 4>, 3> positions{};  // Ip1..Ip3, X Y Z A
    int unit = -1;
    std::string unitName = "---";
    bool prevEnabled = false;
    bool nextEnabled = true;
    std::array<DbgIoRow, 16> inputs{};
    std::array<DbgIoRow, 8> outputs{};

private:
    void Changed();
    void RefreshValues();
    PlcDebugDisplay display_;
    bool displayed_ = false;
    bool visible_ = false;
};

// The program's debugger core, alive for the whole run.
TPlcDebugView& ProgramPlcDebugger();

// The names the window shows for each I/O unit (its address field's caption).
std::string DbgUnitName(int unit);

}  // namespace tolvex
