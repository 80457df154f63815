#pragma once
#include <QFrame>
#include <QTimer>

namespace tolvex {

// The blinking warning frame of the retry and warning dialogs (ShWarnLed):
// a border over the whole form, which lets the mouse through, swapping
// between red and maroon on its 300 ms timer (TimLed) while it blinks.
class TWarnFrame : public QFrame {
    Q_OBJECT
public:
    explicit TWarnFrame(QWidget* form);

    QTimer* TimLed;
    bool Red() const { return red_; }
    // One tick of TimLed: the colour swaps.
    void Tick();
    void Start() { TimLed->start(); }
    void Stop() { TimLed->stop(); }

private:
    void Paint();
    bool red_ = true;
};

}  // namespace tolvex
