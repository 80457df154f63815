#pragma once
#include <string>

#include "config/CfgText.h"

namespace tolvex {

// The machine configuration file: key=value lines, CR LF, written in UTF-8
// (read as UTF-8, else as Windows-1250), ending with the SETUP block.

// Reads the file into Glob (and the records it fills). A missing file changes
// nothing but the password, which starts empty; a read failure is logged
// (5132) and shown (338), and the values read so far stay. A file that
// cannot be read, or whose SETUP block is missing or cut short, is kept
// aside and held from every save but the operator's own choice
// (ReadDamagedThisRun, base/StoredFile.h). Then the SETUP
// block is read, the visual style loaded and the derived values rebuilt.
void FileToParam(const std::string& fileName);
// The same for a file its caller has already read.
void FileToParam(const std::string& fileName, const TCfgText& text);

// Writes the whole file (machine part and SETUP block) through a temporary
// file renamed into place, the old file staying whole on any failure; a
// failure is shown (348) and logged, "Err:Cfg write FAILED" (3024) in the
// machine part, "Err:Global Cfg write FAILED" (5141) from the block on. With
// DoNotSaveRefPt on, the reference point's snapshot is put back first.
// Returns true when the file was written (it then counts as whole).
bool ParamToFile(const std::string& fileName);

// The backup rule of every configuration save (the dialog's and the
// shut-down's): an existing file is kept under its name with the extension
// ".bak", an older ".bak" (read-only too) going first, unless the backup is
// held as the last good copy of a damaged file (base/StoredFile.h). The file itself stays
// until its new content replaces it, so a save that fails later leaves the
// old configuration in place. Returns 0, or the system error when the old
// backup could not go or the copy could not be made; the caller reports it.
std::string ConfigBackupName(const std::string& fileName);
int BackupConfigFile(const std::string& fileName);

// What a save does: backs the file up, then writes. A backup that fails is
// logged (3024) and shown (348), and nothing is written. Returns true when
// the file was written.
bool SaveConfigFile(const std::string& fileName);

// The machine part as the writer writes it (no SETUP block).
std::string FormatMachinePart();

// The speed scales and lowest feeds of the three interpolators from their
// steps per mm and speed limits (SpeedScaleIp1 .. MinFeedIp3); the reader
// calls it after the last line.
void DeriveSpeedScales();

// The independent Z unit's interrupt and level masks from its up, down, OK
// and reference inputs (an input above 15 sets no bit); the reader calls it
// after the file, the configuration dialog after its pages.
void RebuildIndepZMasks();

}  // namespace tolvex
