/*
 * Shows the drilling window and hands what the operator does in it to the functions of
 * manual/DrillPanel.h. The controls are built once in the constructor; a press, key, slider move
 * or timer tick calls one of those functions, and Refresh then copies DrillView and the slider
 * values of DrillPanel back into the widgets. The window runs modally from Ask. Showing it takes
 * over display targets whose names other manual panels share, and done gives them back. A close
 * refused during a move leaves its result in closeResult_, and CloseIfWaiting tries it again after
 * handlers that may have moved.
 */
#include "gui/manual/DrillDialog.h"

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
#include "manual/DrillCycles.h"
#include "manual/DrillPanel.h"
#include "gui/kit/JogPadInput.h"

namespace tolvex {
namespace {

// The jog names run plus, then minus, for X, Y, Z and A. jogButtons keeps that order, and Refresh
// relies on it when it takes indices 6 and 7 as the two A keys.
const JogPadNames kPad = {{"SBtnDrillXPlus", "SBtnDrillXMinus", "SBtnDrillYPlus", "SBtnDrillYMinus", "SBtnDrillZPlus",
                          "SBtnDrillZMinus", "SBtnDrillAPlus", "SBtnDrillAminus"},
                         "SbtnDrillStop",
                         {"SbtnDrillStep1", "SbtnDrillStep2", "SbtnDrillStep3", "SbtnDrillStep4", "SbtnDrillStep5",
                          "SbtnDrillStep6"}};
// Step sizes by button index, compared for exact equality with DrillView.pressedStep in Refresh.
// The L suffix matters: where long double is wider than double, 0.1L and 0.1 are different
// numbers, and the button would not show as pressed.
constexpr long double kSteps[6] = {0, 0.01L, 0.1L, 1, 10, 9999};
constexpr const char* kLetterNames[4] = {"LabDrillXChar", "LabDrillYChar", "LabDrillZChar", "LabDrillAChar"};
constexpr const char* kRefPanels[4] = {"SBtnDrillSetRefBodX", "SBtnDrillSetRefBodY", "SBtnDrillSetRefBodZ",
                                       "SBtnDrillSetRefBodA"};
constexpr const char* kStatusCells[4] = {"StatbarDrillType", "StatbarDrillFeed", "StatBarDrillDepth",
                                         "StatBarDrillEndHeight"};
// Qt compares object names case-sensitively, so the mixed SbtnDrill and SBtnDrill spellings are
// part of the names.
constexpr const char* kCyclePanels[4] = {"SbtnDrill1", "SBtnDrill2", "SBtnDrill3", "SbtnDrill4"};
constexpr const char* kStatusNames[4] = {"LabStatbarDrillType", "LabStatbarDrillFeed", "LabStatbarDrillDepth",
                                         "LabStatbarDrillEndHeight"};

}  // namespace

TDrillDialog::TDrillDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("DrillDialog");
    setWindowTitle("Souřadnicové vrtání");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(801, 566);

    BuildKeysAndCycles();
    BuildFeed();
    BuildSpindle();
    BuildPositions();
    BuildBackPanels();

    // The timer is handed to JogPadMouse with the mouse events in eventFilter; TimerTimer stops it
    // again at its tick.
    Timer = JogTimer(this, "Timer", [this] { TimerTimer(); });

    // The handler captures this, so the destructor has to take it out again.
    GuiOperator().RegisterAsk(DrillDialogName, [this](const Question& q) { return Ask(q); });
    ApplyStyle(this);
}

