#pragma once
#include <string>
#include <vector>

#include "config/records/PlasmaPreset.h"

namespace tolvex {

// The plasma presets (Glob.PlasmaPresets) and their file
// Int/PlasmaPresets.ypp in the program folder: a header line, then seven
// "Pr<i><Field>=<value>" lines for every slot 0..99, CR LF, feeds in mm/s.

// The working copy between the grid, the list and the table.
extern PlasmaPreset PresetBuffer;

std::string PlasmaPresetsPath();

// Every slot takes the table's defaults.
void InitPresets();
// Reads the file into the table; a missing file keeps the table (logged
// 5117). A file that cannot be read, is empty, holds no preset, a line that
// is no text or ends inside its last line is damaged (base/StoredFile.h:
// told with message 383, the file and the cause, kept aside, its backup
// held); the table keeps what was read before the damage. So is a file with
// a value the writer never writes (a number that does not read, beyond
// every field or negative, a pierce time of -1 aside; a flag neither TRUE nor
// FALSE) or without some of its 700 keys (cut at a line's end): those keep
// their defaults, named in the message, and every other value is taken.
void FileToPresets();
// Writes the whole table through a temporary file, after the backup
// "<file>.bak" of the file it replaces (held while a damaged copy lies
// beside it); a failure logs 5167 and shows message 382.
void PresetsToFile();
std::string PlasmaPresetsBackupPath();
// The file's text of a table.
std::string FormatPresets();

// One line of the file: the key (before the first "=", upper-cased, leading
// blanks removed), the raw value and the number value (upper-cased, cut at
// its first blank). A line without "=" is the key alone and keeps the values.
struct PresetLine {
    std::string key;
    std::string raw;
    std::string number;
};
void ReadPresetLine(const std::string& line, PresetLine& out);
// Applies one line to the table; false when its key matches no field.
bool ApplyPresetLine(const PresetLine& line);

// The buffer's defaults (cut height 3, THC on).
void ClearPresetBuffer();

// Stores the buffer under its name in the first free slot. An empty name
// (6206, message 386) or one already used (6205, message 385) is refused and
// clears the buffer; a full table is refused with message 389 (6209).
// True when stored.
bool AddPreset();
// Removes the slot named like the buffer; the slots after it move up.
void RemovePreset();

// The names of the slots from 0 up to the first free one.
std::vector<std::string> PresetNames();

// The general form of the file and the grid: up to 15 significant digits,
// a decimal point ("5", "1.5", "-1").
std::string PresetNumber(long double value);

}  // namespace tolvex
