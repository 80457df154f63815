#pragma once
#include <cstddef>
#include <string>

namespace tolvex {

// The numbered message texts (1..440) with their built-in Czech defaults; the
// language file may replace them. Callers show the current text of entry n.
// It sits on the ground floor because the log and the number and text helpers
// report their failures with these texts.
constexpr int MsgTableSize = 440;
// Characters (not bytes) an entry keeps; a longer text keeps its first ones.
constexpr size_t MsgCapacity = 80;

const std::string& Msg(int n);
// Entry n becomes the first 80 characters of `text`; other numbers change nothing.
void SetMsg(int n, const std::string& text);
// Back to the built-in texts.
void InitMsgTable();

}  // namespace tolvex
