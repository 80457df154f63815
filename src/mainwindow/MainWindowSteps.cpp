/*
 * Forwards a named window step and its text to the operator.
 */
#include "mainwindow/MainWindowSteps.h"

#include "base/Operator.h"

namespace tolvex {

void WindowStep(const char* target, const std::string& text) { Op().Show(target, text); }

}  // namespace tolvex
