#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tolvex {

// What the start-up takes from the configuration file on its own, before the
// configuration reader runs, from the file's lines as the caller read them.

// The machine type: the value of the first "TypStroje" line (upper-cased,
// like the whole line); "nenastaven" when there is none.
std::string MachineTypeOf(const std::vector<std::string>& lines);

// UseCfgMan from the first line whose key is "UseCfgMan" in any case;
// unchanged without one.
void TakeUseCfgMan(const std::vector<std::string>& lines, uint8_t& useCfgMan);

// MainOnTop and MainFullScreen, cleared first; a later line wins.
void TakeWindowOptions(const std::vector<std::string>& lines, uint8_t& mainOnTop, uint8_t& mainFullScreen);

}  // namespace tolvex
