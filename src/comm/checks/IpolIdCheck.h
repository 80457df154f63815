#pragma once
#include <functional>

namespace tolvex {

// The tool-magazine state the main unit keeps in its EEPROM: the tool in the
// spindle and the magazine's write index, as the magazine's status files hold
// them. The magazine installs the reader; without one, reading fails.
struct ToolMagState {
    int toolInSpindle = 0;
    int writeIndex = 0;
};
using ToolMagStateReader = std::function<bool(ToolMagState&)>;
// A failed read clears MagStatusOk.
void InstallToolMagStateReader(ToolMagStateReader reader);

// The main unit must be the one the configuration was made for: sets
// IpolIdOk. A different unit is either declared a replacement (the magazine
// state is written into its EEPROM) or locks the machine.
void CheckIpolId();

}  // namespace tolvex
