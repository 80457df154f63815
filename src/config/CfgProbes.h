#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// What the start-up reads from the configuration file on its own, before the
// configuration reader runs. Each returns 0, or the system's error number
// when the file could not be read (the values found so far stay).

// The machine type: the value of the first "TypStroje" line (upper-cased,
// like the whole line); "nenastaven" when there is none.
int ReadMachineType(const std::string& fileName, std::string& machineType);

// UseCfgMan from the first line whose key is "UseCfgMan" in any case.
int ReadUseCfgMan(const std::string& fileName, uint8_t& useCfgMan);

// MainOnTop and MainFullScreen, cleared first; a later line wins.
int ReadWindowOptions(const std::string& fileName, uint8_t& mainOnTop, uint8_t& mainFullScreen);

}  // namespace tolvex
