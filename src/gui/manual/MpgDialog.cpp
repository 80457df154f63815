/*
 * Shows the state of the hand-wheel mode in a window and hands clicks, keys and closing back to
 * the panel logic. Display::MpgPanelVisible switches the window on and off, and while it is on the
 * window also takes the displays listed in kTargets. Incoming text goes through MpgPanelShow and
 * then Refresh, which copies MpgView into the widgets. The button handlers follow the same order:
 * the logic changes first, Refresh comes after. A new value therefore has to be in MpgView before
 * Refresh can show it.
 */
#include "gui/manual/MpgDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include "gui/kit/FormRegistry.h"
#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "config/StylePaths.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/StyledParts.h"
#include "lang/ColourSet.h"
#include "gui/kit/ButtonImage.h"
#include "gui/kit/FormStyle.h"
#include "gui/kit/StyleAppliers.h"
#include "machine/sequences/HandWheelPanel.h"
#include "manual/JogPad.h"
#include "manual/MpgPanel.h"
#include "manual/RefPointDialog.h"
#include "gui/kit/JogPadInput.h"

namespace tolvex {
namespace {

// These tables share one index, 0 to 3 for X, Y, Z and A. The uneven capitals belong to the object
// names, so tidying one would change the name that a lookup has to use.
constexpr const char* kPosNames[4] = {"MpgPosX", "MpgPosY", "MpgPosZ", "MpgPosA"};
constexpr const char* kRefNames[4] = {"ImgRefX", "ImgRefY", "ImgrefZ", "ImgRefA"};
constexpr const char* kRefPanels[4] = {"SBtnMpgSetRefBodX", "SBtnMpgSetRefBodY", "SBtnMpgSetRefBodZ",
                                       "SBtnMpgSetRefBodA"};
constexpr const char* kPosPanels[4] = {"MpgPanelPosX", "MpgpanelposY", "MpgPanelposZ", "MpgpanelposA"};
// What the hand-wheel mode and the reference axis show on the panel.
constexpr Display kTargets[] = {Display::MpgPositionX, Display::MpgPositionY, Display::MpgPositionZ,
                                Display::MpgPositionA, Display::MpgSpindleSpeed, Display::MpgStep,
                                Display::MpgAxis, Display::SpindleSwitchCaption, Display::CoolantSwitchCaption,
                                Display::LaserSwitchCaption, Display::AirBlowSwitchCaption,
                                // The mode's end puts the switches' pictures back; they
                                // follow the captions' states here.
                                Display::SpindleSwitchPicture, Display::CoolantSwitchPicture,
                                Display::LaserSwitchPicture, Display::AirBlowSwitchPicture,
                                Display::MpgOutputButtons, Display::MpgStopKey,
                                Display::RefPictureX, Display::RefPictureY, Display::RefPictureZ, Display::RefPictureA};

}  // namespace

// Builds the widgets, connects them to the panel logic and registers for the visibility display.
// ApplyStyle comes last, when the parts exist and carry their names.
TMpg::TMpg(QWidget* owner) : QDialog(owner) {
    setObjectName("Mpg");
    setWindowTitle("MPG");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // The mode's loop runs under the reference-point dialog's modal wait: a
    // plain window shown then is blocked, its buttons and its close box
    // dead, and only the pendant could end the mode. Shown as the newest
    // modal window it takes the input; the loop stays the mode's own.
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(432, 520);

    PlacedLabel(this, "LabMpgPos", "POLOHA", 12, 12, 100, 20);
    PlacedLabel(this, "LabMpgRefBodSet", "Ref. Bod", 330, 12, 90, 20);
    // One row per axis, 48 pixels apart. For a = 2 the letter is Z, its label is named LabMpgZchar
    // and it sits at y = 40 + 96 = 136.
    for (int a = 0; a < 4; ++a) {
        PlacedLabel(this, (std::string("LabMpg") + "XYZA"[a] + "char").c_str(), QString("XYZA"[a]), 12, 40 + 48 * a, 20, 26);
        positions[static_cast<size_t>(a)] = PlacedLabel(this, kPosNames[a], "", 36, 40 + 48 * a, 130, 26);
        // The first three axes are linear and read in mm; A, at index 3, reads in degrees.
        PlacedLabel(this, (std::string("LabMpgPos") + "XYZA"[a] + "Unit").c_str(), a == 3 ? "°" : "mm", 170, 40 + 48 * a,
              30, 26);
        DisplayBack(this, kPosPanels[a], (std::string("Img") + "XYZA"[a]).c_str(), {8, 36 + 48 * a, 196, 34});
        auto* ref = new TPictureButton(kRefPanels[a], {}, this);
        ref->NameParts(kRefNames[a], QString(kRefPanels[a]) + "Lab");
        ref->setGeometry(340, 34 + 48 * a, 40, 40);
        // The axis index is captured by value because the loop variable is gone when a click
        // arrives. Shift is read at the moment of the click and passed on as the second argument.
        connect(ref, &TPictureButton::clicked, this, [this, a] {
            MpgSetRefBod(a, (QApplication::keyboardModifiers() & Qt::ShiftModifier) != 0);
            Refresh();
        });
        refButtons[static_cast<size_t>(a)] = ref;
    }
    SbtnMpgCoordSet = new TPictureButton("SbtnMpgCoordSet", "MCS", this);
    SbtnMpgCoordSet->NameParts("ImgMpgCoordSet", "LabMpgCoordSet");
    SbtnMpgCoordSet->setGeometry(220, 8, 88, 28);
    connect(SbtnMpgCoordSet, &TPictureButton::clicked, this, [this] { SwitchMpgCoordDisplay(); Refresh(); });

    PlacedLabel(this, "LabMpgSpindle", "OTÁČKY", 12, 237, 100, 20);
    PlacedLabel(this, "LabMpgSpindleChar", "S", 12, 262, 16, 26);
    MpgSpinSpd = PlacedLabel(this, "MpgSpinSpd", "0", 30, 262, 84, 26);
    PlacedLabel(this, "LabMpgSpindleUnits", "RPM", 116, 262, 50, 26);
    DisplayBack(this, "MpgValSpindleBck", "ImgS", {8, 258, 164, 34});
    SbtnSpin = OutputSwitch(this, "SbtnSpin", "ImgSpin", "LabSpin", 180, 244);
    PlacedLabel(this, "LabMpgAxis", "OSA", 260, 237, 60, 20);
    AxisSwitch = PlacedLabel(this, "AxisSwitch", "S", 260, 262, 32, 26);
    DisplayBack(this, "MpgValAxis", "ImgAxis", {256, 258, 40, 34});
    PlacedLabel(this, "labMpgStep", "KROK", 330, 237, 80, 20);
    StepSwitch = PlacedLabel(this, "StepSwitch", "0.001", 330, 262, 80, 26);
    DisplayBack(this, "MpgValStep", "ImgStep", {326, 258, 90, 34});

    // The order coolant, air blow, laser must match the button array in Refresh and
    // MpgView.outputShown, since one index serves all three.
    outputHeadings = {PlacedLabel(this, "LabMpgCoolant", "CHLAZENÍ", 12, 330, 90, 20),
                      PlacedLabel(this, "LabMpgblow", "OFUK", 120, 330, 70, 20),
                      PlacedLabel(this, "LabMpgLaser", "LASER", 228, 330, 70, 20)};
    SbtnChlaz = OutputSwitch(this, "SBtnChlaz", "ImgChlaz", "LabChlaz", 12, 352);
    SbtnBlow = OutputSwitch(this, "SbtnBlow", "ImgBlow", "LabBlow", 120, 352);
    Sbtnlaser = OutputSwitch(this, "Sbtnlaser", "ImgLaser", "Lablaser", 228, 352);
    BackPanel(this, "MpgPanelpos", {4, 4, 424, 228});
    BackPanel(this, "MpgPanelSpindle", {4, 234, 424, 90});
    BackPanel(this, "Mpgpanelouts", {4, 326, 424, 100});
    connect(SbtnSpin, &TPictureButton::clicked, this, [this] { MpgSpindleSwitch(); Refresh(); });
    connect(SbtnChlaz, &TPictureButton::clicked, this, [this] { MpgToggleCoolant(); Refresh(); });
    connect(SbtnBlow, &TPictureButton::clicked, this, [this] { MpgToggleAirblow(); Refresh(); });
    connect(Sbtnlaser, &TPictureButton::clicked, this, [this] { MpgToggleLaser(); Refresh(); });

    // The stop light fills the whole 432 x 520 window. It is transparent to the mouse, so the
    // buttons under it still get their clicks, and it needs autoFillBackground for the palette
    // colour set in Refresh to be painted.
    StopLed = new QWidget(this);
    StopLed->setObjectName("StopLed");
    StopLed->setGeometry(0, 0, 432, 520);
    StopLed->setAttribute(Qt::WA_TransparentForMouseEvents);
    StopLed->setAutoFillBackground(true);
    StopLed->hide();

    // The timer is only prepared here. Refresh starts and stops it according to MpgView.stopLed.
    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] {
        MpgAlarmBlink();
        Refresh();
    });

    QtOperator& op = GuiOperator();
    // Only the text "1" shows the panel; any other text hides it. The targets are taken before
    // show(), so that displays sent from then on land here, and they are given back on hiding so
    // that another panel can use the same names.
    op.RegisterShow(Display::MpgPanelVisible, [this](const std::string& on) {
        if (on == "1") {
            TakeTargets(true);
            show();
            CentreOnWindow(this, FormByName("TMainForm"));
            Refresh();
        } else {
            Timer1->stop();
            TakeTargets(false);
            hide();
        }
    });
    ApplyStyle(this);
}

