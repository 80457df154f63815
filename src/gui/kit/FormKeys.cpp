/*
 * Translates Qt key events into the core's key codes and lets the core decide which button a key
 * presses.
 */
#include "gui/kit/FormKeys.h"

#include <QKeyEvent>

#include "dialogs/EntryDialogs.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

int CoreKey(const QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter: return KeyEnter;
        case Qt::Key_Escape: return KeyEscape;
        default: break;
    }
    QString t = event->text();
    // Printable ASCII from 33 to 126 passes, so "A" gives 65 while a space gives 0.
    if (t.size() == 1 && t[0].unicode() > 32 && t[0].unicode() < 127) return t[0].unicode();
    return 0;
}

bool PressOkCancelByKey(const QKeyEvent* event, TPictureButton* ok, TPictureButton* cancel) {
    const int r = SetDialogKeyResult(CoreKey(event));
    if (r == MrOk)
        ok->Click();
    else if (r == MrCancel)
        cancel->Click();
    else
        return false;
    return true;
}

}  // namespace tolvex
