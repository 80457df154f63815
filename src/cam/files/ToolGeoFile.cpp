/*
 * Moves one tool's geometry between a "key=value" file and its layer record in Glob.RTool.
 * LoadToolGeo reads the file into lines and lets ReadToolGeo apply them; SaveToolGeo writes the
 * text that ToolGeoText builds. Both check the layer number before indexing the table and return
 * false without a log line when it is out of range.
 */
#include "cam/files/ToolGeoFile.h"

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/TextHelpers.h"
#include "cam/files/SectionLines.h"
#include "config/Glob.h"
#include "config/ValueForms.h"
#include "dialogs/MessageBox.h"
#include "platform/FileOps.h"

namespace tolvex {
namespace {

bool ValidLayer(int n) { return n >= 1 && n <= ToolLayerCount; }

}  // namespace

std::string ToolGeoText(const TRTool& t) {
    std::string out;
    AddSectionLine(out, "JmNastroje=" + OneLineText(t.JmNastroje));
    AddSectionLine(out, "MatNastroje=" + OneLineText(t.MatNastroje));
    AddSectionLine(out, "SpodniPrumer=" + FormatCfgReal(t.SpodniPrumer));
    AddSectionLine(out, "Radius=" + FormatCfgReal(t.Radius));
    AddSectionLine(out, "UhelSpicky=" + FormatCfgReal(t.UhelSpicky));
    AddSectionLine(out, "HorniPrumer=" + FormatCfgReal(t.HorniPrumer));
    AddSectionLine(out, "DelkaBritu=" + FormatCfgReal(t.DelkaBritu));
    AddSectionLine(out, "CisloNastroje=" + std::to_string(t.CisloNastroje));
    return out;
}

// Keys must match exactly, including case and spaces. The order of lines does not matter, and a
// key given twice is applied twice, so a later value that can be read wins.
void ReadToolGeo(const std::vector<std::string>& lines, TRTool& t) {
    for (const std::string& line : lines) {
        // The first "=" divides the line, so a value may contain more of them: "MatNastroje=A=B"
        // gives the value "A=B". A line without one is skipped.
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = line.substr(0, eq);
        const std::string value = line.substr(eq + 1);
        if (key == "JmNastroje") t.JmNastroje = CutShort(value);
        else if (key == "MatNastroje") t.MatNastroje = CutShort(value);
        else if (key == "SpodniPrumer") TakeReal(value, 1, t.SpodniPrumer);
        else if (key == "UhelSpicky") TakeReal(value, 1, t.UhelSpicky);
        else if (key == "HorniPrumer") TakeReal(value, 1, t.HorniPrumer);
        else if (key == "DelkaBritu") TakeReal(value, 1, t.DelkaBritu);
        else if (key == "Radius") TakeReal(value, 0, t.Radius);
        else if (key == "CisloNastroje") TakeRounded(value, 1, t.CisloNastroje);
    }
}

bool LoadToolGeo(const std::string& fileName, int n) {
    const std::string path = ExistingPathNoCase(fileName);
    if (!ValidLayer(n)) return false;
    if (!FileExists(path)) {
        Log.AddSysLog("Err:ToolGeo file=" + fileName + " not exist", 5002);
        return false;
    }
    Log.AddSysLog("Sys:ToolGeo Load=" + path);
    std::vector<std::string> lines;
    // The file is read completely into a local list before the record is touched, so a failed read
    // leaves the tool as it was.
    if (int error = ReadSectionFile(path, lines); error != 0) {
        Log.AddSysLog("Err:Tool GEO read FAILED (" + path + ") ErCode:" + SystemErrorText(error), 5127);
        ShowMsg(Msg(333) + path, MkError, MbOk);
        return false;
    }
    ReadToolGeo(lines, Glob.RTool[static_cast<size_t>(n)]);
    return true;
}

bool SaveToolGeo(const std::string& fileName, int n) {
    if (!ValidLayer(n)) return false;
    Log.AddSysLog("Sys:ToolGeo Save=" + fileName);
    // The whole text is built from the record first and then handed over in one call; the file is
    // not written line by line.
    if (int error = ReplaceFileContent(fileName, ToolGeoText(Glob.RTool[static_cast<size_t>(n)]), true); error != 0) {
        Log.AddSysLog("Err:Tool GEO write FAILED (" + fileName + ") ErCode:" + SystemErrorText(error), 5148);
        ShowMsg(Msg(355) + fileName, MkError, MbOk);
        return false;
    }
    return true;
}

}  // namespace tolvex
