#pragma once
#include <map>
#include <memory>
#include <string>

namespace tolvex::sim {

struct HwMemory;

// The interpolators' EEPROM kept in a file, as units keep it while they are
// switched off: read once when the machine is built, written again after
// every write to it ("EW", "EFW", "EUW"). One line per unit: its address
// character, "=", and its 256 cells as 512 hex digits. A unit the file does
// not hold comes up erased (FF); a file that is not there is a new machine.
// False, with the line and its cause in `error`, for a file that does not
// read: nothing is taken from it and it is not written over.
bool KeepEepromInFile(const std::string& path, const std::map<char, std::shared_ptr<HwMemory>>& memories,
                      std::string& error);

}  // namespace tolvex::sim
