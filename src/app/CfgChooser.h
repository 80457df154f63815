#pragma once
#include <string>
#include <vector>

namespace tolvex {

// The configuration chooser's model (TCfgManDialog): the machine
// configurations of a folder in a grid of file, PLC configuration and note.

// One listed file: column 0 the name, 1 its PLCCFG, 2 its CFGNOTE (both as
// the file's lines upper-cased show them).
struct CfgListRow {
    std::string file;
    std::string plc;
    std::string note;
};

// The grid's column headers and widths, and its rows with the header: six
// while five files fit, one more for each further file.
extern const char* const CfgGridHeaders[3];
extern const int CfgGridWidths[3];
int CfgGridRowCount(size_t files);

// Every "*.cfg" of `folder` in name order whose first line contains
// "MACHINE" or "CFGNOTE", every line of it examined (the last included).
// A file that cannot be read ends the listing (logged with 5139 and shown
// with message 345 when `report`); the rows so far stay. `readable` says
// whether the folder itself could be listed.
std::vector<CfgListRow> ListMachineConfigs(const std::string& folder, bool report = true, bool* readable = nullptr);

// Opening logs "Sys:CfgmanDg Open".
std::vector<CfgListRow> CfgManDialogShow(const std::string& folder);
// OK, a double click or Enter on grid row `row` (0 the header): the row's
// file, logged; empty on the header row (the window stays open).
std::string CfgManUseSelected(const std::vector<CfgListRow>& rows, int row);
// "Default" or Esc, whatever row is selected.
std::string CfgManUseDefault();
void CfgManDialogClose();

}  // namespace tolvex
