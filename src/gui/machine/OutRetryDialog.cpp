/*
 * Asks the operator how to go on after a failed output and returns the choice. Ask fills the
 * labels, runs the dialog modally and then reads the shared OutRetryResult, not the dialog's own
 * result code. The buttons therefore run their handler before the dialog closes. Showing the
 * dialog resets the logic, places the window and starts the blinking; done stops it again.
 */
#include "gui/machine/OutRetryDialog.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "gui/kit/QtOperator.h"
#include "base/AppState.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/FormStyle.h"
#include "machine/moves/OutRetryDialogLogic.h"

namespace tolvex {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 250;

}  // namespace

TOutRetryDialog::TOutRetryDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("OutRetryDialog");
    setWindowTitle("Tolvex");
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setFixedSize(kWidth, kHeight);

    LbOutIntr = new QLabel(this);
    LbOutIntr->setObjectName("LbOutIntr");
    LbOutIntr->setAlignment(Qt::AlignCenter);
    LbOutIntr->setGeometry(12, 12, kWidth - 24, 30);
    LbOutIntr->setStyleSheet("color: red; background: yellow; font-weight: bold;");
    LabOutIntrCause = new QLabel(this);
    LabOutIntrCause->setObjectName("LabOutIntrCause");
    LabOutIntrCause->setAlignment(Qt::AlignCenter);
    LabOutIntrCause->setGeometry(12, 50, kWidth - 24, 30);
    LabOutIntrCause->setStyleSheet("color: black; background: white; font-weight: bold;");

    SbtnOutRetry = new TPictureButton("SbtnOutRetry", "Zkusit znova", this);
    SbtnOutRetry->NameParts("ImgOutRetry", "LaboutRetry");
    SbtnOutRetry->setGeometry(12, 95, kWidth - 24, 42);
    SbtnOutIgnore = new TPictureButton("SbtnOutIgnore", "Ignorovat", this);
    SbtnOutIgnore->NameParts("ImgoutIgnore", "Laboutignore");
    SbtnOutIgnore->setGeometry(12, 145, kWidth - 24, 42);
    SbtnoutEnd = new TPictureButton("SbtnoutEnd", QString::fromUtf8("Ukončit, nehýbat"), this);
    SbtnoutEnd->NameParts("ImgOutEnd", "LabOutEnd");
    SbtnoutEnd->setGeometry(12, 195, kWidth - 24, 42);
    connect(SbtnOutRetry, &TPictureButton::clicked, this, [this] { Click(OutRetryRetryClick); });
    connect(SbtnOutIgnore, &TPictureButton::clicked, this, [this] { Click(OutRetryIgnoreClick); });
    connect(SbtnoutEnd, &TPictureButton::clicked, this, [this] { Click(OutRetryEndClick); });

    // Made after the fixed size is set, because the frame copies the form's size once. Being the
    // last child it lies above the buttons, but it lets the mouse through.
    ShWarnLed = new TWarnFrame(this);
    TimLed = ShWarnLed->TimLed;
    GuiOperator().RegisterAsk(OutRetryDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

// The registered handler holds this object's pointer, so it is taken back here.
TOutRetryDialog::~TOutRetryDialog() { GuiOperator().RegisterAsk(OutRetryDialogName, nullptr); }

Answer TOutRetryDialog::Ask(const Question& question) {
    LabOutIntrCause->setText(QString::fromStdString(question.text));
    LbOutIntr->setText(question.items.empty() ? QString() : QString::fromStdString(question.items[0]));
    // Kept apart from the button's enabled state, which the keyboard can change later; Ask needs
    // both to recognise a forced Ignore.
    offered_ = question.buttons == 1;
    SbtnOutIgnore->setEnabled(offered_);
    exec();
    // Ignore was chosen although the question did not offer it, so the answer carries a text that
    // tells the caller.
    const bool forced = OutRetryResult == OutRetryChoice::Ignore && !offered_;
    return Answer{static_cast<int>(OutRetryResult), forced ? OutRetryIgnoreForced : std::string()};
}

void TOutRetryDialog::Click(void (*handler)()) {
    // The handler goes first, since done is given the result it leaves.
    handler();
    done(static_cast<int>(OutRetryResult));
}

void TOutRetryDialog::showEvent(QShowEvent* event) {
    OutRetryFormShow();
    OutRetryRect main;
    int millWidth = 0;
    // Without a main window the rectangle and the mill width stay at their defaults, and the first
    // argument of OutRetryPosition below is false.
    if (const QWidget* w = MainWindowOf(this)) {
        main = {w->geometry().left(), w->geometry().top(), w->geometry().width(), w->geometry().height()};
        if (const QWidget* panel = w->findChild<QWidget*>("PanelMill")) millWidth = panel->width();
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect s = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const OutRetryRect r = OutRetryPosition(StartupDone && MainWindowOf(this), main, width(), height(), millWidth,
                                            s.width(), s.height());
    move(r.left, r.top);
    QDialog::showEvent(event);
    ShWarnLed->Start();
}

void TOutRetryDialog::keyPressEvent(QKeyEvent* event) {
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    // Letters are passed as 'A' to 'Z', so Key_I gives 'A' + 8 = 'I'; other keys become 0.
    const int key = event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z ? 'A' + (event->key() - Qt::Key_A) : 0;
    // The logic gets the button's present state and returns the new one, so it decides on each key
    // press whether Ignore is available.
    SbtnOutIgnore->setEnabled(OutRetryKeyDown(key, shift, SbtnOutIgnore->isEnabled(), offered_,
                                              LabOutIntrCause->text().toStdString()));
    // Return answers as the top button does (the dialog has no push button
    // that would take it): Retry. Escape closes as the window's close box
    // does: Retry too.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        Click(OutRetryRetryClick);
    else if (event->key() != Qt::Key_Escape)
        QDialog::keyPressEvent(event);
    else
        reject();
}

// Buttons, Return and Escape all close through here. The logic is closed before exec returns, and
// so before Ask reads OutRetryResult.
void TOutRetryDialog::done(int result) {
    ShWarnLed->Stop();
    OutRetryFormClose();
    QDialog::done(result);
}

}  // namespace tolvex
