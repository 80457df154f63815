/*
 * Asks the operator what to do with the probe after a failed cycle. The constructor registers Ask
 * under the dialog's name; Ask fills in the cause, runs the dialog modally and turns its result
 * into Yes or No. The two buttons take that result from the core's click functions, while
 * showEvent and done pair the core's show and close calls with starting and stopping the blink
 * timer.
 */
#include "gui/probe/ProbeIntrDialog.h"

#include "gui/kit/QtOperator.h"
#include "dialogs/MessageBox.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/FormStyle.h"
#include "probe/ProbeDialogs.h"

namespace tolvex {
namespace {

constexpr int kWidth = 260;
constexpr int kHeight = 190;

}  // namespace

TProbeIntrDialog::TProbeIntrDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("ProbeIntrDialog");
    setWindowTitle("Sonda");
    setFixedSize(kWidth, kHeight);

    LbProbeIntr = new QLabel("Chyba sondování", this);
    LbProbeIntr->setObjectName("LbProbeIntr");
    LbProbeIntr->setAlignment(Qt::AlignCenter);
    LbProbeIntr->setGeometry(12, 12, kWidth - 24, 30);
    LbProbeIntr->setStyleSheet("color: red; background: yellow; font-weight: bold;");
    LabProbeIntrCause = new QLabel("---", this);
    LabProbeIntrCause->setObjectName("LabProbeIntrCause");
    LabProbeIntrCause->setAlignment(Qt::AlignCenter);
    LabProbeIntrCause->setGeometry(12, 50, kWidth - 24, 30);
    LabProbeIntrCause->setStyleSheet("color: black; background: white; font-weight: bold;");

    BitBtnProbeEnd = new TPictureButton("BitBtnProbeEnd", "Ukončit nehýbat", this);
    BitBtnProbeEnd->setGeometry(12, 95, kWidth - 24, 36);
    BitBtnProbeReturn = new TPictureButton("BitBtnProbeReturn", "Vrátit na start", this);
    BitBtnProbeReturn->setGeometry(12, 140, kWidth - 24, 36);
    connect(BitBtnProbeEnd, &TPictureButton::clicked, this, [this] { done(ProbeIntrEndClick()); });
    connect(BitBtnProbeReturn, &TPictureButton::clicked, this, [this] { done(ProbeIntrReturnClick()); });

    ShWarnLed = new TWarnFrame(this);
    TimLed = ShWarnLed->TimLed;
    // The handler captures this, so it must not outlive the dialog: the destructor puts nullptr in
    // its place.
    GuiOperator().RegisterAsk(ProbeIntrDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

TProbeIntrDialog::~TProbeIntrDialog() { GuiOperator().RegisterAsk(ProbeIntrDialogName, nullptr); }

Answer TProbeIntrDialog::Ask(const Question& question) {
    LabProbeIntrCause->setText(QString::fromStdString(question.text));
    // The window's close button leaves the probe where it is, as No does.
    return Answer{exec() == MrYes ? MrYes : MrNo, {}};
}

void TProbeIntrDialog::showEvent(QShowEvent* event) {
    ProbeIntrFormShow();
    CentreOnScreen(this);
    QDialog::showEvent(event);
    TimLed->start();
}

// Both buttons and the window's close button end here, the latter through QDialog::reject, so the
// blinking stops and the core's close call runs whichever way the dialog is left.
void TProbeIntrDialog::done(int result) {
    TimLed->stop();
    ProbeIntrFormClose();
    QDialog::done(result);
}

}  // namespace tolvex
