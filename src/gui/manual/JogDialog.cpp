/*
 * Shows the manual jog window and connects it to manual/JogPanel.h: a press, key, slider move or
 * timer tick calls a Jog function, and Refresh then redraws the widgets from JogView, JogPanel and
 * the state of the outputs. During a move, position texts arrive directly through handlers
 * registered while the window is shown. Ask runs the window modally. done can refuse to close
 * during a move; it then keeps the result, and CloseIfWaiting repeats the attempt after handlers
 * that may have moved. The display handlers are taken before the panel opens and dropped after it
 * closes.
 */
#include "gui/manual/JogDialog.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include "gui/kit/FormRegistry.h"
#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "config/StylePaths.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "gui/kit/FormPlace.h"
#include "gui/kit/StyledParts.h"
#include "lang/ColourSet.h"
#include "gui/kit/ButtonImage.h"
#include "gui/kit/FormStyle.h"
#include "gui/kit/StyleAppliers.h"
#include "manual/JogPanel.h"
#include "gui/kit/JogPadInput.h"

namespace tolvex {
namespace {

// Plus comes before minus for X, Y, Z and A in turn. Refresh counts on it: entries 6 and 7 are the
// keys that depend on the A axis.
const JogPadNames kPad = {{"SBtnJogXPlus", "SBtnJogXMinus", "SBtnJogYPlus", "SBtnJogYMinus", "SBtnJogZPlus",
                          "SBtnJogZMinus", "SBtnJogAPlus", "SBtnJogAminus"},
                         "SbtnJogStop",
                         {"SbtnjogStep1", "SbtnJogStep2", "SbtnjogStep3", "SbtnjogStep4", "SbtnjogStep5", "SbtnjogStep6"}};
// Looked up by exact comparison with JogView.pressedStep, so the values need the L suffix: a
// double 0.1 need not equal 0.1L.
constexpr long double kSteps[6] = {0, 0.01L, 0.1L, 1, 10, 9999};
constexpr const char* kRefPanels[4] = {"SBtnJogSetRefBodX", "SBtnJogSetRefBodY", "SBtnJogSetRefBodZ",
                                       "SBtnJogSetRefBodA"};

}  // namespace

TJogDialog::TJogDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("JogDialog");
    setWindowTitle("JOG");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(802, 478);

    const JogPadWidgets pad = BuildJogPad(this, this, kPad, [this](int s) {
        JogSelectStep(s);
        Refresh();
    });
    // The buttons are kept for eventFilter, which hands them to JogPadMouse, and for Refresh,
    // which sets their state by index.
    jogButtons = pad.jog;
    ImgStop = pad.stop;
    stepButtons = pad.steps;

    BuildOutputs();
    BuildFeed();
    BuildSpindle();
    BuildPositions();
    BuildBackPanels();

    // Created here but not started; JogPadMouse gets it along with the mouse events.
    Timer = JogTimer(this, "Timer", [this] { TimerTimer(); });

    GuiOperator().RegisterAsk(JogDialogName, [this](const Question& q) { return Ask(q); });
    // Comes after the parts and their names have been set up, so that the style finds them in
    // place.
    ApplyStyle(this);
}

// The coolant, air-blow, laser and probe switches.
void TJogDialog::BuildOutputs() {
    // Coolant, air blow, laser: the same order as outputShown in JogView and as the list in
    // Refresh that hides a heading together with its switch.
    outputHeadings = {PlacedLabel(this, "LabJogCool", "CHLAZENÍ", 12, 320, 78, 20),
                      PlacedLabel(this, "LabJogBlow", "OFUK", 90, 320, 70, 20),
                      PlacedLabel(this, "LabJogLaser", "LASER", 168, 320, 70, 20)};
    SbtnChlaz = OutputSwitch(this, "SbtnChlaz", "ImgChlaz", "LabChlaz", 12, 342);
    SbtnBlow = OutputSwitch(this, "SbtnBlow", "ImgBlow", "LabBlow", 90, 342);
    SbtnLaser = OutputSwitch(this, "SbtnLaser", "ImgLaser", "Lablaser", 168, 342);
    PlacedLabel(this, "labjogprobe", "SONDA", 246, 320, 70, 20);
    // The probe button is not made by OutputSwitch: it has no on or off caption and uses pictures
    // of its own, so Refresh treats it apart from the other outputs.
    SbtnProbe = new TPictureButton("SbtnProbe", {}, this);
    SbtnProbe->NameParts("ImgProbe", "SbtnProbeLab");
    SbtnProbe->setGeometry(246, 342, 63, 63);
    connect(SbtnChlaz, &TPictureButton::clicked, this, [this] { JogToggleCoolant(); Refresh(); });
    connect(SbtnBlow, &TPictureButton::clicked, this, [this] { JogToggleAirblow(); Refresh(); });
    connect(SbtnLaser, &TPictureButton::clicked, this, [this] { JogToggleLaser(); Refresh(); });
    connect(SbtnProbe, &TPictureButton::clicked, this, [this] { JogProbeSwitch(); Refresh(); });
}

