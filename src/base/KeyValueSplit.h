#pragma once
#include <string>

namespace tolvex {

// Splits a line of a text file into a key and a value at the first of the
// operators "=", "<", ">", "<=", ">=", "<>" that wins by these rules: "=" when
// neither "<=" nor ">=" occurs; else "<" when neither "<=" nor "<>" occurs;
// else ">" when neither ">=" nor "<>" occurs; else "<=", else ">=", else "<>".
// Only the first 255 characters are searched. The key loses its leading
// blanks and control characters but keeps trailing ones ("GridDist =5" gives
// "GridDist "); a key longer than 200 characters comes back empty. The value
// is everything after the operator, untrimmed. Without any operator the key is
// the trimmed line and `value` keeps what the caller passed in.
// Returns true when an operator was found.
bool SplitKeyValue(const std::string& line, std::string& key, std::string& value);

}  // namespace tolvex
