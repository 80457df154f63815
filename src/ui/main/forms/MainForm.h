#pragma once
#include <QMainWindow>

namespace tolvex {

// The main window. Its creation prepares the window's data (FormCreate); its
// first showing ends the start-up.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);

    // Applies Glob.MainOnTop (stays on top) and Glob.MainFullScreen (no border).
    void ApplyWindowOptions();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    void FirstShow();

    bool shown_ = false;
};

}  // namespace tolvex
