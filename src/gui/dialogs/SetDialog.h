#pragma once
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QWidget>

#include "dialogs/EntryDialogs.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// The numeric keypad. Callers set the caption and EditSet's text, show it
// modally and read EditSet after OK (1).
class TSetDialog : public QDialog {
    Q_OBJECT
public:
    explicit TSetDialog(QWidget* owner = nullptr);
    ~TSetDialog() override;

    // The seam's question: caption and value in, result and text out.
    Answer Ask(const Question& question);

    TPictureButton* Key(char key) const;  // '0'..'9', '.', '-' for "+/-"

    QWidget* PanelDisp;
    QLabel* ImgDisp;
    QLineEdit* EditSet;
    QWidget* KeypadPanel;
    TPictureButton* SbtnOk;
    TPictureButton* SbtnCancel;

    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void KeyClick(char key);
    void Ok();
    void Cancel();

    KeypadEntry entry_;
    TPictureButton* keys_[12] = {};
};

// The program's one instance, made at start and answering "TSetDialog".
}  // namespace tolvex
