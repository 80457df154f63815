#pragma once

class QWidget;

namespace tolvex {

// Centres a form on the screen, or on another window (the main window),
// with the halves truncated as the core's CentreOn does.
void CentreOnScreen(QWidget* form);
void CentreOnWindow(QWidget* form, const QWidget* owner);
// The window a form is placed against: its owner, else the main window.
QWidget* MainWindowOf(const QWidget* form);

}  // namespace tolvex
