#pragma once
#include <QTableWidget>
#include <functional>
#include <string>
#include <vector>

#include "settings/ConfigControls.h"

namespace tolvex {

class TYarvilConfigDialog;
struct TRuledPart;

// What the configuration dialog does besides filling and taking back its
// pages: the grids' click editors and the touch entry of its edits
// (GridEditorsForm.cpp), the per-unit sub-pages' greying (SubPagesForm.cpp)
// and the small page actions with their controls and help memos
// (PageActionsForm.cpp). The rules are the core's; these wire them.

void InstallGridEditors(TYarvilConfigDialog* dialog);
void InstallSubPageRules(TYarvilConfigDialog* dialog);
void InstallPageActions(TYarvilConfigDialog* dialog);
void GridEditorsOpened(TYarvilConfigDialog* dialog);
void SubPagesOpened(TYarvilConfigDialog* dialog);
void PageActionsOpened(TYarvilConfigDialog* dialog);
// A page chosen in the side list: the rules that hold across pages.
void PageActionsPageChosen(TYarvilConfigDialog* dialog);

// Once, after the dialog built its pages.
inline void InstallConfigDialogActions(TYarvilConfigDialog* dialog) {
    // The page actions add edits of their own, which the touch entry serves too.
    InstallPageActions(dialog);
    InstallGridEditors(dialog);
    InstallSubPageRules(dialog);
}
// At every opening, once the controls are filled.
inline void ConfigDialogActionsOpened(TYarvilConfigDialog* dialog) {
    GridEditorsOpened(dialog);
    PageActionsOpened(dialog);
    SubPagesOpened(dialog);
}

// The controls that show what a sub-page's rule switches (a unit's with its
// suffix, "2" or "3").
std::vector<std::string> RuledControls(const TRuledPart& part);

// A control of the dialog by name: a bound one, else any child of that name.
QWidget* FindControl(TYarvilConfigDialog* dialog, const std::string& name);
template <class W>
W* FindAs(TYarvilConfigDialog* dialog, const std::string& name) {
    return qobject_cast<W*>(FindControl(dialog, name));
}
// Runs an enabling rule over the controls and shows what it changed
// (Enabled, and the checked state of a bound box).
void RunRule(TYarvilConfigDialog* dialog, const std::function<void(TConfigControls&)>& rule);
void SetEnabled(TYarvilConfigDialog* dialog, const std::string& name, bool on);

// A grid's texts as the core's editors see them; a grid with a heading bar
// of its own (the PLC variables) gets it as row 0.
TControlValue GridValue(const QTableWidget* grid);
void PutGrid(QTableWidget* grid, const TControlValue& value);

}  // namespace tolvex
