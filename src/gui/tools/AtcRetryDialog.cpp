/*
 * Shows the state of an automatic tool change and blocks until the operator picks how to go on.
 * The constructor builds the rows and buttons and registers Ask under the dialog's name; Ask
 * copies AtcRetryView into the widgets, runs the modal loop and answers with AtcRetryChoice. That
 * shared variable, not the return value of exec(), carries the decision. Showing and closing run
 * the logic's own hooks and start and stop the warning lamp's timer.
 */
#include "gui/tools/AtcRetryDialog.h"

#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/FormStyle.h"

namespace tolvex {
namespace {

constexpr int kWidth = 209;
constexpr int kHeight = 293;
// Both tables are indexed by phase number, so their order must match the phase constants used to
// pick the unload and load rows.
constexpr const char* kRowCaptions[AtcPhaseCount] = {"Kontrola nástroje", "Začátek výměny", "Vrácení T",
                                                     "Vyzvednutí T",      "Měření korekce", "Konec výměny"};
constexpr const char* kRowNames[AtcPhaseCount] = {"LabTCheckInfo",  "LabTCStartInfo", "LabAtcUnloadInfo",
                                                  "LabAtcLoadInfo", "LabLenMeaInfo",  "labAtcEndInfo"};

}  // namespace

TAtcRetryDialog::TAtcRetryDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("AtcRetryDialog");
    setWindowTitle("ATC");
    setFixedSize(kWidth, kHeight);

    // Rows are 30 pixels apart: the last one, i = 5, starts at y = 160 and ends at 185, just above
    // the first button at 190.
    for (int i = 0; i < AtcPhaseCount; ++i) {
        const int y = 10 + i * 30;
        PhaseLabels[static_cast<size_t>(i)] = new QLabel(kRowCaptions[i], this);
        PhaseLabels[static_cast<size_t>(i)]->setObjectName(kRowNames[i]);
        PhaseLabels[static_cast<size_t>(i)]->setGeometry(10, y, 100, 25);
        PhaseShapes[static_cast<size_t>(i)] = new QFrame(this);
        PhaseShapes[static_cast<size_t>(i)]->setObjectName("ShPhase" + QString::number(i));
        PhaseShapes[static_cast<size_t>(i)]->setGeometry(115, y, 80, 25);
        // Child of the coloured frame, so its geometry is relative to that frame.
        PhaseValues[static_cast<size_t>(i)] = new QLabel(PhaseShapes[static_cast<size_t>(i)]);
        PhaseValues[static_cast<size_t>(i)]->setObjectName("LabPhase" + QString::number(i));
        PhaseValues[static_cast<size_t>(i)]->setAlignment(Qt::AlignCenter);
        PhaseValues[static_cast<size_t>(i)]->setGeometry(0, 0, 80, 25);
    }
    // The unload and load rows name their tools.
    LabAtcUnloadInfo = PhaseLabels[AtcPhUnload];
    LabAtcLoadInfo = PhaseLabels[AtcPhLoad];

    BitBtnAtcRetry = new TPictureButton("BitBtnAtcRetry", "Opakovat", this);
    BitBtnAtcRetry->NameParts("ImgAtcRetry", "LabAtcRetry");
    BitBtnAtcRetry->setGeometry(10, 190, 189, 30);
    BitBtnAtcEnd = new TPictureButton("BitBtnAtcEnd", "Ukončit (s PLC)", this);
    BitBtnAtcEnd->NameParts("ImgAtcEnd", "LabAtcEnd");
    BitBtnAtcEnd->setGeometry(10, 223, 189, 30);
    BitBtnAtcExit = new TPictureButton("BitBtnAtcExit", "Ukončit (bez PLC)", this);
    BitBtnAtcExit->NameParts("ImgAtcExit", "LabAtcExit");
    BitBtnAtcExit->setGeometry(10, 256, 189, 30);
    connect(BitBtnAtcRetry, &TPictureButton::clicked, this, [this] { Click(AtcRetryRetryClick); });
    connect(BitBtnAtcEnd, &TPictureButton::clicked, this, [this] { Click(AtcRetryEndClick); });
    connect(BitBtnAtcExit, &TPictureButton::clicked, this, [this] { Click(AtcRetryExitClick); });

    ShWarnLed = new TWarnFrame(this);
    TimLed = ShWarnLed->TimLed;
    GuiOperator().RegisterAsk(AtcRetryDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

// The registered lambda holds this, so it must be withdrawn before the object goes.
TAtcRetryDialog::~TAtcRetryDialog() { GuiOperator().RegisterAsk(AtcRetryDialogName, nullptr); }

Answer TAtcRetryDialog::Ask(const Question&) {
    Fill();
    exec();
    return Answer{AtcRetryChoice, {}};
}

// Runs once per Ask, before the window opens; later changes to the view do not reach the labels.
// Each brush must be a colour text that a Qt style sheet accepts.
void TAtcRetryDialog::Fill() {
    const TAtcRetryView& v = AtcRetryView;
    LabAtcUnloadInfo->setText(QString::fromStdString(v.unloadInfo));
    LabAtcLoadInfo->setText(QString::fromStdString(v.loadInfo));
    for (size_t i = 0; i < PhaseShapes.size(); ++i) {
        PhaseShapes[i]->setStyleSheet(QString("background: %1;").arg(QString::fromStdString(v.brush[i])));
        PhaseValues[i]->setText(QString::fromStdString(v.value[i]));
    }
}

// A handler that returns false leaves the dialog open for another try.
void TAtcRetryDialog::Click(bool (*handler)()) {
    if (handler()) done(AtcRetryChoice);
}

void TAtcRetryDialog::showEvent(QShowEvent* event) {
    AtcRetryFormShow();
    if (const QWidget* main = MainWindowOf(this)) {
        // QRect::right() is left + width - 1, hence the + 1. With a main window 1024 wide at x =
        // 0, left is 1024 - 209 - 15 = 800.
        int left = main->geometry().right() + 1 - width() - 15;
        if (Glob.GUItype == 1) {
            const QWidget* panel = main->findChild<QWidget*>("PanelMill");
            // Keeps the dialog clear of the side panel; a panel that is not found counts as width
            // 0.
            left = main->geometry().right() + 1 - width() - (panel ? panel->width() : 0) - 5;
        }
        move(left, main->geometry().top());
    }
    QDialog::showEvent(event);
    TimLed->start();
}

// Button clicks and closing the window both end here, so the timer stop and the close hook belong
// here and not in Click.
void TAtcRetryDialog::done(int result) {
    TimLed->stop();
    AtcRetryFormClose();
    QDialog::done(result);
}

}  // namespace tolvex