// The feed's value, slider and entry.
void TJogDialog::BuildFeed() {
    PlacedLabel(this, "LabJogFeed", "POSUV", 440, 9, 100, 20);
    PlacedLabel(this, "LabJogFeedChar", "F", 440, 34, 16, 26);
    LabJogFeedSpd = PlacedLabel(this, "LabJogFeedSpd", "", 458, 34, 82, 26);
    LabJogFeedUnits = PlacedLabel(this, "LabJogFeedUnits", "mm/s", 544, 34, 60, 26);
    TrbFeedOver = new QSlider(Qt::Horizontal, this);
    TrbFeedOver->setObjectName("TrbFeedOver");
    // The feed range starts at 1 while the spindle's starts at 0; values outside are clamped by
    // QSlider.
    TrbFeedOver->setRange(1, 10000);
    TrbFeedOver->setToolTip("Shift+Kurzor doprava / Shift+Kurzor doleva");
    TrbFeedOver->setGeometry(440, 64, 240, 28);
    TrbFeedOver->setFocusPolicy(Qt::NoFocus);  // the arrow keys belong to the key map
    LabJogFeedSet = new TPictureButton("SbtnFeedSet", "NASTAVIT", this);
    LabJogFeedSet->NameParts("ImgJogFeedSet", "LabJogFeedSet");
    LabJogFeedSet->setGeometry(690, 40, 100, 48);
    connect(TrbFeedOver, &QSlider::valueChanged, this, [this](int v) {
        // Sends on what differs from the panel's own value. If the panel settles on another feed
        // than the one dragged to, the Refresh below moves the slider there.
        if (v != JogPanel.feedSlider) JogFeedSliderChange(v);
        Refresh();
    });
    connect(LabJogFeedSet, &TPictureButton::clicked, this, [this] { JogFeedKeypad(); Refresh(); });
}

// The spindle's speed, slider, entry and switch.
void TJogDialog::BuildSpindle() {
    PlacedLabel(this, "LabJogSpindleSpeed", "OTÁČKY", 440, 107, 100, 20);
    LabJogSpindleLetter = PlacedLabel(this, "LabJogSpindleChar", "S", 440, 132, 16, 26);
    LabJogSpindleSpd = PlacedLabel(this, "LabJogSpindleSpd", "0", 458, 132, 82, 26);
    PlacedLabel(this, "LabJogSpindleUnits", "RPM", 544, 132, 60, 26);
    TrbSpindleOver = new QSlider(Qt::Horizontal, this);
    TrbSpindleOver->setObjectName("TrbSpindleOver");
    TrbSpindleOver->setRange(0, 10000);
    TrbSpindleOver->setToolTip("Shift+Kurzor nahoru / Shift+Kurzor dolu");
    TrbSpindleOver->setGeometry(440, 162, 240, 28);
    // A slider with focus would take the arrow keys itself. Without it, the Shift and arrow
    // combinations named in the hint go to keyPressEvent.
    TrbSpindleOver->setFocusPolicy(Qt::NoFocus);
    LabJogSpindleSet = new TPictureButton("SbtnjogSpindleSet", "NASTAVIT", this);
    LabJogSpindleSet->NameParts("ImgjogSpindleSet", "LabJogSpindleSet");
    LabJogSpindleSet->setGeometry(690, 136, 100, 48);
    // Placed like the outputs and drawn with them in Refresh, but not among those that can be
    // hidden.
    SbtnSpin = OutputSwitch(this, "SbtnSpin", "ImgSpin", "LabSpin", 690, 190);
    connect(TrbSpindleOver, &QSlider::valueChanged, this, [this](int v) {
        if (v != JogPanel.spindleSlider) JogSpindleSliderChange(v);
        Refresh();
    });
    connect(LabJogSpindleSet, &TPictureButton::clicked, this, [this] { JogSpindleKeypad(); Refresh(); });
    connect(SbtnSpin, &TPictureButton::clicked, this, [this] { ToggleJogSpindle(); Refresh(); });
}

