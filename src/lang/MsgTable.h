#pragma once
#include <string>

namespace tolvex {

// The numbered message texts (1..411) with their built-in Czech defaults; the
// language file may replace them. Callers show the current text of entry n.
constexpr int MsgTableSize = 411;

const std::string& Msg(int n);
void SetMsg(int n, const std::string& text);
// Back to the built-in texts.
void InitMsgTable();

}  // namespace tolvex
