#pragma once
#include <string>
#include <vector>

namespace tolvex {

// The tool-type file (Int/TTypeDef.ytf): the catalogue of cam/ToolTypes.h
// as blocks of "key=value" lines, keys in any case.

// TToolDialog.FileToToolType: reads the file over the catalogue; a missing
// file is logged and leaves the catalogue as it was.
void FileToToolType(const std::string& fileName);
// The file's lines over the catalogue, as FileToToolType reads them.
void ReadToolTypeLines(const std::vector<std::string>& lines);

// TToolDialog.ToolTypeToFile: the whole catalogue written anew; 0 or the
// system's error number.
int ToolTypeToFile(const std::string& fileName);
std::string ToolTypeFileText();

// Most types a file may declare: a count beyond it is refused with a log
// line rather than making room for it.
constexpr int MaxToolTypes = 1000;

}  // namespace tolvex