// The position of each axis with its reference-point button.
void TJogDialog::BuildPositions() {
    PlacedLabel(this, "LabJogPos", "POLOHA", 440, 260, 100, 20);
    PlacedLabel(this, "LabJogRefBodSet", "Ref. Bod", 700, 260, 90, 20);
    // One row per axis at a pitch of 46 pixels: the A row, a = 3, has its value at y = 284 + 138 =
    // 422. The letters are not kept, since their colour does not follow the state here.
    for (int a = 0; a < 4; ++a) {
        PlacedLabel(this, (std::string("LabJog") + "XYZA"[a] + "Char").c_str(), QString("XYZA"[a]), 440, 284 + 46 * a, 20, 26);
        positions[static_cast<size_t>(a)] = PlacedLabel(this, ControlOf(ForAxis(Display::JogPositionX, a)), "", 462, 284 + 46 * a, 120, 26);
        // The label has no click of its own; eventFilter turns a press on it into a go-to.
        positions[static_cast<size_t>(a)]->installEventFilter(this);
        PlacedLabel(this, (std::string("LabJogPos") + "XYZA"[a] + "Unit").c_str(), a == 3 ? "°" : "mm", 586, 284 + 46 * a,
              30, 26);
        auto* ref = new TPictureButton(kRefPanels[a], {}, this);
        ref->NameParts(ControlOf(ForAxis(Display::RefPictureX, a)), QString(kRefPanels[a]) + "Lab");
        ref->setGeometry(720, 280 + 46 * a, 40, 40);
        connect(ref, &TPictureButton::clicked, this, [this, a] {
            // Shift is sampled at the click because the signal does not pass it on.
            JogSetRefBod(a, (QApplication::keyboardModifiers() & Qt::ShiftModifier) != 0);
            Refresh();
        });
        refButtons[static_cast<size_t>(a)] = ref;
    }
    SbtnJogCoordSet = new TPictureButton("SbtnJogCoordSet", "MCS", this);
    SbtnJogCoordSet->NameParts("ImgJogCoordSet", "LabJogCoordSet");
    SbtnJogCoordSet->setGeometry(620, 262, 78, 30);
    connect(SbtnJogCoordSet, &TPictureButton::clicked, this, [this] { SwitchJogCoordDisplay(); Refresh(); });
}

void TJogDialog::BuildBackPanels() {
    // Behind the values, then behind every group: what only the style paints.
    DisplayBack(this, "JogFeedValBck", "ImgF", {436, 30, 170, 34});
    DisplayBack(this, "JogValSpindleBck", "ImgS", {436, 128, 170, 34});
    for (int a = 0; a < 4; ++a) {
        // The spelling changes with the axis: JogPanelPosX and JogPanelPosY, but JogPanelposZ and
        // JogpanelposA. Object names are case-sensitive, so these have to stay distinct.
        const std::string panel = std::string(a == 2 ? "JogPanelpos" : a == 3 ? "Jogpanelpos" : "JogPanelPos") + "XYZA"[a];
        DisplayBack(this, panel.c_str(), (std::string("Img") + "XYZA"[a]).c_str(), {436, 280 + 46 * a, 184, 34});
    }
    BackPanel(this, "JogPanelKeys", {4, 4, 424, 308});
    BackPanel(this, "Jogpanelout", {4, 314, 424, 100});
    BackPanel(this, "JogpanelFeed", {432, 4, 366, 96});
    BackPanel(this, "jogPanelSpindle", {432, 104, 366, 152});
    BackPanel(this, "Jogpanelpos", {432, 258, 366, 214});
}

TJogDialog::~TJogDialog() {
    QtOperator& op = GuiOperator();
    op.RegisterAsk(JogDialogName, nullptr);
}

// A result other than MrOk counts as MrCancel for the caller.
Answer TJogDialog::Ask(const Question&) { return Answer{exec() == MrOk ? MrOk : MrCancel, {}}; }