// The jog pad with its steps, the drilling cycles and their start.
void TDrillDialog::BuildKeysAndCycles() {
    // The callback serves the step buttons and gets their index from 0. Presses on the jog keys
    // and the stop button go through eventFilter instead, because a jog key needs its release as
    // well as its press.
    const JogPadWidgets pad = BuildJogPad(this, this, kPad, [this](int s) {
        DrillSelectStep(s);
        Refresh();
    });
    jogButtons = pad.jog;
    ImgStop = pad.stop;
    stepButtons = pad.steps;
    for (size_t s = 0; s < stepButtons.size(); ++s)
        stepButtons[s]->setObjectName(QString("SbtnDrillStep%1").arg(s + 1));
    for (int c = 0; c < 4; ++c) {
        // The core counts cycles from 1 and the buttons from 0: c = 2 is named ImgDrill3, sits at
        // x = 12 + 68 * 2 = 148 and calls ChooseDrillCycle(3).
        auto* b = new TPictureButton(kCyclePanels[c], {}, this);
        b->NameParts(QString("ImgDrill%1").arg(c + 1), QString("LabDrill%1").arg(c + 1));
        b->setGeometry(12 + 68 * c, 330, 63, 63);
        connect(b, &TPictureButton::clicked, this, [this, c] {
            ChooseDrillCycle(c + 1);
            Refresh();
        });
        cycleButtons[static_cast<size_t>(c)] = b;
    }
    ImgDrillStart = new TPictureButton("SbtnDrillStart", "START", this);
    ImgDrillStart->NameParts("ImgDrillStart", "LabDrillStart");
    ImgDrillStart->setGeometry(300, 330, 100, 63);
    connect(ImgDrillStart, &TPictureButton::clicked, this, [this] {
        DrillStart();
        Refresh();
        // The operator may have asked to close while DrillStart was still working; that close was
        // refused then and is made up for here.
        CloseIfWaiting();
    });
}

// The feed's value, slider and entry.
void TDrillDialog::BuildFeed() {
    PlacedLabel(this, "LabDrillFeed", "POSUV", 440, 9, 100, 20);
    PlacedLabel(this, "LabDrillFeedChar", "F", 440, 34, 16, 26);
    LabDrillFeedSpd = PlacedLabel(this, "LabDrillFeedSpd", "", 458, 34, 82, 26);
    LabDrillFeedUnits = PlacedLabel(this, "LabDrillFeedUnits", "mm/s", 544, 34, 60, 26);
    TrbFeedOver = new QSlider(Qt::Horizontal, this);
    TrbFeedOver->setObjectName("TrbFeedOver");
    // The lowest feed is 1, not 0 as for the spindle. QSlider clamps to its range, so a stored
    // value of 0 would stand at 1 here.
    TrbFeedOver->setRange(1, 10000);
    TrbFeedOver->setGeometry(440, 64, 240, 28);
    TrbFeedOver->setFocusPolicy(Qt::NoFocus);  // the arrow keys belong to the key map
    LabDrillFeedSet = new TPictureButton("SbtnFeedSet", "NASTAVIT", this);
    LabDrillFeedSet->NameParts("ImgDrillFeedSet", "LabDrillFeedSet");
    LabDrillFeedSet->setGeometry(690, 40, 100, 48);
    connect(TrbFeedOver, &QSlider::valueChanged, this, [this](int v) {
        // A value the panel already holds is not sent back to it. With feedSlider at 4000, a drag
        // to 4100 calls DrillFeedSliderChange(4100); Refresh then puts the slider on whatever
        // value the panel has kept.
        if (v != DrillPanel.feedSlider) DrillFeedSliderChange(v);
        Refresh();
    });
    connect(LabDrillFeedSet, &TPictureButton::clicked, this, [this] { DrillFeedKeypad(); Refresh(); });
}

