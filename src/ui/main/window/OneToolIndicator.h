#pragma once

namespace tolvex {

// The status-bar panel that shows whether the whole job runs with one tool
// (TMainForm.ByOneTool): its caption on StatbarOneToolTarget, its colours as
// "text;back" (0x00BBGGRR numbers) on StatbarOneToolColoursTarget. The
// wiring installs it as the drawing file's ByOneTool.
constexpr const char* StatbarOneToolTarget = "StatbarOneTool";
constexpr const char* StatbarOneToolColoursTarget = "StatbarOneTool.Colours";

void ShowOneToolIndicator(bool on);

}  // namespace tolvex
