#pragma once
#include <string>

#include "app/MainBlock.h"

namespace tolvex {

// What the program's main block gets from Qt: the splash of `progDir`, the
// forms in their creation order, the screen's size, the main window's
// options, and Qt's message loop behind the shown main window. The operator
// journeys take the same hooks and run the loop themselves.
MainBlockHooks ProgramMainBlockHooks(const std::string& progDir);

}  // namespace tolvex
