#pragma once
#include <QWidget>

namespace tolvex {

// The program's forms once made, by their class names, kept until the
// program ends: any form finds another one here without including it.

// Takes a made form; the registry deletes it in DestroyForms.
void RememberForm(const char* className, QWidget* form);
// A made form by its class name ("TMainForm"); nullptr when not made.
QWidget* FormByName(const char* className);
// Destroys every made form, the last made first.
void DestroyForms();

}  // namespace tolvex
