#pragma once
#include <string>

#include "cam/ToolDialogView.h"

namespace tolvex {

// The machining-parameters dialog (TToolDialog): 64 layer tabs over the tool
// layers Glob.RTool. The form shows a ToolDialogState's view and calls these
// routines from its handlers.

constexpr const char* ToolDialogName = "TToolDialog";

// Opens the dialog modally on the layer it showed last (the main window's
// "Parametry obrábění"), or on layer tab `tab` (0..63; the layer dialog's
// names); true when it closed with OK.
bool OpenToolDialog(int tab = -1);

// Showing: remembers the layers for Cancel and shows the current layer.
void ToolDialogShow(ToolDialogState& s);
// A layer tab chosen: the layer left is stored; false (stay on it) when its
// passes do not fit the cutting edge.
bool ToolDialogTabChange(ToolDialogState& s, int newTab);
// OK: stores the layer shown; true when the dialog may close.
bool ToolDialogOk(ToolDialogState& s);
// Cancel: every layer as it was when the dialog opened.
void ToolDialogCancel(ToolDialogState& s);
void ToolDialogClose();

// "Konst. přírustek hl.", "Smazat" and "Test".
void ToolDialogConstantIncrement(ToolDialogState& s);
void ToolDialogClearGrid(ToolDialogState& s);
void ToolDialogTest(ToolDialogState& s);
// A grid cell clicked.
void ToolDialogGridClick(ToolDialogState& s, int row, int column);
// "Společné parametry": the general parameters (cam/GenParams.h). Their OK
// is the operator's own: a later Cancel of this dialog keeps what it stored.
void ToolDialogGeneralParams(ToolDialogState& s);

// Set and geometry files with the name the file dialog gave ("" when the
// operator cancelled it); the file dialog's filter and folder.
std::string SetFileFilter();
std::string GeoFileFilter();
std::string ToolFolder();
void ToolDialogSaveSet(ToolDialogState& s, const std::string& chosen);
void ToolDialogOpenSet(ToolDialogState& s, const std::string& chosen);
void ToolDialogOpenGeo(ToolDialogState& s, const std::string& chosen);
void ToolDialogSaveGeo(ToolDialogState& s, const std::string& chosen);

// The names the save buttons give a chosen file.
std::string SetFileNameFor(const std::string& chosen);
std::string GeoFileNameFor(const std::string& chosen);

}  // namespace tolvex
