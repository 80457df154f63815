/*
 * Maps a Qt key event to the jog pads' key codes by its key() alone. Modifiers, auto-repeat and
 * whether it is a press or a release are not looked at, so a caller that cares must test them
 * itself.
 */
#include "manual/forms/JogPadKeys.h"

#include <QKeyEvent>

#include "manual/JogPad.h"

namespace tolvex {

int JogKeyOf(const QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Right: return JogKeyRight;
        case Qt::Key_Left: return JogKeyLeft;
        case Qt::Key_Up: return JogKeyArrowUp;
        case Qt::Key_Down: return JogKeyArrowDown;
        case Qt::Key_PageUp: return JogKeyPageUp;
        case Qt::Key_PageDown: return JogKeyPageDown;
        case Qt::Key_Period: case Qt::Key_Greater: return JogKeyPeriod;
        // Where the layout turns a shifted comma into Less, the key keeps its meaning with Shift
        // held.
        case Qt::Key_Comma: case Qt::Key_Less: return JogKeyComma;
        case Qt::Key_F1: return JogKeyF1;
        case Qt::Key_F2: return JogKeyF2;
        case Qt::Key_F3: return JogKeyF3;
        case Qt::Key_F4: return JogKeyF4;
        case Qt::Key_F5: return JogKeyF5;
        case Qt::Key_Escape: return JogKeyEscape;
        case Qt::Key_Space: return JogKeySpace;
        case Qt::Key_C: return JogKeyC;
        case Qt::Key_X: return JogKeyX;
        case Qt::Key_Y: return JogKeyY;
        case Qt::Key_Z: return JogKeyZ;
        case Qt::Key_A: return JogKeyA;
        case Qt::Key_F: return JogKeyF;
        case Qt::Key_S: return JogKeyS;
        default: return 0;
    }
}

}  // namespace tolvex
