#pragma once
#include <QWidget>

namespace tolvex {

// The program's forms, created once each in the fixed order of the table in
// FormCreation.cpp (1 = the main window .. 64) and kept until the program
// ends. A form that does not exist yet has an empty slot in the table.

// Creates forms first..last (1-based, inclusive) that exist and are not made yet.
void CreateForms(int first, int last);
// A created form by its class name ("TMainForm"); nullptr when not made.
QWidget* FormByName(const char* className);
// Destroys every created form, the last created first.
void DestroyForms();

}  // namespace tolvex
