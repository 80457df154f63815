#pragma once

namespace tolvex {

// The view menu's toggles (ViewMenuChecks): each flips its check and marks
// the 2D picture for drawing again; the symbols' check changes only the 3D
// view, which draws on its own timer.
void PrejezdyMNUClick();
void GridOnMnuClick();
void DirectionMnuClick();
void SymbolsMNUClick();

// The view area's refresh: the 2D view draws on its next paint when marked
// (display target Display::View2D); the 3D view draws on its timer.
void ComRedraw();

}  // namespace tolvex