void TJogDialog::showEvent(QShowEvent* event) {
    // The set-reference pictures are named alike on every manual panel: the
    // one shown takes them.
    QtOperator& op = GuiOperator();
    for (int a = 0; a < 4; ++a)
        op.RegisterShow(ForAxis(Display::RefPictureX, a), [this, a](const std::string& file) {
            LoadButtonImage(refButtons[static_cast<size_t>(a)], file);
        });
    // The main window's position display writes the readout while the axes
    // move: the panel's own refresh comes only between moves.
    for (int a = 0; a < 4; ++a)
        op.RegisterShow(ForAxis(Display::JogPositionX, a), [this, a](const std::string& text) {
            // Kept in the view too, as Refresh copies the view over the labels and would otherwise
            // undo the latest reading.
            JogView.positions[static_cast<size_t>(a)] = text;
            positions[static_cast<size_t>(a)]->setText(QString::fromStdString(text));
        });
    // Runs with the handlers above in place, so a position displayed during opening is not lost,
    // and before Refresh, which reads the state it sets up.
    JogPanelOpen();
    // The units are the language file's, read after the dialog was made.
    if (auto* l = findChild<QLabel*>("LabJogSpindleUnits"))
        l->setText(QString::fromStdString(JogTexts.StrJogSpindleUnits1));
    // The A axis is left out, as its unit is the degree sign set when the row was built. findChild
    // gives null for a name it does not find, and that label is then skipped.
    for (const char* axis : {"X", "Y", "Z"})
        if (auto* l = findChild<QLabel*>(QString("LabJogPos") + axis + "Unit"))
            l->setText(QString::fromStdString(JogTexts.StrJogDistUnits1));
    // Puts back the normal picture, since the handler above may have changed it during an earlier
    // showing.
    for (TPictureButton* ref : refButtons) LoadButtonImage(ref, StylePicturePath("RefBtn63x63.bmp"));
    Refresh();
    CentreOnWindow(this, FormByName("TMainForm"));
    QDialog::showEvent(event);
}

void TJogDialog::done(int result) {
    if (!JogPanelMayClose()) {
        // Still shown: the close box's event is ignored, the close comes
        // when the move has ended.
        closeResult_ = result;
        return;
    }
    // A tick after JogPanelClose would call JogButtonTimer on a closed panel, so the timer goes
    // first.
    Timer->stop();
    JogPanelClose();
    for (int a = 0; a < 4; ++a) {
        // From here on a hidden window is no longer written to, and the next manual panel can take
        // the picture targets for itself.
        GuiOperator().RegisterShow(ForAxis(Display::RefPictureX, a), nullptr);
        GuiOperator().RegisterShow(ForAxis(Display::JogPositionX, a), nullptr);
    }
    QDialog::done(result);
}

// closeWaiting belongs to the panel. done checks JogPanelMayClose once more, so a move still
// running postpones the close again.
void TJogDialog::CloseIfWaiting() {
    if (JogPanel.closeWaiting) done(closeResult_);
}

// Skips loading when the button already shows the wanted state, remembered in its jogDown
// property. An unset property is invalid, which makes the first call load the file. Loading a
// picture past this method would leave the property out of step.
void TJogDialog::Picture(TPictureButton* button, bool down, const char* normal, const char* pressed) {
    const QVariant was = button->property("jogDown");
    if (was.isValid() && was.toBool() == down) return;
    button->setProperty("jogDown", down);
    LoadButtonImage(button, StylePicturePath(down ? pressed : normal));
}