// The registered handlers hold this pointer, so they must be cleared before the object goes.
TMpg::~TMpg() {
    TakeTargets(false);
    GuiOperator().RegisterShow(Display::MpgPanelVisible, nullptr);
}

// The targets are the panel's while it is shown; the other manual panels
// use some of the same names.
void TMpg::TakeTargets(bool take) {
    QtOperator& op = GuiOperator();
    // Each target gets its own handler with t captured by value. MpgPanelShow has to run before
    // Refresh, because Refresh reads the view and not the text.
    for (Display t : kTargets) {
        if (!take) {
            op.RegisterShow(t, nullptr);
            continue;
        }
        op.RegisterShow(t, [this, t](const std::string& text) {
            MpgPanelShow(t, text);
            Refresh();
        });
    }
}

// Puts the unpressed picture back on the four reference buttons at each showing. Refresh loads
// only the pressed picture, so without this a button pressed in an earlier run of the mode would
// still look pressed.
void TMpg::showEvent(QShowEvent* event) {
    for (TPictureButton* ref : refButtons) LoadButtonImage(ref, StylePicturePath("RefBtn63x63.bmp"));
    QDialog::showEvent(event);
}

// While the dialog is visible, QDialog::closeEvent calls reject() itself, so the close box reaches
// MpgPanelClose twice. Whatever is added to that function must bear the second call.
void TMpg::closeEvent(QCloseEvent* event) {
    // The close box ends the mode: the loop sees UiMode change.
    MpgPanelClose();
    Timer1->stop();
    QDialog::closeEvent(event);
}

