#pragma once
#include <QDialog>
#include <QTableWidget>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"
#include "tools/CorrectionTable.h"

namespace tolvex {

// The tool correction table: length and wear of tools T1..T64, a cell
// edited through the numeric keypad; OK takes the table, Cancel leaves it.
class TCorrectionDialog : public QDialog {
    Q_OBJECT
public:
    explicit TCorrectionDialog(QWidget* owner = nullptr);
    ~TCorrectionDialog() override;

    Answer Ask(const Question& question);

    QTableWidget* StrGridCorrection;
    TPictureButton* SbtnOk;
    TPictureButton* SbtnCancel;

    CorrectionCells Cells() const;
    void StrGridCorrectionMouseDown(int row, int column);
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void SetCells(const CorrectionCells& cells);
    void Ok();
    void Cancel();
};

}  // namespace tolvex
