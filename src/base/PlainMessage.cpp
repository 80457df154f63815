/*
 * Asks the installed operator a question and drops its answer.
 */
#include "base/PlainMessage.h"

#include "base/Operator.h"

namespace tolvex {

void ShowPlainMessage(const std::string& text) { Op().Ask(Question{PlainMessageName, text}); }

}  // namespace tolvex
