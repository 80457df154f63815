/*
 * Translates Qt input for the jog pads: key events become the pads' key codes, and mouse events on
 * a direction button or the stop picture become calls of the given actions. JogPadMouse does not
 * move anything itself; a press sets the direction and leaves the rest to the timer. Its result
 * tells the caller whether the event is used up.
 */
#include "manual/forms/JogPadInput.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTimer>

#include "dialogs/forms/PictureButton.h"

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
        // On a US layout Shift turns the period key into Greater, so both codes mean the same pad
        // key.
        case Qt::Key_Period: case Qt::Key_Greater: return JogKeyPeriod;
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

bool JogPadMouse(const QObject* watched, const QEvent* event, const std::array<TPictureButton*, 8>& buttons,
                 const TPictureButton* stopPicture, QTimer* timer, const JogPadActions& actions) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return false;
    const bool press = type == QEvent::MouseButtonPress;
    for (size_t d = 0; d < buttons.size(); ++d) {
        const TPictureButton* b = buttons[d];
        if (watched != b && watched != b->CaptionLabel()) continue;
        // A disabled button uses up the event without running an action or the timer.
        if (!b->isEnabled()) return true;
        if (press) {
            // The array index is the direction, 0 to 7, and is handed over before the timer can
            // fire.
            actions.down(static_cast<int>(d));
            timer->start();
        } else {
            actions.up();
        }
        return true;
    }
    if (watched != stopPicture && watched != stopPicture->CaptionLabel()) return false;
    if (press) actions.stop();
    return true;
}

}  // namespace tolvex
