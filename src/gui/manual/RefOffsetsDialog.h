#pragma once
#include <QDialog>
#include <QTableWidget>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// "Tabulka referenčních bodů": the work offsets G54 .. G59 (.9) with
// their notes in a grid; OK takes the grid back into the table.
class TRefOffsetsDialog : public QDialog {
    Q_OBJECT
public:
    explicit TRefOffsetsDialog(QWidget* owner = nullptr);
    ~TRefOffsetsDialog() override;

    Answer Ask(const Question& question);

    QTableWidget* StrGridOffsets;
    TPictureButton* SbtnOk;
    TPictureButton* SbtnCancel;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    int mode_ = 0;
};

}  // namespace tolvex
