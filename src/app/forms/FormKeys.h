#pragma once

class QKeyEvent;

namespace tolvex {

// A key press as the core's dialog logic sees it: KeyEnter, KeyEscape, the
// typed ASCII character, or 0 for anything else.
int CoreKey(const QKeyEvent* event);

}  // namespace tolvex
