/*
 * Runs the on-screen letter keyboard together with up to six option boxes, as one modal question.
 * Ask stores the mode, text and option indexes, then exec leads to showEvent, which asks the core
 * for the layout of that mode and places the controls. Key clicks pass the text and caret through
 * keyboard_, which also holds the shift state, and write them back to EditSet. A pressed key shows
 * its down picture until BlinkTim ticks. After done, Ask collects the text and the index of each
 * box.
 */
#include "gui/dialogs/SetTextDialog.h"

#include <QKeyEvent>

#include "gui/kit/FormKeys.h"
#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "config/StylePaths.h"
#include "gui/kit/ButtonImage.h"
#include "gui/kit/FormStyle.h"

namespace tolvex {

namespace {

const char* const kRows[3] = {"qwertyuiop", "asdfghjkl!", "zxcvbnm,.?"};
// Captions, label names, TextOptionNames and the boxes in Options share one index, so a change of
// order must be made in all of them together.
const char* const kOptionCaptions[TextOptionCount] = {"Polarita", "Přerušení", "Krit. přerušení",
                                                      "Alarm 1",  "Alarm 2",   "Test vstupu"};
const char* const kOptionLabelNames[TextOptionCount] = {"LabPol", "LabIntr", "LabCrit", "LabAlm1", "LabAlm2", "LabTest"};

// Control names of the keys; a few differ in case from the rest and are kept so,
// because the language file and the styles look them up exactly.
struct KeyNames {
    QString panel, picture, label;
};
// A plain letter is raised to upper case for its names: 'q' gives BtnQ, ImgQ and LabQ. Punctuation
// needs a word instead, and 'u' and 'd' are listed only for their label's spelling.
KeyNames NamesOf(char key) {
    switch (key) {
        case '!': return {"BtnExcl", "ImgExcl", "LabExcl"};
        case ',': return {"BtnLin", "ImgLin", "LabLin"};
        case '.': return {"BtnDot", "ImgDot", "LabDot"};
        case '?': return {"BtnQuest", "ImgQuest", "LabQuest"};
        case 'u': return {"BtnU", "ImgU", "Labu"};
        case 'd': return {"BtnD", "ImgD", "labD"};
        default: {
            QString up(QChar(key).toUpper());
            return {"Btn" + up, "Img" + up, "Lab" + up};
        }
    }
}

}  // namespace

TSetTextDialog::TSetTextDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("SetTextDialog");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedWidth(729);

    PanelDisp = new QWidget(this);
    PanelDisp->setObjectName("PanelDisp");
    ImgDisp = new QLabel(PanelDisp);
    ImgDisp->setObjectName("ImgDisp");
    EditSet = new QLineEdit(PanelDisp);
    EditSet->setObjectName("EditSet");
    EditSet->setFrame(false);
    QFont f = EditSet->font();
    f.setBold(true);
    f.setPixelSize(27);
    EditSet->setFont(f);

    for (int i = 0; i < TextOptionCount; ++i) {
        OptionLabels[i] = new QLabel(kOptionCaptions[i], this);
        OptionLabels[i]->setObjectName(kOptionLabelNames[i]);
        Options[i] = new QComboBox(this);
        Options[i]->setObjectName(TextOptionNames[i]);
    }
    // The boxes need their items before the first Ask, because setCurrentIndex cannot select
    // anything in an empty box. Nothing is selected yet at this point: the kept index is -1 and is
    // put back after filling.
    FillOptions();

    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    SbtnCancel = new TPictureButton("SbtnCancel", "Cancel", this);
    SbtnCancel->NameParts("ImgCancel", "LabCancel");
    connect(SbtnOk, &TPictureButton::clicked, this, [this] { done(SetTextOk(EditSet->text().toStdString())); });
    connect(SbtnCancel, &TPictureButton::clicked, this, [this] { done(SetTextCancel()); });

    BtnBackSpace = new TPictureButton("BtnBackSpace", "<-", this);
    BtnBackSpace->NameParts("ImgbackSpace", "LabBackSpace");
    BtnBackSpace->resize(90, 35);
    connect(BtnBackSpace, &TPictureButton::clicked, this, &TSetTextDialog::Backspace);

