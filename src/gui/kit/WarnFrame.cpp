/*
 * Draws a border over the whole form that swaps between two colours at each timer tick.
 */
#include "gui/kit/WarnFrame.h"

namespace tolvex {

TWarnFrame::TWarnFrame(QWidget* form) : QFrame(form) {
    setObjectName("ShWarnLed");
    // The size is read once, so the form must have its final size before the frame is made.
    setGeometry(0, 0, form->width(), form->height());
    setAttribute(Qt::WA_TransparentForMouseEvents);
    TimLed = new QTimer(this);
    TimLed->setObjectName("TimLed");
    TimLed->setInterval(300);
    connect(TimLed, &QTimer::timeout, this, &TWarnFrame::Tick);
    Paint();
}

void TWarnFrame::Tick() {
    red_ = !red_;
    Paint();
}

void TWarnFrame::Paint() {
    // The selector must match the object name set in the constructor, or the border is lost.
    setStyleSheet(QString("#ShWarnLed { background: transparent; border: 6px solid %1; }").arg(red_ ? "red" : "maroon"));
}

}  // namespace tolvex
