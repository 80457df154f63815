/*
 * Forwards each window step unchanged to the current operator's Show.
 */
#include "mainwindow/common/MainWindowSteps.h"

#include "base/Operator.h"

namespace tolvex {

void WindowStep(Display step, const std::string& text) { Op().Show(step, text); }

}  // namespace tolvex