// The spindle's speed, slider, entry and switch.
void TDrillDialog::BuildSpindle() {
    PlacedLabel(this, "LabDrillSpindleSpeed", "OTÁČKY", 440, 107, 100, 20);
    LabDrillSpindleLetter = PlacedLabel(this, "LabDrillSpindleChar", "S", 440, 132, 16, 26);
    LabDrillSpindleSpd = PlacedLabel(this, "LabDrillSpindleSpd", "0", 458, 132, 82, 26);
    PlacedLabel(this, "LabDrillSpindleUnits", "RPM", 544, 132, 60, 26);
    TrbSpindleOver = new QSlider(Qt::Horizontal, this);
    TrbSpindleOver->setObjectName("TrbSpindleOver");
    TrbSpindleOver->setRange(0, 10000);
    TrbSpindleOver->setGeometry(440, 162, 240, 28);
    TrbSpindleOver->setFocusPolicy(Qt::NoFocus);
    LabDrillSpindleSet = new TPictureButton("SbtnDrillSpindleSet", "NASTAVIT", this);
    LabDrillSpindleSet->NameParts("ImgDrillSpindleSet", "LabDrillSpindleSet");
    LabDrillSpindleSet->setGeometry(690, 136, 100, 48);
    SbtnSpin = new TPictureButton("SbtnSpin", "OFF", this);
    // The parts take their names from the display ids. The caption id is also the one TakeTargets
    // registers, so a caption sent to that display lands on this button while the window is shown.
    SbtnSpin->NameParts(ControlOf(Display::SpindleSwitchPicture), ControlOf(Display::SpindleSwitchCaption));
    SbtnSpin->setGeometry(690, 190, 63, 63);
    connect(TrbSpindleOver, &QSlider::valueChanged, this, [this](int v) {
        if (v != DrillPanel.spindleSlider) DrillSpindleSliderChange(v);
        Refresh();
    });
    connect(LabDrillSpindleSet, &TPictureButton::clicked, this, [this] { DrillSpindleKeypad(); Refresh(); });
    connect(SbtnSpin, &TPictureButton::clicked, this, [this] { ToggleDrillSpindle(); Refresh(); });
}

// The position of each axis with its reference-point button, and the
// status bar's cells.
void TDrillDialog::BuildPositions() {
    PlacedLabel(this, "LabDrillPos", "POLOHA", 440, 260, 100, 20);
    PlacedLabel(this, "LabDrillRefBodSet", "Ref. Bod", 700, 260, 90, 20);
    // Rows are 46 pixels apart: for Z, a = 2, the letter and value stand at y = 284 + 92 = 376 and
    // the taller reference button at 372.
    for (int a = 0; a < 4; ++a) {
        letters[static_cast<size_t>(a)] = PlacedLabel(this, kLetterNames[a], QString("XYZA"[a]), 440, 284 + 46 * a, 20, 26);
        positions[static_cast<size_t>(a)] = PlacedLabel(this, ControlOf(ForAxis(Display::DrillPositionX, a)), "", 462, 284 + 46 * a, 120, 26);
        // A QLabel has no clicked signal, so the press that starts a go-to is caught in
        // eventFilter.
        positions[static_cast<size_t>(a)]->installEventFilter(this);
        PlacedLabel(this, (std::string("LabDrillPos") + "XYZA"[a] + "Unit").c_str(), a == 3 ? "°" : "mm", 586,
              284 + 46 * a, 30, 26);
        auto* ref = new TPictureButton(kRefPanels[a], {}, this);
        ref->NameParts(ControlOf(ForAxis(Display::RefPictureX, a)), QString(kRefPanels[a]) + "Lab");
        ref->setGeometry(720, 280 + 46 * a, 40, 40);
        connect(ref, &TPictureButton::clicked, this, [this, a] {
            // The clicked signal carries no modifiers, so Shift is read from the application at
            // the moment of the click.
            DrillSetRefBod(a, (QApplication::keyboardModifiers() & Qt::ShiftModifier) != 0);
            Refresh();
        });
        refButtons[static_cast<size_t>(a)] = ref;
    }
    SbtnDrillCoordSet = new TPictureButton("SbtnDrillCoordSet", "MCS", this);
    SbtnDrillCoordSet->NameParts("ImgDrillCoordSet", "LabDrillCoordSet");
    SbtnDrillCoordSet->setGeometry(620, 262, 78, 30);
    connect(SbtnDrillCoordSet, &TPictureButton::clicked, this, [this] { SwitchDrillCoordDisplay(); Refresh(); });
    for (int i = 0; i < 4; ++i)
        statusLabels[static_cast<size_t>(i)] = PlacedLabel(this, kStatusNames[i], "----", 12 + 196 * i, 530, 190, 26);
}

