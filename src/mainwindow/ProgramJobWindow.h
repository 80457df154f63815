#pragma once
#include "machine/executor/JobWindow.h"

namespace tolvex {

// The main window's side of a job run: the program-text strip
// (mainwindow/window/GcodeStrip.h), the panels after the run, the notes memo and
// tool label of the milling panel, the milling set loaded last
// (cam/MillSetFile.h), the plasma panel's check and preset
// (mainwindow/plasma/PlasmaGrid.h), the job list's state
// (mainwindow/joblist/JobList.h), the YLP screen's layer strip, tool shape and
// layer rows (mainwindow/ylp/YlpScreen.h).
class ProgramJobWindow final : public JobWindow {
public:
    void StripClear() override;
    void StripNewLine() override;
    void StripWrite(const std::string& text) override;
    void SetNotes(const std::string& text) override;
    void ShowTool(const std::string& text) override;
    void SetYlpCell(int column, int row, const std::string& text) override;
    void SetYlpToolColour(int32_t colour) override;
    void RestoreAfterRun() override;
    bool JobListRunning() override;
    bool JobListFirstToolChange() override;
    bool CheckPlasmaSetPar(int tool) override;
    void PresetToLayer(int tool) override;
    std::string MillingSetName() override;
    YlpLayerRow YlpLayer(int layer) override;
};

// The program's one instance, which the wiring installs.
ProgramJobWindow& TheProgramJobWindow();

}  // namespace tolvex
