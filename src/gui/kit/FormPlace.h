#pragma once

class QLabel;
class QString;
class QWidget;

namespace tolvex {

// Centres a form on the screen, or on another window (the main window),
// with the halves truncated as the core's CentreOn does, then keeps it on
// the screen's free area; a form its layout sizes is placed by the size its
// first showing gives it.
void CentreOnScreen(QWidget* form);
void CentreOnWindow(QWidget* form, const QWidget* owner);
// The window a form is placed against: its owner, else the main window.
QWidget* MainWindowOf(const QWidget* form);
// A modal dialog shown while the active window stays on top (the manual
// panels, the interruption dialog, or a dialog over one of them) is put
// over that window: owned by the main window, the window manager would
// keep it under the on-top window, where it waits unseen and blocks the
// program. Installed once for the application.
void KeepModalDialogsOverOnTopWindows();
// A label named `name` with `text` at a fixed place on `parent`, as the
// panels laid out by coordinates make theirs.
QLabel* PlacedLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h);

}  // namespace tolvex
