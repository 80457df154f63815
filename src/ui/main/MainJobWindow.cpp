/*
 * Answers a running job's calls on the main window. The plasma check and preset are passed to the
 * plasma grid's functions, the notes, tool, YLP and panel calls become log lines, and the queries
 * return false or empty values.
 */
#include "ui/main/MainJobWindow.h"

#include "base/Log.h"
#include "ui/main/plasma/PlasmaGrid.h"

namespace tolvex {
namespace {

class MainFormJobWindow final : public JobWindow {
public:
    // The strip calls are dropped without even a log line.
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
    // The tolvex:: prefix is needed here and in PresetToLayer: without it the name would find this
    // member and call itself without end.
    bool CheckPlasmaSetPar(int tool) override { return tolvex::CheckPlasmaSetPar(tool); }
    void PresetToLayer(int tool) override { tolvex::PresetToLayer(tool); }
    std::string MillingSetName() override { return {}; }
    YlpLayerRow YlpLayer(int) override { return {}; }

private:
    static void Note(const std::string& what) { Log.AddSysLog("Dbg:Main window stand-in: " + what); }
};

}  // namespace

JobWindow& TheMainJobWindow() {
    // Built on the first call and shared by later ones; callers get a reference and must not
    // delete it.
    static MainFormJobWindow window;
    return window;
}

}  // namespace tolvex
