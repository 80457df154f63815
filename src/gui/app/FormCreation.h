#pragma once
#include "gui/kit/FormRegistry.h"

namespace tolvex {

// The program's forms, created once each in the fixed order of the table in
// FormCreation.cpp (1 = the main window .. 64) and kept until the program
// ends. A form that does not exist yet has an empty slot in the table.

// Creates forms first..last (1-based, inclusive) that exist and are not made
// yet; the forms' registry (gui/kit/FormRegistry.h) keeps them.
void CreateForms(int first, int last);

}  // namespace tolvex
