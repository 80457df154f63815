#pragma once
#include <string>
#include <vector>

#include "settings/analog/LinTableFile.h"

namespace tolvex {

// The set points of the input being set up (AnaInCfg's working copy): the
// list, the point dialog TAnaInLinDialog, and the table files.
constexpr const char* AnaInLinDialogName = "TAnaInLinDialog";

// The point dialog's captions, which its messages name.
extern std::string StrAnaInVoltageCaption;  // "Napětí vstupu (0-10)"
extern std::string StrAnaInValueCaption;    // "Hodnota"

// The largest set-point value (the graph's full scale); LinNoPoint when none.
long double MaxSetPointValue(const TLinPoints& points);

// One row per set point: the 0 V and 10 V rows always, the others between.
std::vector<std::string> LinPointRows(const TLinPoints& points);
// The table index a row stands for; -1 for a row the list does not have.
int LinPointIndexOfRow(const TLinPoints& points, int row);
// The ends of the table cannot be deleted.
bool DeleteEnabledForRow(const TLinPoints& points, int row);

// The point dialog through the seam: the units label, the voltage and the
// value it opens with; on OK (1) the answer's items are the voltage and value.
struct TLinPointEntry {
    std::string voltage, value;
};
bool AskLinPoint(const std::string& unitsText, TLinPointEntry& entry);
// Its buttons: log the choice, give the modal result.
int AnaInLinOk();
int AnaInLinCancel();

// The point operations on the edited input; each true when the points
// changed (the preview table and the scale are then recomputed). A voltage
// is a number from 0 to 10 V (a table index), a value any number above the
// mark of an unset entry (LinNoPoint), which the files would drop.
bool AddLinPoint(const std::string& unitsText);
bool EditLinPoint(int row, const std::string& unitsText);
bool DeleteLinPoint(int row);

// Export: the start's log line before the file dialog, then the name chosen
// (an empty name: the dialog was cancelled). No extension gets ".ylt"; any
// other than ".ylt" is refused (6015, message 4); an existing file is
// replaced only after a yes.
void LinTableSaveStart();
bool ExportLinTable(const std::string& chosen);
// Import likewise; true when the points were replaced by a file's.
void LinTableLoadStart();
bool ImportLinTable(const std::string& chosen);

// The file dialogs' filter: "caption (*.ylt)|*.ylt".
std::string LinTableFilter();

}  // namespace tolvex
