#pragma once
#include <QAbstractItemDelegate>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QTableWidget>

#include "base/Operator.h"

namespace tolvex {

// The key-positions grid of the YLP screen, asked as "TFormPosition" in
// place of the reference-point dialog. Keyboard only: F1..F5 steps, F8
// measures, F10 drives to the row, F11 hand wheel, "+"/"-" step the cell,
// Esc outside the cell editor closes (the machine goes back).
class TFormPosition : public QDialog {
    Q_OBJECT
public:
    explicit TFormPosition(QWidget* owner = nullptr);
    ~TFormPosition() override;

    Answer Ask(const Question& question);

    QTableWidget* StrGridPosition;

    // One key as the grid takes it (Qt key code and its text).
    void StrGridPositionKey(int key, const QString& text);
    // A key in the open cell editor: "+", "-", Tab and F1..F11 act on the
    // typed value as the grid's keys do; true when the key is used up.
    bool StrGridPositionEditorKey(QWidget* editor, const QKeyEvent& key);

protected:
    void showEvent(QShowEvent* event) override;
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ToCore();
    void FromCore();
    void CellFromHandWheel(const std::string& text);

    QAbstractItemDelegate* delegate_ = nullptr;
};

}  // namespace tolvex
