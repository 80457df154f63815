/*
 * Asks the operator a question whose answer is ignored.
 */
#include "app/PlainMessage.h"

#include "app/Operator.h"

namespace tolvex {

void ShowPlainMessage(const std::string& text) { Op().Ask(Question{PlainMessageName, text}); }

}  // namespace tolvex