void TDrillDialog::BuildBackPanels() {
    // Behind the values, then behind every group: what only the style paints.
    DisplayBack(this, "DrillFeedValBck", "ImgF", {436, 30, 170, 34});
    DisplayBack(this, "DrillValSpindleBck", "ImgS", {436, 128, 170, 34});
    for (int a = 0; a < 4; ++a) {
        // The Z panel is spelt with a small p: a = 2 gives DrillPanelposZ, while a = 0 gives
        // DrillPanelPosX.
        const std::string panel = std::string(a == 2 ? "DrillPanelpos" : "DrillPanelPos") + "XYZA"[a];
        // The back reaches from x = 436 to 620, so it frames the row from the letter at 440 to the
        // end of the unit at 586 + 30 = 616.
        DisplayBack(this, panel.c_str(), (std::string("Img") + "XYZA"[a]).c_str(), {436, 280 + 46 * a, 184, 34});
    }
    for (int i = 0; i < 4; ++i) BackPanel(this, kStatusCells[i], {10 + 196 * i, 528, 194, 30});
    BackPanel(this, "StBarDrillParam", {4, 524, 793, 38});
    BackPanel(this, "DrillPanelKeys", {4, 4, 424, 308});
    BackPanel(this, "DrillPanelFunc", {4, 318, 424, 86});
    BackPanel(this, "DrillpanelFeed", {432, 4, 366, 96});
    BackPanel(this, "DrillPanelSpindle", {432, 104, 366, 152});
    BackPanel(this, "Drillpanelpos", {432, 258, 366, 262});
}

// The registered handlers point into this object, so they are dropped before it goes, also when it
// is destroyed without passing through done.
TDrillDialog::~TDrillDialog() {
    TakeTargets(false);
    GuiOperator().RegisterAsk(DrillDialogName, nullptr);
}

// exec returns when QDialog::done has run, which a refused close does not reach. A result other
// than MrOk is reported as MrCancel, closeResult_'s initial 0 included unless it equals MrOk.
Answer TDrillDialog::Ask(const Question&) { return Answer{exec() == MrOk ? MrOk : MrCancel, {}}; }

// The set-reference pictures and the spindle caption are named alike on
// every manual panel: the one shown takes them.
void TDrillDialog::TakeTargets(bool take) {
    QtOperator& op = GuiOperator();
    for (int a = 0; a < 4; ++a)
        op.RegisterShow(ForAxis(Display::RefPictureX, a), take ? QtOperator::ShowHandler([this, a](const std::string& file) {
            DrillView.refPressed[static_cast<size_t>(a)] = true;
            LoadButtonImage(refButtons[static_cast<size_t>(a)], file);
        })
                                           : QtOperator::ShowHandler());
    // The main window's position display writes the panel's values.
    for (int a = 0; a < 4; ++a)
        op.RegisterShow(ForAxis(Display::DrillPositionX, a), take ? QtOperator::ShowHandler([this, a](const std::string& text) {
            // The text goes into the view as well as the label. Refresh rewrites the labels from
            // the view, and without this line it would bring back an older position.
            DrillView.positions[static_cast<size_t>(a)] = text;
            positions[static_cast<size_t>(a)]->setText(QString::fromStdString(text));
        })
                                           : QtOperator::ShowHandler());
    op.RegisterShow(Display::SpindleSwitchCaption, take ? QtOperator::ShowHandler([this](const std::string& caption) {
        SbtnSpin->SetCaption(QString::fromStdString(caption));
        Picture(SbtnSpin, caption == "ON", "Btn63x63.bmp", "Btn_down63x63.bmp");
        // repaint draws at once, where update would wait for the event loop, so the new state is
        // visible even if the caller goes on working.
        SbtnSpin->repaint();
    })
                                    : QtOperator::ShowHandler());
}

