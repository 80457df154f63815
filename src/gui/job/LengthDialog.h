#pragma once
#include <QDialog>
#include <QTableWidget>

#include "base/Operator.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// Path lengths and the estimated machining times per layer (tool) and of
// the whole job.
class TLengthDialog : public QDialog {
    Q_OBJECT
public:
    explicit TLengthDialog(QWidget* owner = nullptr);
    ~TLengthDialog() override;

    Answer Ask(const Question& question);

    QTableWidget* StrGrid;
    QTableWidget* StrGridSum;
    TPictureButton* SbtnOk;

    void done(int result) override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowGrids();
};

}  // namespace tolvex
