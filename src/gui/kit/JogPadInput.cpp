/*
 * Builds the jog pad and turns its input into calls of the panel. BuildJogPad puts the caller's
 * filter on the direction and stop keys; JogPadMouse takes the events such a filter sees, reports
 * a direction index and starts the timer from JogTimer. That index, 0 to 7, is the position in the
 * button array, so names, pictures, places and callbacks must all keep one order. The held
 * direction is not stored here but left to the panel's callbacks.
 */
#include "gui/kit/JogPadInput.h"

#include <QEvent>
#include <QKeyEvent>
#include <QString>
#include <QTimer>
#include <utility>

#include "gui/kit/PictureButton.h"

#include "manual/JogPad.h"

namespace tolvex {

QTimer* JogTimer(QObject* owner, const QString& name, std::function<void()> tick) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(name);
    timer->setInterval(10);
    timer->setSingleShot(true);
    // The owner is both parent and connection context, so the timer and its tick end with it. As a
    // single shot, the timer repeats only when it is started again, so slow ticks cannot pile up.
    QObject::connect(timer, &QTimer::timeout, owner, std::move(tick));
    return timer;
}

int JogKeyOf(const QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Right: return JogKeyRight;
        case Qt::Key_Left: return JogKeyLeft;
        case Qt::Key_Up: return JogKeyArrowUp;
        case Qt::Key_Down: return JogKeyArrowDown;
        case Qt::Key_PageUp: return JogKeyPageUp;
        case Qt::Key_PageDown: return JogKeyPageDown;
        // Qt reports the shifted character as its own key, so both characters of a key are listed
        // where a layout puts them together; Shift then does not lose the jog.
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

// The result suits an event filter's return value: true there keeps the event from the button's
// own mouse handlers, so neither its pressed look nor its clicked signal runs.
bool JogPadMouse(const QObject* watched, const QEvent* event, const std::array<TPictureButton*, 8>& buttons,
                 const TPictureButton* stopPicture, QTimer* timer, const JogPadActions& actions) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return false;
    const bool press = type == QEvent::MouseButtonPress;
    for (size_t d = 0; d < buttons.size(); ++d) {
        const TPictureButton* b = buttons[d];
        if (watched != b && watched != b->CaptionLabel()) continue;
        // A disabled key still claims the event, but no callback runs and the timer stays still.
        if (!b->isEnabled()) return true;
        if (press) {
            // The direction is set before the timer starts, so the first tick, 10 ms later,
            // already finds it.
            actions.down(static_cast<int>(d));
            timer->start();
        } else {
            actions.up();
        }
        return true;
    }
    // Stop has no enabled check, unlike the directions, so a press acts in either state. Its
    // release is claimed without any action.
    if (watched != stopPicture && watched != stopPicture->CaptionLabel()) return false;
    if (press) actions.stop();
    return true;
}

JogPadWidgets BuildJogPad(QWidget* owner, QObject* filter, const JogPadNames& names,
                          const std::function<void(int step)>& onStep) {
    static constexpr const char* kJogPictures[8] = {"ImgXplus", "ImgXminus", "ImgYplus", "ImgYminus",
                                                    "ImgZplus", "ImgZMinus", "ImgAplus", "ImgAminus"};
    static constexpr const char* kJogLabels[8] = {"LabXplus", "LabXminus", "LabYplus", "LabYminus",
                                                  "LabZplus", "LabZminus", "LabAplus", "LabAminus"};
    static constexpr const char* kStepLabels[6] = {"LabStep1", "LabStep2", "LabStep3",
                                                   "LabStep4", "LabStep5", "labStep6"};
    static constexpr const char* kStepCaptions[6] = {"krok", "0.01", "0.1", "1", "10", "kont"};
    // The X and Y keys form a cross around the stop key at 81, 90. Keys are 63 wide, so the left
    // one ends at 12 + 63 = 75, 6 pixels before stop; Z and A stand in two columns to the right.
    static constexpr int kJogX[8] = {150, 12, 81, 81, 230, 230, 300, 300};
    static constexpr int kJogY[8] = {90, 90, 24, 156, 24, 156, 24, 156};
    JogPadWidgets pad;
    for (int d = 0; d < 8; ++d) {
        auto* b = new TPictureButton(names.jog[static_cast<size_t>(d)], JogDirNames[d], owner);
        b->NameParts(kJogPictures[d], kJogLabels[d]);
        b->setGeometry(kJogX[d], kJogY[d], 63, 63);
        b->CaptionLabel()->installEventFilter(filter);
        b->installEventFilter(filter);
        pad.jog[static_cast<size_t>(d)] = b;
    }
    pad.stop = new TPictureButton(names.stop, "STOP", owner);
    pad.stop->NameParts("ImgStop", QString(names.stop) + "Lab");
    pad.stop->setGeometry(81, 90, 63, 63);
    pad.stop->installEventFilter(filter);
    pad.stop->CaptionLabel()->installEventFilter(filter);
    for (int s = 0; s < 6; ++s) {
        auto* b = new TPictureButton(names.steps[static_cast<size_t>(s)], kStepCaptions[s], owner);
        b->NameParts(QString("ImgStep%1").arg(s + 1), kStepLabels[s]);
        b->setGeometry(12 + 68 * s, 240, 63, 63);
        // Step keys act through clicked, on a release inside the key, not through the filter. The
        // callback is copied into the lambda because the reference may be gone by the time of a
        // click.
        QObject::connect(b, &TPictureButton::clicked, owner, [onStep, s] { onStep(s); });
        pad.steps[static_cast<size_t>(s)] = b;
    }
    return pad;
}

// The parent owns the key. No click is connected here, so the caller has to do that.
TPictureButton* OutputSwitch(QWidget* parent, const char* name, const char* picture, const char* label, int x, int y) {
    auto* b = new TPictureButton(name, "OFF", parent);
    b->NameParts(picture, label);
    b->setGeometry(x, y, 63, 63);
    return b;
}

}  // namespace tolvex
