/*
 * Puts one numeric question to the operator and hands back the result with the edited text. The
 * constructor registers Ask, which loads EditSet and runs the window modally; showEvent then lays
 * it out with or without the keypad. EditSet holds the working text: KeyClick copies it into
 * entry_, lets the core functions change that, and writes it back. Buttons and keyboard meet in Ok
 * and Cancel, and both leave through done, which settles the text before Ask reads it.
 */
#include "gui/dialogs/SetDialog.h"

#include <QKeyEvent>

#include "gui/kit/FormKeys.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "gui/kit/FormStyle.h"

namespace tolvex {

namespace {

// Key layout in rows of three, as on a telephone keypad turned upside down.
constexpr char kKeys[12] = {'7', '8', '9', '4', '5', '6', '1', '2', '3', '0', '.', '-'};

// The point and the sign key get words in their control names: '.' gives SbtnDot and '-' gives
// SbtnSignSwitch, while '7' gives Sbtn7.
QString KeySuffix(char key) {
    if (key == '.') return "Dot";
    if (key == '-') return "SignSwitch";
    return QString(QChar(key));
}

}  // namespace

TSetDialog::TSetDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("SetDialog");
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedWidth(246);

    PanelDisp = new QWidget(this);
    PanelDisp->setObjectName("PanelDisp");
    PanelDisp->setGeometry(8, 8, 230, 55);
    ImgDisp = new QLabel(PanelDisp);
    ImgDisp->setObjectName("ImgDisp");
    ImgDisp->setGeometry(0, 0, 230, 55);
    EditSet = new QLineEdit("0", PanelDisp);
    EditSet->setObjectName("EditSet");
    EditSet->setFrame(false);
    EditSet->setGeometry(8, 12, 214, 31);
    QFont f = EditSet->font();
    f.setBold(true);
    f.setPixelSize(27);
    EditSet->setFont(f);
    EditSet->setStyleSheet("color: lime; background: transparent;");

    KeypadPanel = new QWidget(this);
    KeypadPanel->setObjectName("KeypadPanel");
    KeypadPanel->setGeometry(8, 70, 230, 300);
    for (int i = 0; i < 12; ++i) {
        char key = kKeys[i];
        QString s = KeySuffix(key);
        auto* b = new TPictureButton("Sbtn" + s, key == '-' ? "+/-" : QString(QChar(key)), KeypadPanel);
        b->NameParts("Img" + s, "Lab" + s);
        // Keys are 65 pixels wide at a pitch of 75. For i = 5, the '6', column 2 and row 1 give x
        // 155 and y 80.
        b->setGeometry(5 + (i % 3) * 75, 5 + (i / 3) * 75, 65, 65);
        connect(b, &TPictureButton::clicked, this, [this, key] { KeyClick(key); });
        keys_[i] = b;
    }

    SbtnOk = new TPictureButton("SbtnOk", "OK", this);
    SbtnOk->NameParts("ImgOk", "LabOk");
    SbtnCancel = new TPictureButton("SbtnCancel", "Cancel", this);
    SbtnCancel->NameParts("ImgCancel", "LabCancel");
    connect(SbtnOk, &TPictureButton::clicked, this, &TSetDialog::Ok);
    connect(SbtnCancel, &TPictureButton::clicked, this, &TSetDialog::Cancel);
    GuiOperator().RegisterAsk(SetDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

TSetDialog::~TSetDialog() {
    // The registered function captures this, so it must be withdrawn before the dialog is gone.
    GuiOperator().RegisterAsk(SetDialogName, nullptr);
}

TPictureButton* TSetDialog::Key(char key) const {
    for (int i = 0; i < 12; ++i)
        if (kKeys[i] == key) return keys_[i];
    return nullptr;
}

Answer TSetDialog::Ask(const Question& question) {
    setWindowTitle(QString::fromStdString(question.text));
    EditSet->setText(QString::fromStdString(question.value));
    // exec returns after done has run, so the text read next is what SetDialogClose returned.
    int result = exec();
    return Answer{result, EditSet->text().toStdString()};
}

void TSetDialog::showEvent(QShowEvent* event) {
    entry_.text = EditSet->text().toStdString();
    SetDialogShow(entry_);
    EditSet->setText(QString::fromStdString(entry_.text));
    // The height alone decides the layout: above 140 the keypad is shown, and the buttons move
    // below its lower edge at 370.
    int h = SetDialogHeight(Glob.TouchPanel);
    KeypadPanel->setVisible(h > 140);
    // OK and Cancel sit under the keypad, or right under the display without it.
    int buttonsTop = KeypadPanel->isVisible() ? 380 : 72;
    SbtnOk->setGeometry(8, buttonsTop, 110, 40);
    SbtnCancel->setGeometry(128, buttonsTop, 110, 40);
    setFixedHeight(h);
    CentreOnWindow(this, MainWindowOf(this));
    QDialog::showEvent(event);
    EditSet->setFocus();
    EditSet->selectAll();
}

void TSetDialog::KeyClick(char key) {
    // The operator can also type straight into EditSet, so entry_ may be out of date until it is
    // refreshed here.
    entry_.text = EditSet->text().toStdString();
    if (key == '-')
        SetDialogSignSwitch(entry_);
    else
        SetDialogKey(entry_, key);
    EditSet->setText(QString::fromStdString(entry_.text));
}

void TSetDialog::Ok() {
    entry_.text = EditSet->text().toStdString();
    done(SetDialogOk(entry_));
}

void TSetDialog::Cancel() { done(SetDialogCancel()); }

// Qt's own accept and reject end here too, so SetDialogClose sees the text and the result on those
// ways out as well.
void TSetDialog::done(int result) {
    EditSet->setText(QString::fromStdString(SetDialogClose(EditSet->text().toStdString(), result)));
    QDialog::done(result);
}

void TSetDialog::keyPressEvent(QKeyEvent* event) {
    int r = SetDialogKeyResult(CoreKey(event));
    if (r == MrOk)
        Ok();
    else if (r == MrCancel)
        Cancel();
    else
        QDialog::keyPressEvent(event);
}

}  // namespace tolvex
