/*
 * Runs the interruption dialog and returns IntrDialogChoice as the answer to the question
 * registered under IntrDialogName. Ask fills the window from the question and IntrDialogView, then
 * blocks in exec(). Mouse clicks, the Enter key and the polled switches all meet in Click, which
 * passes the button's number to IntrButtonClick and closes the dialog if told to. Each way of
 * closing ends in done(), which settles the choice and stops the timers.
 */
#include "gui/mainwindow/YarvilIntrDialog.h"

#include <QKeyEvent>

#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "config/StylePaths.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/ButtonImage.h"
#include "gui/kit/FormStyle.h"
#include "machine/interrupt/InterruptDialog.h"
#include "mainwindow/interrupt/IntrDialogActions.h"

namespace tolvex {
namespace {

constexpr int kWidth = 420;
constexpr int kHeight = 470;
constexpr int kButtonLeft = 222;
constexpr int kButtonTop = 40;
constexpr int kButtonStep = 40;

struct ButtonNames {
    const char* panel;
    const char* picture;
    const char* caption;
};
// A row's index plus 1 is the button number that IntrButtonLabel, IntrButtonClick and the IntrBtn
// constants use, so reordering the rows would give the buttons other actions.
const ButtonNames kButtons[IntrButtonCount] = {
    {"BtnExit", "ImgExit", "Ukončit, nehýbat"},
    {"BtnPark", "ImgPark", "Ukončit, zaparkovat"},
    {"BtnReference", "ImgReference", "Reference"},
    {"BtnCont", "ImgCont", "Pokračovat"},
    {"BtnDiag", "ImgDiag", "Nastavení, diagnostika"},
    {"BtnNewGlobZ", "ImgNewGlobZ", "Nová glob. poloha Z"},
    {"BtnMerPevnySens", "ImgMerPevnySens", "Měření (pevný senzor)"},
};

// Colours are kept as the configuration stores them: blue in the high byte.
QString CssColour(int32_t bgr) {
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF).name();
}

QLabel* MakeLabel(QWidget* parent, const char* name, const QString& text, int x, int y, int w) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(x, y, w, 20);
    return label;
}

}  // namespace

