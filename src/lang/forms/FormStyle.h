#pragma once

class QWidget;

namespace tolvex {

// The one place where a form takes the visual style. Every form calls it at
// the end of its construction; the style walk (colours, fonts, button
// pictures by control name) plugs in here, so forms need no change when it
// arrives.
void ApplyStyle(QWidget* form);

}  // namespace tolvex
