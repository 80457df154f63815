#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// What a job run asks of the main window: the program-text strip, the tool
// label and notes, the YLP screen's grid, the panels after the run, the job
// list's state, the plasma presets and the names and layer rows of the
// work-time reports. The main window installs its own; until it exists the
// stand-in logs the calls that change the window and answers the queries
// with "nothing" (no job list, no plasma check, no milling set, no YLP
// layer to run).
struct YlpLayerRow {
    bool run = false;           // the grid's run column holds "A"
    long double depth = 0;      // of the layer's last pass, mm
    long double feed = 0;
    long double plungeFeed = 0;
    int32_t passes = 0;         // number of the last pass
    long double spindleSpeed = 0;
};

class JobWindow {
public:
    virtual ~JobWindow() = default;
    // The program-text strip (GcodeViewClear, GcodeViewNewLine, GcodeViewWrite).
    virtual void StripClear() = 0;
    virtual void StripNewLine() = 0;
    virtual void StripWrite(const std::string& text) = 0;
    // The notes memo (MemoPozn) and the tool label (LbTool).
    virtual void SetNotes(const std::string& text) = 0;
    virtual void ShowTool(const std::string& text) = 0;
    // The YLP screen's layer grid cell and tool shape (YLPShpTool).
    virtual void SetYlpCell(int column, int row, const std::string& text) = 0;
    virtual void SetYlpToolColour(int32_t colour) = 0;
    // After the run: the set-up panel back, the machining panel away, the
    // reference-point and extents views refreshed, the menu enabled.
    virtual void RestoreAfterRun() = 0;
    // A job list is running, and its current entry asks for the first tool change.
    virtual bool JobListRunning() = 0;
    virtual bool JobListFirstToolChange() = 0;
    // The plasma dialog's check of the tool's parameters and its preset.
    virtual bool CheckPlasmaSetPar(int tool) = 0;
    virtual void PresetToLayer(int tool) = 0;
    // The milling-set file given at start ("" none) and a layer's row of the YLP grid.
    virtual std::string MillingSetName() = 0;
    virtual YlpLayerRow YlpLayer(int layer) = 0;
};

JobWindow& MainJobWindow();
// The stand-in, which a main window's object that is built only in part
// passes the calls it has no answer for yet.
JobWindow& JobWindowStandIn();
// nullptr puts the stand-in back.
void InstallJobWindow(JobWindow* window);

}  // namespace tolvex