void TDrillDialog::showEvent(QShowEvent* event) {
    // The targets are taken before DrillPanelOpen so that anything it displays while opening
    // already reaches this window. Refresh has to follow it, since it reads the view that opening
    // prepares.
    TakeTargets(true);
    DrillPanelOpen();
    // The show handler may have left another picture on these buttons last time; each opening
    // starts them from the normal one.
    for (TPictureButton* ref : refButtons) LoadButtonImage(ref, StylePicturePath("RefBtn63x63.bmp"));
    Refresh();
    CentreOnWindow(this, FormByName("TMainForm"));
    QDialog::showEvent(event);
}

// Closing by the title bar, accept and reject also arrive here, since QDialog routes them through
// the virtual done. Returning without the base call keeps exec running and the window on screen.
void TDrillDialog::done(int result) {
    if (!DrillPanelMayClose()) {
        // Still shown: the close comes when the move has ended.
        closeResult_ = result;
        return;
    }
    // The timer stops first so that a pending tick cannot reach a panel already closed. The
    // targets are given up after DrillPanelClose, so what it displays still has a receiver.
    Timer->stop();
    DrillPanelClose();
    TakeTargets(false);
    QDialog::done(result);
}

// done asks DrillPanelMayClose again, so calling this too early does no more than store the same
// result once more.
void TDrillDialog::CloseIfWaiting() {
    if (DrillPanel.closeWaiting) done(closeResult_);
}

// The last state is kept in a property on the button, and the file is loaded when it changes.
// Refresh passes eleven buttons through here, also during a slider drag. On the first call the
// property is invalid, so the picture is loaded whatever the state. The file names are not
// remembered: a button has to keep the same pair.
void TDrillDialog::Picture(TPictureButton* button, bool down, const QString& normal, const QString& pressed) {
    const QVariant was = button->property("drillDown");
    if (was.isValid() && was.toBool() == down) return;
    button->setProperty("drillDown", down);
    LoadButtonImage(button, StylePicturePath((down ? pressed : normal).toStdString()));
}

