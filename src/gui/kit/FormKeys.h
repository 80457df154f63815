#pragma once

class QKeyEvent;

namespace tolvex {

class TPictureButton;

// A key press as the core's dialog logic sees it: KeyEnter, KeyEscape, the
// typed ASCII character, or 0 for anything else.
int CoreKey(const QKeyEvent* event);

// Enter and Escape of the entry dialogs press their OK and Cancel buttons;
// false for any other key, which the dialog then handles itself.
bool PressOkCancelByKey(const QKeyEvent* event, TPictureButton* ok, TPictureButton* cancel);

}  // namespace tolvex
