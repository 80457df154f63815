/*
 * Passes window steps on to the operator object as Show calls.
 */
#include "ui/main/MainWindowSteps.h"

#include "app/Operator.h"

namespace tolvex {

void WindowStep(const char* target, const std::string& text) { Op().Show(target, text); }

}  // namespace tolvex
