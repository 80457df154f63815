#pragma once

class QKeyEvent;

namespace tolvex {

// The key of the jog pads' set (manual/JogPad.h) a key event stands for; 0
// for any other key.
int JogKeyOf(const QKeyEvent* event);

}  // namespace tolvex
