#pragma once
#include <string>

#include "job/program/NcLines.h"

namespace tolvex {

// Bringing a job into memory: a drawing (YDF, plot, drill file) or an NC
// program. After every load the view, the extents, the CAM side and the run
// list are rebuilt in one fixed order. Each command runs under the service
// key, with the machine buttons saved, darkened and restored around it.

// Activity modes of the file commands.
constexpr int UiLoad2D = 13;
constexpr int UiSave2D = 14;
constexpr int UiLoad3D = 15;
constexpr int UiSave3D = 16;

// The menu's and panel's "Otevřít 2D": asks the open dialog for the file.
void Load2DMNUClick();
// Without a sender (the start-up's command line): loads `fileName` as it
// is, without a dialog, and the load options' last answer counts.
void Load2DMNUClick(const std::string& fileName);

// The menu's and panel's "Otevřít 3D"; and without a sender, as above.
void Load3DMnuClick();
void Load3DMnuClick(const std::string& fileName);

// A drawing job of the job list: loaded as the 2D command loads it without
// a dialog (the load options' last answer counts), its program generated,
// and the list left in force. False when no drawing came of it.
bool LoadJobListDrawing(const std::string& fileName);

// Loads an NC program file with the reader its extension and the last open
// dialog's file type choose (nothing when the extension is not in the
// G-code settings' mask), then extents, run list and view. Also the
// G-code editor's and the layer dialog's reload. False when no reader
// took the file (the operator was told; the program in memory is the old one).
bool Reload3D(const std::string& fileName);

// The numbered check copy of the program, ProgDir + "Control.nc".
void WriteControlNC(const NcLines& list);

// The open dialogs' file types chosen last (from 1); the start-up's and the
// reloads' loads use them as the dialog left them.
int LastOpen2DFilter();
int LastOpen3DFilter();
// Puts both back to the configured defaults (a new run, a new test).
void ResetJobFileDialogs();

}  // namespace tolvex
