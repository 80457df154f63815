#pragma once
#include <string>
#include <vector>

#include "base/StoredFile.h"

namespace tolvex {

// The tool-type file (Int/TTypeDef.ytf): the catalogue of cam/ToolTypes.h
// as blocks of "key=value" lines, keys in any case.

// TToolDialog.FileToToolType: reads the file over the catalogue; a missing
// file is logged and leaves the catalogue as it was. A file that cannot be
// read, is empty or ends before "[EndToolTypeDef]" is told
// and kept aside (base/StoredFile.h), and the built-in types stand in. A
// file whose values do not all read is told with the line of each and kept
// aside too; the catalogue holds every other value.
void FileToToolType(const std::string& fileName);
// The file's lines over the catalogue, as FileToToolType reads them; what
// makes the file damaged (empty when it is whole). A value the writer never
// writes (a flag neither TRUE nor FALSE, a preset that is no number) is
// noted in `values` with its line: a flag reads as off, a preset keeps the
// field. So is a key the writer writes once found again (a block's key, the
// count, a type's block), told with both lines: the first stays in force.
std::string ReadToolTypeLines(const std::vector<std::string>& lines, std::vector<TDamagedValue>* values = nullptr);

// TToolDialog.ToolTypeToFile: the whole catalogue written anew; 0 or the
// system's error number.
int ToolTypeToFile(const std::string& fileName);
std::string ToolTypeFileText();

// Most types a file may declare: a count beyond it is refused with a log
// line rather than making room for it.
constexpr int MaxToolTypes = 1000;

}  // namespace tolvex
