#pragma once
#include <array>
#include <functional>

class QEvent;
class QKeyEvent;
class QObject;
class QTimer;

namespace tolvex {

class TPictureButton;

// What the manual panels' forms share of their jog pads.

// The key of the jog pads' set (manual/JogPad.h) a key event stands for; 0
// for any other key.
int JogKeyOf(const QKeyEvent* event);

// A mouse press or release on a jog pad: the eight direction buttons (or
// their captions) and the stop picture. A press on an enabled button sets
// the direction (`down`) and starts the panel's one-shot timer, which moves;
// its release calls `up`; a press on the stop picture `stop`. True when the
// event was the pad's (a disabled button's included).
struct JogPadActions {
    std::function<void(int dir)> down;
    std::function<void()> up;
    std::function<void()> stop;
};
bool JogPadMouse(const QObject* watched, const QEvent* event, const std::array<TPictureButton*, 8>& buttons,
                 const TPictureButton* stopPicture, QTimer* timer, const JogPadActions& actions);

}  // namespace tolvex
