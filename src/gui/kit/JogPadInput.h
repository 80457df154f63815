#pragma once
#include <array>
#include <functional>

class QEvent;
class QKeyEvent;
class QObject;
class QString;
class QTimer;
class QWidget;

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
// The pad's widgets on `owner` at the panels' common places: the eight
// direction buttons named `names.jog` (+X .. -A), the stop button and the six
// step buttons, with the pictures and captions the pads share ("ImgXplus",
// "LabXplus", "ImgStop", "ImgStep1", "LabStep1" ...). `filter` watches the
// direction buttons and the stop button; a step button's click calls
// `onStep` with its index 0 .. 5.
struct JogPadWidgets {
    std::array<TPictureButton*, 8> jog{};
    TPictureButton* stop = nullptr;
    std::array<TPictureButton*, 6> steps{};
};
struct JogPadNames {
    std::array<const char*, 8> jog;
    const char* stop;
    std::array<const char*, 6> steps;
};
JogPadWidgets BuildJogPad(QWidget* owner, QObject* filter, const JogPadNames& names,
                          const std::function<void(int step)>& onStep);

// The panel's one-shot jog timer (10 ms, named `name`): a press starts it,
// and each run of `tick` moves and starts it again while the key is held.
QTimer* JogTimer(QObject* owner, const QString& name, std::function<void()> tick);

bool JogPadMouse(const QObject* watched, const QEvent* event, const std::array<TPictureButton*, 8>& buttons,
                 const TPictureButton* stopPicture, QTimer* timer, const JogPadActions& actions);

// An output's on/off switch of the manual panels: a 63-pixel picture button
// showing "OFF" until the panel's refresh says otherwise.
TPictureButton* OutputSwitch(QWidget* parent, const char* name, const char* picture, const char* label, int x, int y);

}  // namespace tolvex