void TDrillDialog::Refresh() {
    const TDrillView& v = DrillView;
    for (size_t s = 0; s < 6; ++s) {
        Picture(stepButtons[s], v.pressedStep == kSteps[s], "Btn63x63.bmp", "Btn_down63x63.bmp");
        stepButtons[s]->setEnabled(v.controlsEnabled);
    }
    for (size_t c = 0; c < 4; ++c) {
        const QString n = QString::number(c + 1);
        // pressedCycle counts from 1, so 0 leaves the four buttons up. For c = 1 the pictures are
        // Drill2Btn63x63.bmp and Drill2Btn_down63x63.bmp.
        Picture(cycleButtons[c], v.pressedCycle == static_cast<int>(c) + 1, "Drill" + n + "Btn63x63.bmp",
                "Drill" + n + "Btn_down63x63.bmp");
        cycleButtons[c]->setEnabled(v.controlsEnabled);
    }
    // The six X, Y and Z keys follow controlsEnabled alone; keys 6 and 7 also need the A axis.
    for (size_t d = 0; d < 8; ++d) jogButtons[d]->setEnabled(v.controlsEnabled && (d < 6 || v.axisA));
    ImgDrillStart->setEnabled(v.startEnabled);
    SbtnSpin->SetCaption(QString::fromStdString(v.spinCaption));
    // The caption text doubles as the state: the button is drawn pressed for exactly "ON".
    Picture(SbtnSpin, v.spinCaption == "ON", "Btn63x63.bmp", "Btn_down63x63.bmp");
    for (QWidget* w : std::initializer_list<QWidget*>{SbtnSpin, LabDrillSpindleSet, LabDrillSpindleSpd, TrbSpindleOver})
        w->setEnabled(v.spindleEnabled);
    LabDrillFeedSpd->setText(QString::fromStdString(v.feedText));
    LabDrillFeedUnits->setText(QString::fromStdString(v.feedUnit));
    LabDrillSpindleSpd->setText(QString::fromStdString(v.spindleText));
    SetFontColour(LabDrillSpindleLetter, v.spindleLetterActive ? 0x00FF00 : 0x0000FF);
    {
        // Without the blockers setValue would raise valueChanged and call Refresh from within
        // itself. It could also change the panel: a feedSlider of 0 is clamped to 1, differs from
        // the stored 0 and would be sent back as a new feed.
        const QSignalBlocker feed(TrbFeedOver), spindle(TrbSpindleOver);
        TrbFeedOver->setValue(DrillPanel.feedSlider);
        TrbSpindleOver->setValue(DrillPanel.spindleSlider);
    }
    SbtnDrillCoordSet->SetCaption(QString::fromStdString(v.coordCaption));
    for (size_t a = 0; a < 4; ++a) {
        positions[a]->setText(QString::fromStdString(v.positions[a]));
        // A missing A axis wins over the coordinate colours, so its row looks inactive in both
        // coordinate displays.
        const CsField colour = a == 3 && !v.axisA ? CsField::TextInactiveCol
                               : v.workColours      ? CsField::AxisValText1LocCol
                                                    : CsField::AxisValText1GlobCol;
        SetFontColour(positions[a], CsValue(Glob.ColourSet, colour));
        // Colour values are BGR: lime after a keyboard go-to, red after a run.
        const int32_t letter = v.letterColour[a] == 1   ? 0x00FF00
                               : v.letterColour[a] == 2 ? 0x0000FF
                                                        : CsValue(Glob.ColourSet, colour);
        // With letterColour 0 the letter takes the colour of its value. For a missing A axis the
        // inactive colour overrides 1 and 2 as well.
        SetFontColour(letters[a], a == 3 && !v.axisA ? CsValue(Glob.ColourSet, CsField::TextInactiveCol) : letter);
        refButtons[a]->setEnabled(a < 3 || v.axisA);
    }
    for (size_t i = 0; i < 4; ++i) statusLabels[i]->setText(QString::fromStdString(v.statusLine[i]));
}

void TDrillDialog::TimerTimer() {
    // Stopped before the work, so the timer cannot tick again while DrillButtonTimer runs, even if
    // events are handled meanwhile.
    Timer->stop();
    DrillButtonTimer();
    Refresh();
    CloseIfWaiting();
}

void TDrillDialog::keyPressEvent(QKeyEvent* event) {
    const int key = JogKeyOf(event);
    // A key that JogKeyOf does not map is dropped here and not passed to QDialog, so the base
    // class's own Enter and Escape handling does not run.
    if (key == 0) return;
    const bool close = DrillKeyDown(key, (event->modifiers() & Qt::ShiftModifier) != 0);
    Refresh();
    // done may refuse while a move is on; the close then waits with MrCancel as its result.
    if (close) done(MrCancel);
    CloseIfWaiting();
}

void TDrillDialog::keyReleaseEvent(QKeyEvent* event) {
    // While a key is held, the system can send repeated releases. Without this check DrillKeyUp
    // would be told of a release although the key is still down.
    if (event->isAutoRepeat()) return;
    DrillKeyUp();
}

bool TDrillDialog::eventFilter(QObject* watched, QEvent* event) {
    // The jog pad is asked first, with the functions for key down, key up and stop. True means the
    // event is used up and the button does not see it.
    if (JogPadMouse(watched, event, jogButtons, ImgStop, Timer, {DrillButtonDown, DrillButtonUp, DrillStopDown})) return true;
    if (event->type() != QEvent::MouseButtonPress) return QDialog::eventFilter(watched, event);
    for (size_t a = 0; a < 4; ++a)
        if (watched == positions[a]) {
            // The index is the axis, 0 for X to 3 for A, and the press counts with whichever mouse
            // button it was made. Returning true keeps the event from the label.
            DrillGoTo(static_cast<int>(a));
            Refresh();
            CloseIfWaiting();
            return true;
        }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tolvex
