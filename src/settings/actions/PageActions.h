#pragma once
#include <string>
#include <vector>

#include "settings/ConfigControls.h"

namespace tolvex {

// The configuration dialog's small page actions that act at once, before
// the dialog is confirmed: the park position and the re-park move, the
// data folders, the PLC debug switch, and the help texts of its creation.
// The enabling rules of single pages are in PageEnablingRules.h.

// "Přeparkovat": the park row of StrGridChange into ParkX..ParkA at once
// (X, Y, A not negative, Z not positive, each held to Ip1's travel; a
// refused cell shows message 74 and keeps its setting, the others are still
// taken). Then, when every cell was taken and the machine is not at the park
// position, the operator is asked; only after a yes is the position read
// and, still away from the park position, the machine moved there between
// "MU" and "MD". True when it moved. A machine not homed where the
// configuration requires homing is refused with the lock's box before the
// question.
bool BtnNewParkClick(const TControlValue& changeGrid);

// "Vše nastavit na Park.": the park row's four texts into every magazine row.
void BtnAllParkClick(TControlValue& changeGrid);

// The magazine size chosen: headings 1..n and "n" for each shown position
// whose stored tool is 0; other cells keep their text. Returns n, the
// positions the grid shows.
int CboxMaxToolPosChange(TConfigControls& controls);

// "Nastavit Baud": the rate chosen in CBoxBaud, after the operator's yes
// (message 414 with the rate), stored in the main unit's EEPROM and the
// unit restarted (SetUnitBaudDivisor). The unit runs at that rate from its
// restart on, so nothing is written without the yes. A refused write is
// logged and told (message 415): the divisor may stand partly written and
// the unit was not restarted. True when the rate was set.
bool BtnSetBaudClick(const std::string& baudText);

// The chord deviation R·(1 − cos(π/N)) of the precision page's calculator,
// as it shows it: "???" while R or N is no number of 0 or more.
std::string ChordDeviation(const std::string& radius, const std::string& segments);

// A folder picked for the 2D or 3D data: the setting takes it at once.
void StoreDataDir(bool threeD, const std::string& folder);

// Any of the PLC page's debug boxes clicked: PlcDebug follows ChBoxPlcDebug at once.
void ChBoxPlcDebugClick(const TConfigControls& controls);

// The help texts of the dialog: the file and the memo that shows it.
struct THelpMemo {
    const char* file;  // under HelpFile/
    const char* memo;
};
const std::vector<THelpMemo>& HelpMemos();
// The texts found in the program's HelpFile folder, in the table's order;
// a missing file is skipped, and a file that cannot be read ends the
// loading there (logged). Each entry is a memo's name and its lines.
std::vector<std::pair<std::string, std::vector<std::string>>> ReadHelpMemos();

}  // namespace tolvex