TYarvilIntrDialog::TYarvilIntrDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("YarvilIntrDialog");
    setWindowTitle(QString::fromUtf8("Přerušení"));
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::StrongFocus);

    // The panel behind the sensors, the note and the buttons.
    auto* panel = new QFrame(this);
    panel->setObjectName("IntrPanel");
    panel->setGeometry(6, 34, kWidth - 12, kHeight - 40);
    LbPricina = MakeLabel(this, "LbPricina", {}, 12, 10, kWidth - 24);
    LbPricina->setAlignment(Qt::AlignCenter);
    LbPricina->setStyleSheet("color: red; font-weight: bold;");

    LabInfo = MakeLabel(this, "LabInfo", QString::fromUtf8("Polohy senzorů"), 12, 40, 200);
    LabSensMob = MakeLabel(this, "LabSensMob", QString::fromUtf8("Pohyblivý"), 40, 62, 80);
    LabSensStat = MakeLabel(this, "LabSensStat", QString::fromUtf8("Pevný"), 125, 62, 80);
    const char* axes[3] = {"X", "Y", "Z"};
    const char* axisNames[3] = {"labInfoX", "LabInfoY", "LabInfoZ"};
    const char* movable[3] = {"LbPohybSensX", "LbPohybSensY", "LbPohybSensZ"};
    const char* fixed[3] = {"LbPevnySensX", "LbPevnySensY", "LbPevnySensZ"};
    for (int i = 0; i < 3; ++i) {
        MakeLabel(this, axisNames[i], axes[i], 16, 84 + i * 22, 20);
        LbPohybSens[static_cast<size_t>(i)] = MakeLabel(this, movable[i], {}, 40, 84 + i * 22, 80);
        LbPevnySens[static_cast<size_t>(i)] = MakeLabel(this, fixed[i], {}, 125, 84 + i * 22, 80);
        LbPohybSens[static_cast<size_t>(i)]->setStyleSheet("font-family: monospace;");
        LbPevnySens[static_cast<size_t>(i)]->setStyleSheet("font-family: monospace;");
    }
    ShColor = new QFrame(this);
    ShColor->setObjectName("ShColor");
    ShColor->setGeometry(16, 160, 190, 16);
    MemoPozn = new QPlainTextEdit(this);
    MemoPozn->setObjectName("MemoPozn");
    MemoPozn->setReadOnly(true);
    // Without focus the note cannot take the arrow keys and Enter from the dialog's keyPressEvent.
    MemoPozn->setFocusPolicy(Qt::NoFocus);
    MemoPozn->setGeometry(16, 184, 190, 150);

    for (int i = 0; i < IntrButtonCount; ++i) {
        const ButtonNames& n = kButtons[i];
        auto* b = new TPictureButton(n.panel, QString::fromUtf8(n.caption), this);
        b->NameParts(n.picture, QString::fromStdString(IntrButtonLabel(i + 1)));
        b->setGeometry(kButtonLeft, kButtonTop + i * kButtonStep, 186, 33);
        // Captures i by value; the button's number is i + 1.
        connect(b, &TPictureButton::clicked, this, [this, i] { Click(i + 1); });
        Buttons[static_cast<size_t>(i)] = b;
    }
    ShMerPevnySensWarn = new QFrame(this);
    ShMerPevnySensWarn->setObjectName("ShMerPevnySensWarn");
    // Sits just left of the seventh button, index 6: that button's top is 40 + 6 * 40 = 280, and
    // the 6-pixel strip runs from x 212 to 218, before the buttons at 222.
    ShMerPevnySensWarn->setGeometry(kButtonLeft - 10, kButtonTop + 6 * kButtonStep, 6, 33);

    ShWarnLed = new TWarnFrame(this);
    // The frame's own timer, not a second one; Ask and done() run it through Start and Stop.
    TimLed = ShWarnLed->TimLed;
    TimLed2 = new QTimer(this);
    TimLed2->setInterval(300);
    // Each 300 ms the lamp changes between red and maroon.
    connect(TimLed2, &QTimer::timeout, this, [this] {
        lamp2Red_ = !lamp2Red_;
        ShMerPevnySensWarn->setStyleSheet(QString("background: %1;").arg(lamp2Red_ ? "red" : "maroon"));
    });
    TimSwitchIntr = new QTimer(this);
    // The switches are polled every 50 ms, from showEvent until done().
    TimSwitchIntr->setInterval(50);
    connect(TimSwitchIntr, &QTimer::timeout, this, &TYarvilIntrDialog::SwitchTick);

    IntrDialogCreate();
    GuiOperator().RegisterAsk(IntrDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

// The handler captures this, so it must not outlive the dialog.
TYarvilIntrDialog::~TYarvilIntrDialog() { GuiOperator().RegisterAsk(IntrDialogName, nullptr); }

Answer TYarvilIntrDialog::Ask(const Question& question) {
    const TIntrDialogView& v = IntrDialogView;
    setWindowTitle(QString::fromStdString(question.value));
    LbPricina->setText(QString::fromStdString(question.text));
    // The label has to take its text's width before it can be centred. A text 200 wide starts at
    // (420 - 200) / 2 = 110; one wider than the dialog starts at 0 and is cut off on the right.
    LbPricina->adjustSize();
    LbPricina->move(std::max(0, (width() - LbPricina->width()) / 2), LbPricina->y());
    for (int i = 0; i < IntrButtonCount; ++i) {
        const std::string label = IntrButtonLabel(i + 1);
        // The diagnostics button is enabled whatever the question offers; the others need their
        // label among the items.
        bool on = i + 1 == IntrBtnDiag;
        for (const std::string& item : question.items) on = on || item == label;
        Buttons[static_cast<size_t>(i)]->setEnabled(on);
    }
    MemoPozn->setPlainText(QString::fromStdString(v.note));
    ShColor->setVisible(v.colourShown);
    ShColor->setStyleSheet(QString("background: %1;").arg(CssColour(v.colour)));
    ShMerPevnySensWarn->setVisible(v.measureFixedWarnShown);
    if (v.measureFixedWarnShown) TimLed2->start();
    ShWarnLed->setStyleSheet(QString("#ShWarnLed { background: transparent; border: 6px solid %1; }").arg(CssColour(v.warnColour)));
    if (v.warnBlinking) ShWarnLed->Start();
    // The dialog is reused, so a button press from the previous question must not count when
    // done() looks at this flag.
    closedByButton_ = false;
    exec();
    // The code from exec() is not used: accept() or reject() makes no difference here beyond what
    // done() writes to the choice.
    return Answer{IntrDialogChoice, {}};
}

std::vector<std::string> TYarvilIntrDialog::EnabledLabels() const {
    std::vector<std::string> labels;
    for (int i = 0; i < IntrButtonCount; ++i)
        if (Buttons[static_cast<size_t>(i)]->isEnabled()) labels.push_back(IntrButtonLabel(i + 1));
    return labels;
}

// Enter and the switches arrive here without passing through the widget, so a disabled button has
// to be refused here. A button that does not close the dialog only refreshes the highlight.
void TYarvilIntrDialog::Click(int button) {
    if (!Buttons[static_cast<size_t>(button - 1)]->isEnabled()) return;
    const IntrClickResult r = IntrButtonClick(button);
    ShowHighlight();
    if (r == IntrClickResult::Closes) {
        // Set before accept(), which calls done(): otherwise done() would replace the choice with
        // IntrPark.
        closedByButton_ = true;
        accept();
    }
}

void TYarvilIntrDialog::SwitchTick() {
    // 0 means no switch asks for a button.
    if (const int button = IntrSwitchTick()) Click(button);
}

// Redraws all seven pictures, so the button that loses the highlight gets its normal picture back.
void TYarvilIntrDialog::ShowHighlight() {
    for (int i = 0; i < IntrButtonCount; ++i) {
        const bool down = i + 1 == IntrHighlighted;
        LoadButtonImage(Buttons[static_cast<size_t>(i)],
                        StylePicturePath(down ? "Btn_down186x33.bmp" : "Btn186x33.bmp"));
    }
}

void TYarvilIntrDialog::showEvent(QShowEvent* event) {
    if (const QWidget* main = MainWindowOf(this)) {
        const QRect m = main->geometry();
        // Puts the dialog 15 pixels inside the main window's right edge. For a main window at 0
        // and 1280 wide that is 1280 - 420 - 15 = 845. With GUItype 1 it also keeps clear of
        // PanelMill: a panel 200 wide gives 1280 - 420 - 200 - 5 = 655. A panel not found counts
        // as width 0.
        int left = m.left() + m.width() - width() - 15;
        if (Glob.GUItype == 1) {
            const QWidget* panel = main->findChild<QWidget*>("PanelMill");
            left = m.left() + m.width() - width() - (panel ? panel->width() : 0) - 5;
        }
        move(left, m.top() + 15);
    }
    // The positions are read once per showing and do not follow the machine while the dialog is
    // open.
    const IntrSensorTexts sensors = IntrSensorPositions();
    for (size_t i = 0; i < 3; ++i) {
        LbPohybSens[i]->setText(QString::fromStdString(sensors.movable[i]));
        LbPevnySens[i]->setText(QString::fromStdString(sensors.fixed[i]));
    }
    ShowHighlight();
    QDialog::showEvent(event);
    // The dialog itself takes the focus, so that keys reach keyPressEvent.
    setFocus();
    TimSwitchIntr->start();
    // Ask has set the enabled states before exec(), so they already hold for this question.
    IntrDialogFormShow(Buttons[IntrBtnCont - 1]->isEnabled(), Buttons[IntrBtnReference - 1]->isEnabled());
}

// Enter is handled here and never reaches QDialog, which would press a default button. It chooses
// among the enabled buttons only.
void TYarvilIntrDialog::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (const int button = IntrEnterButton(EnabledLabels())) Click(button);
        return;
    }
    if (key == Qt::Key_Escape) {
        // Goes through done() with no button pressed, so the answer is IntrPark.
        reject();
        return;
    }
    // Down gives 1 and Up gives -1; other keys pass 0.
    IntrKeyDown(key == Qt::Key_Down ? 1 : key == Qt::Key_Up ? -1 : 0);
    ShowHighlight();
}

// QDialog's accept() and reject() both come through here, and so does closing the window. The base
// call comes last because it ends exec(), after which Ask reads the choice.
void TYarvilIntrDialog::done(int result) {
    // However else the window closes, the machine parks.
    if (!closedByButton_) IntrDialogChoice = IntrPark;
    TimSwitchIntr->stop();
    IntrSwitchTimerOn = false;
    ShWarnLed->Stop();
    TimLed2->stop();
    ShWarnLed->setStyleSheet("#ShWarnLed { background: transparent; border: 6px solid yellow; }");
    QDialog::done(result);
}

}  // namespace tolvex