void TJogDialog::Refresh() {
    const TJogView& v = JogView;
    // The button whose size equals pressedStep is drawn pressed: a value of 10 marks index 4, and
    // a value missing from the table marks none.
    for (size_t s = 0; s < 6; ++s)
        Picture(stepButtons[s], v.pressedStep == kSteps[s], "Btn63x63.bmp", "Btn_down63x63.bmp");
    // The state of the outputs is asked for at each Refresh and not taken from the view, so a
    // switch changed elsewhere is shown correctly the next time Refresh runs.
    const std::array<std::pair<TPictureButton*, bool>, 4> outputs{
        {{SbtnChlaz, JogCoolantOn()}, {SbtnBlow, JogAirblowOn()}, {SbtnLaser, JogLaserOn()}, {SbtnSpin, JogSpindleOn()}}};
    for (const auto& [button, on] : outputs) {
        button->SetCaption(QString::fromStdString(on ? JogTexts.StrJogBtnOn : JogTexts.StrJogBtnOff));
        Picture(button, on, "Btn63x63.bmp", "Btn_down63x63.bmp");
    }
    // The spindle switch is missing here: it stays visible and is disabled through spindleEnabled
    // instead.
    const std::array<TPictureButton*, 3> shown{SbtnChlaz, SbtnBlow, SbtnLaser};
    for (size_t i = 0; i < 3; ++i) {
        shown[i]->setVisible(v.outputShown[i]);
        outputHeadings[i]->setVisible(v.outputShown[i]);
    }
    // Probe mode counts only while the probe is enabled. If the mode is set but the probe is not
    // enabled, the button is drawn up and the feed controls stay usable.
    const bool probe = JogPanel.JogProbeMode && v.probeEnabled;
    SbtnProbe->setEnabled(v.probeEnabled);
    Picture(SbtnProbe, probe, "ProbeBtn63x63.bmp", "ProbeBtn_down63x63.bmp");
    for (QWidget* w : std::initializer_list<QWidget*>{TrbFeedOver, LabJogFeedSet, LabJogFeedSpd, LabJogFeedUnits})
        w->setEnabled(!probe);
    // With the probe active the four buttons are locked. Without it X, Y and Z are free, and index
    // 3 depends on the A axis.
    for (size_t a = 0; a < 4; ++a) refButtons[a]->setEnabled(!probe && (a < 3 || v.axisA));
    for (QWidget* w : std::initializer_list<QWidget*>{SbtnSpin, LabJogSpindleSet, LabJogSpindleSpd, TrbSpindleOver})
        w->setEnabled(v.spindleEnabled);
    LabJogFeedSpd->setText(QString::fromStdString(v.feedText));
    LabJogFeedUnits->setText(QString::fromStdString(v.feedUnit));
    LabJogSpindleSpd->setText(QString::fromStdString(v.spindleText));
    LabJogSpindleLetter->setEnabled(v.spindleLetterActive);
    {
        // The blockers last to the end of this block. They keep setValue from raising
        // valueChanged, which would run Refresh again and could send a clamped value back:
        // feedSlider 0 would return as 1.
        const QSignalBlocker feed(TrbFeedOver), spindle(TrbSpindleOver);
        TrbFeedOver->setValue(JogPanel.feedSlider);
        TrbSpindleOver->setValue(JogPanel.spindleSlider);
    }
    SbtnJogCoordSet->SetCaption(QString::fromStdString(v.coordCaption));
    for (size_t a = 0; a < 4; ++a) {
        positions[a]->setText(QString::fromStdString(v.positions[a]));
        // The missing A axis is tested first, so it stays in the inactive colour whichever
        // coordinates are displayed.
        const CsField colour = a == 3 && !v.axisA ? CsField::TextInactiveCol
                               : v.workColours      ? CsField::AxisValText1LocCol
                                                    : CsField::AxisValText1GlobCol;
        SetFontColour(positions[a], CsValue(Glob.ColourSet, colour));
    }
    // Just the two A keys are switched here; Refresh leaves the other six as they are.
    for (size_t d = 6; d < 8; ++d) jogButtons[d]->setEnabled(v.axisA);
}

void TJogDialog::TimerTimer() {
    // Makes the timer fire once per start: JogButtonTimer may take a while, and a second tick must
    // not come in during it.
    Timer->stop();
    JogButtonTimer();
    Refresh();
    CloseIfWaiting();
}

void TJogDialog::keyPressEvent(QKeyEvent* event) {
    const int key = JogKeyOf(event);
    // Unmapped keys end here without reaching QDialog, so Enter and Escape do not trigger its
    // built-in actions.
    if (key == 0) return;
    const Qt::KeyboardModifiers m = event->modifiers();
    const bool close = JogKeyDown(key, (m & Qt::ShiftModifier) != 0, (m & Qt::ControlModifier) != 0);
    Refresh();
    // During a move done keeps the window open and stores MrCancel for the close that follows.
    if (close) done(MrCancel);
    CloseIfWaiting();
}

void TJogDialog::keyReleaseEvent(QKeyEvent* event) {
    // Auto-repeat produces releases while the key is still held; passing them on would report the
    // end of the key press too early.
    if (event->isAutoRepeat()) return;
    JogKeyUp();
}

bool TJogDialog::eventFilter(QObject* watched, QEvent* event) {
    // Comes before the test for a mouse press because the jog keys also need their release, which
    // that test would send straight to the base class.
    if (JogPadMouse(watched, event, jogButtons, ImgStop, Timer, {JogButtonDown, JogButtonUp, JogStopDown})) return true;
    if (event->type() != QEvent::MouseButtonPress) return QDialog::eventFilter(watched, event);
    for (size_t a = 0; a < 4; ++a)
        if (watched == positions[a]) {
            // The array index is the axis number that JogGoTo expects, from 0 for X to 3 for A.
            // The go-to may have moved the axes, hence the check for a waiting close below.
            JogGoTo(static_cast<int>(a));
            Refresh();
            CloseIfWaiting();
            return true;
        }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tolvex
