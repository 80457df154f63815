#pragma once

namespace tolvex {

// The status-bar panel that shows whether the whole job runs with one tool
// (TMainForm.ByOneTool): its caption on StatbarOneToolTarget, its colours as
// "text;back" (0x00BBGGRR numbers) on StatbarOneToolColoursTarget. The
// wiring installs it as the drawing file's ByOneTool.
constexpr const char* StatbarOneToolTarget = "StatbarOneTool";
constexpr const char* StatbarOneToolColoursTarget = "StatbarOneTool.Colours";

void ShowOneToolIndicator(bool on);
// Installs it as ByOneTool (job/readers/DrawingFileState.h); false takes it away.
void InstallOneToolIndicator(bool installed);

}  // namespace tolvex
