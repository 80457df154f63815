#pragma once

namespace tolvex {

// The status-bar panel that shows whether the whole job runs with one tool
// (TMainForm.ByOneTool): its caption on Display::OneTool, its colours as
// "text;back" (0x00BBGGRR numbers) on Display::OneToolColours. The
// wiring installs it as the drawing file's ByOneTool.

void ShowOneToolIndicator(bool on);
// Installs it as ByOneTool (job/readers/DrawingFileState.h); false takes it away.
void InstallOneToolIndicator(bool installed);

}  // namespace tolvex
