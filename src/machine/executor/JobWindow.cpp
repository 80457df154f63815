/*
 * Keeps one global pointer to the window a job run talks to; while it is null, callers get a
 * built-in object that logs lasting changes and gives fixed answers.
 */
#include "machine/executor/JobWindow.h"

#include "base/Log.h"

namespace tolvex {
namespace {

// Logs only what would change the window once per run or tool: the strip's
// line-by-line calls would flood the log.
class LoggingJobWindow final : public JobWindow {
public:
    void StripClear() override {}
    void StripNewLine() override {}
    void StripWrite(const std::string&) override {}
    void SetNotes(const std::string& text) override { Note("notes " + text); }
    void ShowTool(const std::string& text) override { Note("tool " + text); }
    void SetYlpCell(int column, int row, const std::string& text) override {
        Note("YLP cell " + std::to_string(column) + "," + std::to_string(row) + " " + text);
    }
    void SetYlpToolColour(int32_t colour) override { Note("YLP tool colour " + std::to_string(colour)); }
    void RestoreAfterRun() override { Note("panels after the run"); }
    bool JobListRunning() override { return false; }
    bool JobListFirstToolChange() override { return false; }
    // True where the other queries answer false or empty: with no dialog to ask, the check counts
    // as passed.
    bool CheckPlasmaSetPar(int) override { return true; }
    void PresetToLayer(int) override {}
    std::string MillingSetName() override { return {}; }
    YlpLayerRow YlpLayer(int) override { return {}; }

private:
    static void Note(const std::string& what) { Log.AddSysLog("Dbg:Main window stand-in: " + what); }
};

LoggingJobWindow standIn;
JobWindow* installed = nullptr;

}  // namespace

JobWindow& JobWindowStandIn() { return standIn; }

// Chosen afresh at each call, so a reference kept across an install still names the former window.
JobWindow& MainJobWindow() { return installed ? *installed : standIn; }

// Only the pointer is kept, nothing is deleted here: the window must outlive its installation, so
// pass nullptr before destroying it.
void InstallJobWindow(JobWindow* window) { installed = window; }

}  // namespace tolvex
