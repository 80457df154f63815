#pragma once
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <array>
#include <vector>

#include "dialogs/EntryDialogs.h"
#include "gui/kit/PictureButton.h"

namespace tolvex {

// The letter keyboard. Callers set SetTextMode, the caption, EditSet's text
// and (modes 1 and 2) the option lists, show it modally and read them after OK.
class TSetTextDialog : public QDialog {
    Q_OBJECT
public:
    explicit TSetTextDialog(QWidget* owner = nullptr);
    ~TSetTextDialog() override;

    // Mode in subtype, text in value, option indexes in items; the answer
    // carries the text and the six option indexes.
    Answer Ask(const Question& question);

    TPictureButton* Key(char key) const;  // letters, '!', ',', '.', '?', ' '

    uint8_t SetTextMode = 0;
    QWidget* PanelDisp;
    QLabel* ImgDisp;
    QLineEdit* EditSet;
    std::array<QLabel*, TextOptionCount> OptionLabels{};
    std::array<QComboBox*, TextOptionCount> Options{};  // CboxPol .. CboxTest
    QWidget* KeypadPanel;
    TPictureButton* BtnBackSpace;
    TPictureButton* BtnShift;
    TPictureButton* BtnSpace;
    TPictureButton* SbtnOk;
    TPictureButton* SbtnCancel;
    QTimer* BlinkTim;
    TPictureButton* PressedKeyImage = nullptr;

    uint8_t ShiftOn() const { return keyboard_.ShiftOn; }
    // BlinkTim's tick: the last key pressed gets its normal picture back.
    void BlinkTimTimer();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillOptions();
    void CharKey(char key, TPictureButton* button);
    void Backspace();
    void labShiftClick();
    void ShowLetterCase();

    TextKeyboard keyboard_;
    std::vector<std::pair<char, TPictureButton*>> keys_;
};

}  // namespace tolvex
