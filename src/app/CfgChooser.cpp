/*
 * Builds the rows of the configuration chooser and turns the operator's choice into a file name.
 * ListMachineConfigs collects the .cfg files of a folder, sorts them, drops those whose first line
 * names no machine configuration, and reads the PLC name and note from the rest. The rows it
 * returns belong to the caller, who hands them back to CfgManUseSelected with a grid row number,
 * so both must come from the same listing.
 */
#include "app/CfgChooser.h"

#include <algorithm>
#include <filesystem>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/TextHelpers.h"
#include "dialogs/MessageBox.h"
#include "platform/FileOps.h"

namespace fs = std::filesystem;

namespace tolvex {

const char* const CfgGridHeaders[3] = {"Cfg", "Plc", "Pozn. k nastavení"};
const int CfgGridWidths[3] = {105, 96, 237};

namespace {

constexpr size_t kFixedRows = 5;

// The search is case-sensitive on the raw line, unlike the key search below: a first line
// "machine" does not qualify.
bool IsMachineConfig(const std::string& firstLine) {
    return firstLine.find("MACHINE") != std::string::npos || firstLine.find("CFGNOTE") != std::string::npos;
}

// Splits at the first '=' only, so "PlcCfg = a=b" gives the value "A=B". When a key occurs twice,
// the later line wins.
void TakeKeys(const std::vector<std::string>& lines, CfgListRow& row) {
    for (const std::string& raw : lines) {
        const std::string line = UpperCaseStr(raw);
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        const std::string key = Trim(line.substr(0, eq));
        if (key == "CFGNOTE") row.note = Trim(line.substr(eq + 1));
        if (key == "PLCCFG") row.plc = Trim(line.substr(eq + 1));
    }
}

}  // namespace

// Three files give max(3, 5) + 1 = 6 rows, eight files give 9.
int CfgGridRowCount(size_t files) { return static_cast<int>(std::max(files, kFixedRows)) + 1; }

std::vector<CfgListRow> ListMachineConfigs(const std::string& folder, bool report, bool* readable) {
    std::vector<CfgListRow> rows;
    std::error_code ec;
    fs::directory_iterator it(folder.empty() ? "." : folder, ec);
    if (readable) *readable = !ec;
    if (ec) return rows;
    std::vector<fs::path> files;
    for (const auto& entry : it)
        if (UpperCaseStr(entry.path().extension().string()) == ".CFG" && !entry.is_directory(ec))
            files.push_back(entry.path());
    // Directory iteration has no defined order, so the listing is sorted here.
    std::sort(files.begin(), files.end());
    for (const fs::path& path : files) {
        std::vector<std::string> lines;
        if (int err = ReadTextLines(path.string(), lines); err != 0) {
            if (report) {
                Log.AddSysLog("Err:CfgMan files read FAILED (" + path.string() + ") ErCode:" + SystemErrorText(err),
                              5139);
                ShowMsg(Msg(345) + " " + path.filename().string(), MkError, MbOk);
            }
            break;
        }
        // The empty test must come first, because lines[0] does not exist in an empty file.
        if (lines.empty() || !IsMachineConfig(lines[0])) continue;
        CfgListRow row{path.filename().string(), {}, {}};
        TakeKeys(lines, row);
        rows.push_back(row);
    }
    return rows;
}

std::vector<CfgListRow> CfgManDialogShow(const std::string& folder) {
    Log.AddSysLog("Sys:CfgmanDg Open");
    return ListMachineConfigs(folder);
}

std::string CfgManUseSelected(const std::vector<CfgListRow>& rows, int row) {
    // Grid row 1 is rows[0]. With two files, grid rows 3 to 5 are blank padding and give an empty
    // name like the header.
    if (row < 1 || static_cast<size_t>(row) > rows.size()) return {};
    const std::string& file = rows[static_cast<size_t>(row) - 1].file;
    Log.AddSysLog("Usr:use selected=" + file);
    return file;
}

std::string CfgManUseDefault() {
    Log.AddSysLog("Usr:Use default.cfg");
    return "Default.cfg";
}

void CfgManDialogClose() { Log.AddSysLog("Sys:Cfgman Close"); }

}  // namespace tolvex
