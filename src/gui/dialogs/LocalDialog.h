/*
 * Declares the modal grid editor for the reference point; the operator's question arrives at Ask,
 * and the typed texts leave through Cells.
 */
#pragma once
#include <QDialog>
#include <QLabel>
#include <QTableWidget>

#include "base/Operator.h"
#include "dialogs/SmallDialogs.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// Edits the local reference point (the data coordinates of the point sought).
class TLocalDialog : public QDialog {
    Q_OBJECT
public:
    explicit TLocalDialog(QWidget* owner = nullptr);
    ~TLocalDialog() override;

    Answer Ask(const Question& question);

    QTableWidget* StrGrid;
    TPictureButton* SbtnOk;
    TPictureButton* SbtnCancel;
    TPictureButton* BtnNull;

    // The texts of the value column in row order X, Y, Z, A, exactly as they stand and not
    // checked.
    LocalCells Cells() const;
    // Connected to the grid's cellClicked signal, so it gets a cell, not mouse coordinates.
    void StrGridMouseDown(int row, int column);
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void SetCells(const LocalCells& cells);
};

}  // namespace tolvex
