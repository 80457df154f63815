/*
 * Flips the view menu's checks and requests a redraw for those that alter the 2D picture.
 */
#include "mainwindow/view/ViewCommands.h"

#include "base/Operator.h"
#include "config/Glob.h"
#include "job/ViewMenuChecks.h"
#include "job/ViewState.h"

namespace tolvex {
namespace {

void Toggle(bool& check) {
    check = !check;
    // Marked before the redraw is requested, because Draw2DView draws only while the mark is set.
    ViewState.View2DDirty = 1;
    ComRedraw();
}

}  // namespace

void PrejezdyMNUClick() { Toggle(ViewMenuChecks.PrejezdyMNU); }
void GridOnMnuClick() { Toggle(ViewMenuChecks.GridOnMnu); }
void DirectionMnuClick() { Toggle(ViewMenuChecks.DirectionMnu); }
void SymbolsMNUClick() { ViewMenuChecks.SymbolsMNU = !ViewMenuChecks.SymbolsMNU; }

void ComRedraw() {
    if (!Glob.UseGL) Op().Show(Display::View2D, "");
}

}  // namespace tolvex
