#pragma once
#include <string>

namespace tolvex {

// What the runtime tells the PLC debugger window while single-stepping
// (PlcDebug and PlcDebugStep set). The program's wiring
// (app/ProgramServices.cpp) installs the debugger's core (ProgramPlcDebugger,
// plc/PlcDebugView.h) for the program's life; without it the hooks do nothing.
// Either way the runtime waits for a step only while a window shows the
// debugger, so events run through when none can step them.
class PlcDebugger {
public:
    virtual ~PlcDebugger() = default;
    virtual bool Visible() const { return false; }
    virtual void Show() {}
    virtual void Close() {}
    virtual void SaveRows() {}
    virtual void RestoreRows() {}
    virtual void ShowEvent(int /*event*/) {}
    virtual void MarkEvent(int /*event*/, bool /*ok*/) {}
    virtual void ShowLine(int /*event*/, int /*row*/, const std::string& /*text*/, bool /*resultDone*/,
                          bool /*stepping*/, bool /*stopped*/) {}
    // Lets window messages through until the step button was pressed
    // (DebugStepDone); returns at once when no window can press it.
    virtual void WaitForStep() {}
    // The row number of the end-of-event row.
    virtual int LastRow() const { return 0; }
};

// nullptr puts back the do-nothing debugger.
void InstallPlcDebugger(PlcDebugger* debugger);
PlcDebugger& PlcDebug();

// The debugger is stepping: both settings are on.
bool PlcStepping();

}  // namespace tolvex
