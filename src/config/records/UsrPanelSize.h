#pragma once

namespace tolvex {

// The user panels' size: lines 1..10 of buttons 1..6 each, which the panels
// of Glob and their line sizes (UsrPanelShape.h) share.
constexpr int UsrPanelLines = 10;
constexpr int UsrPanelButtons = 6;

}  // namespace tolvex
