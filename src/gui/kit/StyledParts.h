#pragma once
#include <QRect>

class QLabel;
class QWidget;

namespace tolvex {

// Parts of a form that only the visual style paints: a panel behind a group
// of controls and a display panel whose picture sits behind a value. Both go
// below the controls already on the form, so they take no clicks.

// A plain panel named `name` at `r` on `parent`, below its other children.
QWidget* BackPanel(QWidget* parent, const char* name, const QRect& r);

// A display panel named `panel` at `r`, below the other children, holding a
// picture holder named `picture` that fills it.
QLabel* DisplayBack(QWidget* parent, const char* panel, const char* picture, const QRect& r);

}  // namespace tolvex