// Esc comes here without a close event, so the mode has to be ended here as well as in closeEvent.
void TMpg::reject() {
    MpgPanelClose();
    Timer1->stop();
    QDialog::reject();
}

// Loads a switch's picture only when its state changes, since Refresh runs very often. The last
// state is kept in the button's mpgDown property. That property is invalid before the first call,
// so the first call loads a picture even for down = false, and a second call with false returns at
// once.
void TMpg::Picture(TPictureButton* button, bool down) {
    const QVariant was = button->property("mpgDown");
    if (was.isValid() && was.toBool() == down) return;
    button->setProperty("mpgDown", down);
    LoadButtonImage(button, StylePicturePath(down ? "Btn_down63x63.bmp" : "Btn63x63.bmp"));
}

// Brings the widgets in line with MpgView. It runs after each handler, each incoming display and
// each timer tick, so it has to stay cheap and must not change the view.
void TMpg::Refresh() {
    const TMpgView& v = MpgView;
    for (size_t a = 0; a < 4; ++a) {
        positions[a]->setText(QString::fromStdString(v.positions[a]));
        SetFontColour(positions[a], CsValue(Glob.ColourSet, v.workColours ? CsField::AxisValText1LocCol
                                                                           : CsField::AxisValText1GlobCol));
        if (v.refPressed[a]) LoadButtonImage(refButtons[a], StylePicturePath("RefBtn_down63x63.bmp"));
    }
    SbtnMpgCoordSet->SetCaption(QString::fromStdString(v.coordCaption));
    MpgSpinSpd->setText(QString::fromStdString(v.spindleSpeed));
    AxisSwitch->setText(QString::fromStdString(v.axis));
    StepSwitch->setText(QString::fromStdString(v.step));
    // Pairing each switch with its flag keeps caption, picture and state together. switchesEnabled
    // locks or frees all four at once.
    const std::array<std::pair<TPictureButton*, bool>, 4> outputs{
        {{SbtnSpin, v.spindleOn}, {SbtnChlaz, v.coolantOn}, {SbtnBlow, v.airblowOn}, {Sbtnlaser, v.laserOn}}};
    for (const auto& [button, on] : outputs) {
        button->SetCaption(QString::fromStdString(on ? MpgTexts.StrBtnOn : MpgTexts.StrBtnOff));
        Picture(button, on);
        button->setEnabled(v.switchesEnabled);
    }
    // The spindle switch is left out because only these three outputs can be hidden. Each heading
    // goes with its button.
    const std::array<TPictureButton*, 3> shown{SbtnChlaz, SbtnBlow, Sbtnlaser};
    for (size_t i = 0; i < 3; ++i) {
        shown[i]->setVisible(v.outputShown[i]);
        outputHeadings[i]->setVisible(v.outputShown[i]);
    }
    // start() on a running QTimer begins the interval again. Without the isActive test, displays
    // arriving more often than every 500 ms would keep putting the tick off and the light would
    // not blink.
    if (v.stopLed && !Timer1->isActive()) Timer1->start();
    if (!v.stopLed) Timer1->stop();
    QPalette p = StopLed->palette();
    p.setColor(QPalette::Window, v.ledBright ? QColor(0xFF, 0, 0) : QColor(0x80, 0, 0));
    StopLed->setPalette(p);
    StopLed->setVisible(v.stopLed);
    // The light has to lie above its sibling widgets to be seen.
    if (v.stopLed) StopLed->raise();
}

// Jog keys go to the panel logic and stop here. Escape is left to QDialog, which turns it into
// reject() and so ends the mode; keys that JogKeyOf maps to 0 also take the base class's path.
void TMpg::keyPressEvent(QKeyEvent* event) {
    const int key = JogKeyOf(event);
    if (key != 0 && key != JogKeyEscape) {
        MpgKeyDown(key, (event->modifiers() & Qt::ShiftModifier) != 0);
        Refresh();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace tolvex