    KeypadPanel = new QWidget(this);
    KeypadPanel->setObjectName("KeypadPanel");
    KeypadPanel->setGeometry(8, 140, 713, 290);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; kRows[r][c]; ++c) {
            char key = kRows[r][c];
            KeyNames n = NamesOf(key);
            auto* b = new TPictureButton(n.panel, QString(QChar(key)), KeypadPanel);
            b->NameParts(n.picture, n.label);
            b->setGeometry(4 + c * 71, 4 + r * 71, 65, 65);
            // The key is captured in its lower-case form and never changes; shift reaches
            // SetTextKey only through keyboard_.
            connect(b, &TPictureButton::clicked, this, [this, key, b] { CharKey(key, b); });
            keys_.push_back({key, b});
        }
    }
    BtnShift = new TPictureButton("BtnShift", "Shift", KeypadPanel);
    BtnShift->NameParts("ImgShift", "labShift");
    BtnShift->setGeometry(4, 217, 135, 65);
    connect(BtnShift, &TPictureButton::clicked, this, &TSetTextDialog::labShiftClick);
    BtnSpace = new TPictureButton("BtnSpace", {}, KeypadPanel);
    BtnSpace->NameParts("ImgSpace", "LabSpace");
    BtnSpace->setGeometry(217, 217, 272, 65);
    connect(BtnSpace, &TPictureButton::clicked, this, [this] { CharKey(' ', BtnSpace); });
    // Space is listed so that Key(' ') finds it. Shift and backspace are not in keys_, so Key
    // returns null for them.
    keys_.push_back({' ', BtnSpace});

    BlinkTim = new QTimer(this);
    BlinkTim->setObjectName("BlinkTim");
    BlinkTim->setInterval(100);
    BlinkTim->setSingleShot(false);
    connect(BlinkTim, &QTimer::timeout, this, &TSetTextDialog::BlinkTimTimer);
    GuiOperator().RegisterAsk(SetTextDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

TSetTextDialog::~TSetTextDialog() {
    // The registered function captures this and must not outlive the dialog.
    GuiOperator().RegisterAsk(SetTextDialogName, nullptr);
}

TPictureButton* TSetTextDialog::Key(char key) const {
    for (const auto& [k, b] : keys_)
        if (k == key) return b;
    return nullptr;
}

void TSetTextDialog::FillOptions() {
    for (int i = 0; i < TextOptionCount; ++i) {
        // clear drops the selection and the first item added becomes current, so the index is
        // saved before and restored after. That keeps the choices set by Ask when showEvent fills
        // the boxes again.
        int kept = Options[i]->currentIndex();
        const auto& items = i == OptPol ? PolarityItems() : YesNoItems();
        Options[i]->clear();
        for (const auto& it : items) Options[i]->addItem(QString::fromStdString(it));
        Options[i]->setCurrentIndex(kept);
    }
}

Answer TSetTextDialog::Ask(const Question& question) {
    setWindowTitle(QString::fromStdString(question.text));
    // The mode must be set before exec, since showEvent chooses the layout from it.
    SetTextMode = static_cast<uint8_t>(question.subtype);
    EditSet->setText(QString::fromStdString(question.value));
    // Items beyond the number of boxes are ignored, and boxes without an item keep their earlier
    // choice. Text that is not a number counts as index 0.
    for (size_t i = 0; i < question.items.size() && i < Options.size(); ++i)
        Options[i]->setCurrentIndex(QString::fromStdString(question.items[i]).toInt());
    // Values in braces are evaluated from left to right, so the dialog has closed before its text
    // is read. Text and indexes are returned after Cancel too; the caller has to look at the
    // result first.
    Answer a{exec(), EditSet->text().toStdString()};
    for (auto* box : Options) a.items.push_back(std::to_string(box->currentIndex()));
    return a;
}

void TSetTextDialog::showEvent(QShowEvent* event) {
    FillOptions();
    keyboard_.text = EditSet->text().toStdString();
    SetTextShow(keyboard_);
    EditSet->setText(QString::fromStdString(keyboard_.text));

    TextModeLayout l = SetTextLayout(SetTextMode, Glob.TouchPanel);
    PanelDisp->setGeometry(8, 8, l.panelWidth, 55);
    ImgDisp->setGeometry(0, 0, l.panelWidth, 55);
    EditSet->setGeometry(8, 12, l.editWidth, 31);
    LoadDisplayImage(ImgDisp, StylePicturePath(l.displayPicture));
    // The visible options fill a column of two-by-two places beside the display.
    int place = 0;
    for (int i = 0; i < TextOptionCount; ++i) {
        OptionLabels[i]->setVisible(l.visible[i]);
        Options[i]->setVisible(l.visible[i]);
        if (!l.visible[i]) continue;
        // Hidden options use up no place. If only options 0 and 2 are visible, option 2 gets place
        // 1, at x 485 and y 4; a third visible one starts the next row at x 250 and y 34.
        int x = 250 + (place % 2) * 235, y = 4 + (place / 2) * 30;
        OptionLabels[i]->setGeometry(x, y, 110, 24);
        Options[i]->setGeometry(x + 112, y, 115, 24);
        ++place;
    }
    KeypadPanel->setVisible(l.keyboardVisible);
    BtnBackSpace->setVisible(l.backspaceVisible);
    int buttonsTop = l.formHeight > 140 ? 70 : 72;
    SbtnOk->setGeometry(8, buttonsTop, 110, 40);
    SbtnCancel->setGeometry(128, buttonsTop, 110, 40);
    BtnBackSpace->move(631, buttonsTop + 2);
    setFixedHeight(l.formHeight);
    // The captions follow the shift state as SetTextShow left it, so this has to come after that
    // call.
    ShowLetterCase();
    QDialog::showEvent(event);
    EditSet->setFocus();
    // The caret is set last because setText has moved it to the end of the text.
    EditSet->setCursorPosition(keyboard_.caret);
}

void TSetTextDialog::CharKey(char key, TPictureButton* button) {
    // Text and caret are read afresh because the operator may have typed in EditSet or moved the
    // caret since the last key.
    keyboard_.text = EditSet->text().toStdString();
    keyboard_.caret = EditSet->cursorPosition();
    SetTextKey(keyboard_, key);
    EditSet->setText(QString::fromStdString(keyboard_.text));
    // setText puts the caret at the end; without this line, a letter inserted in the middle would
    // send the next one to the end.
    EditSet->setCursorPosition(keyboard_.caret);
    LoadButtonImage(button, StylePicturePath(KeyDownPicture(key == ' ')));
    PressedKeyImage = button;
    BlinkTim->start();
}

void TSetTextDialog::Backspace() {
    keyboard_.text = EditSet->text().toStdString();
    keyboard_.caret = EditSet->cursorPosition();
    SetTextBackspace(keyboard_);
    EditSet->setText(QString::fromStdString(keyboard_.text));
    EditSet->setCursorPosition(keyboard_.caret);
}

void TSetTextDialog::BlinkTimTimer() {
    // BlinkTim repeats by itself, so stopping it here makes one tick per start.
    BlinkTim->stop();
    if (!PressedKeyImage) return;
    LoadButtonImage(PressedKeyImage,
                    StylePicturePath(KeyUpPicture(PressedKeyImage == BtnSpace, PressedKeyImage == BtnBackSpace)));
}

void TSetTextDialog::labShiftClick() {
    SetTextToggleShift(keyboard_);
    // The picture is chosen from the state after the toggle, and the captions are redrawn from
    // that same state.
    LoadButtonImage(BtnShift, StylePicturePath(ShiftPicture(keyboard_.ShiftOn)));
    ShowLetterCase();
}

void TSetTextDialog::ShowLetterCase() {
    // Space was made with an empty caption, and skipping it keeps it so.
    for (const auto& [k, b] : keys_)
        if (k != ' ') b->SetCaption(QString(QChar(SetTextKeyLabel(keyboard_, k))));
}

void TSetTextDialog::done(int result) {
    // Stopped on each way through done, so that no tick arrives once the window is closed.
    BlinkTim->stop();
    QDialog::done(result);
}

void TSetTextDialog::keyPressEvent(QKeyEvent* event) {
    // Only keys that the helper does not take as OK or Cancel go on to Qt's own handling.
    if (!PressOkCancelByKey(event, SbtnOk, SbtnCancel)) QDialog::keyPressEvent(event);
}

}  // namespace tolvex
