#pragma once
#include <array>
#include <cstddef>
#include <string>

namespace tolvex {

// The functions of the user-panel buttons, by number 1..257 (entry 0 stays
// empty): an output and its action, or an analog output and its voltage step.
// The button editor lists them as "n) name". Built in only; the names keep
// their historical spellings, which saved panels may rely on.
constexpr int UsrPanelFuncCount = 257;
constexpr size_t UsrPanelFuncCapacity = 32;
extern std::array<std::string, UsrPanelFuncCount + 1> UsrPanelFuncNames;
// Back to the built-in names.
void InitUsrPanelFuncNames();

}  // namespace tolvex
