#pragma once
#include <string>
#include <vector>

#include "base/StoredFile.h"

#include "config/CfgText.h"

namespace tolvex {

// The SETUP block at the end of the configuration file: the operator's
// working environment (job view, folders, start-up requirements, layers).

// The block's lines ("SETUP" .. "ENDSETUP", CR LF each); the packed form
// puts a layer's name, show flag and colour on one line. The configuration's
// save (ParamToFile) writes it after the machine part, in one replace of the
// file, so that a failed write never leaves a file without its block.
std::string FormatSetupBlock(bool packed);

// Takes the block of the file, as read by the caller, into Glob. Values are
// taken from the upper-cased lines; fewer than 203 values warn that the file
// is damaged. A value that does not read, or lies outside what the program
// can use, keeps its default, still counts as a line of the block, and goes
// into `damaged` for the caller to tell. Returns the count of values taken.
int ReadGlobalCfg(const std::string& fileName, const TCfgText& text, std::vector<TDamagedValue>* damaged = nullptr);

// A complete block yields this many values: 71 keys and two per layer.
constexpr int SetupFullCount = 207;
constexpr int SetupMinCount = 203;

}  // namespace tolvex
