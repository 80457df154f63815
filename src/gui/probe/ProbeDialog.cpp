/*
 * Drives the probe window with its jog pad, step and cycle buttons, position readout and lamps.
 * Operator input calls functions of the probe code, and Refresh then copies ProbeDialogView and
 * ProbePanelView into the widgets. Between refreshes, callbacks registered with the GUI operator
 * write single texts; those for the positions exist only while the window is open, the others for
 * the dialog's lifetime. A close can be held back: done stores the result while
 * ProbeDialogMayClose says no, and handlers that may have ended a move call CloseIfWaiting last to
 * complete it.
 */
#include "gui/probe/ProbeDialog.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

#include "gui/kit/FormRegistry.h"
#include "gui/kit/QtOperator.h"
#include "base/Log.h"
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
#include "gui/kit/JogPadInput.h"
#include "probe/ProbePanel.h"
#include "probe/ProbeParams.h"

namespace tolvex {
namespace {

// The jog tables and the coordinates in BuildJogPad share one index: two entries per axis, plus
// before minus, so 6 and 7 are +A and -A. The spelling of the names is uneven and is part of the
// object names.
constexpr const char* kJogPanels[8] = {"SBtnProbeXPlus", "SBtnProbeXMinus", "SBtnProbeYPlus", "SBtnProbeYMinus",
                                       "SBtnProbeZPlus", "SBtnProbeZMinus", "SBtnProbeAPlus", "SBtnProbeAminus"};
constexpr const char* kJogPictures[8] = {"ImgXplus", "ImgXminus", "ImgYplus", "ImgYminus",
                                         "ImgZplus", "ImgZMinus", "ImgAplus", "ImgAminus"};
constexpr const char* kJogLabels[8] = {"LabXplus", "LabXminus", "LabYplus", "LabYminus",
                                       "LabZplus", "LabZminus", "LabAplus", "LabAminus"};
constexpr const char* kJogCaptions[8] = {"+X", "-X", "+Y", "-Y", "+Z", "-Z", "+A", "-A"};
constexpr const char* kStepLabels[6] = {"LabStep1", "LabStep2", "LabStep3", "LabStep4", "LabStep5", "labStep6"};
constexpr const char* kStepCaptions[6] = {"krok", "0.01", "0.1", "1", "10", "kont"};
// Matches kStepCaptions by index, so the button "0.1" sets kSteps[2]. Refresh compares with ==, so
// the L suffix matters: where long double is wider than double, 0.01 and 0.01L differ.
constexpr long double kSteps[6] = {0, 0.01L, 0.1L, 1, 10, 9999};

// Reads the colour set anew on each call, so a changed set takes effect at the next Refresh.
int32_t Colour(CsField field) { return CsValue(Glob.ColourSet, field); }

// Any lamp colour other than red or green is drawn gray. The radius of 9 makes a circle of the 18
// pixel frames.
void Led(QFrame* led, LampColour c) {
    const char* fill = c == LampColour::Red ? "red" : c == LampColour::Green ? "lime" : "gray";
    led->setStyleSheet(QString("QFrame { background: %1; border: 1px solid black; border-radius: 9px; }").arg(fill));
}


}  // namespace

TProbeDialog::TProbeDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("ProbeDialog");
    setWindowTitle("Automatická sonda");
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setFixedSize(760, 560);
    BuildPointGrid();
    BuildLamps();
    BuildJogPad();
    BuildPositionDisplay();
    BuildCycleButtons();
    BuildStatusBar();
    BuildStyledPanels();
    BuildTimers();
    // Follows the widget building because the callbacks write to the labels and the grid.
    // ApplyStyle comes last so that it finds the finished set of controls.
    RegisterWithOperator();
    ApplyStyle(this);
}

// The reference point and the points touched on each axis, shown only.
void TProbeDialog::BuildPointGrid() {
    StrGridprobePos = new QTableWidget(5, 10, this);
    StrGridprobePos->setObjectName("StrGridprobePos");
    StrGridprobePos->setGeometry(12, 12, 736, 160);
    StrGridprobePos->horizontalHeader()->hide();
    StrGridprobePos->verticalHeader()->hide();
    StrGridprobePos->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StrGridprobePos->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Disabled, so the operator can neither select nor edit cells; RefreshGrid still writes them.
    StrGridprobePos->setEnabled(false);
    QFont bold = StrGridprobePos->font();
    bold.setBold(true);
    StrGridprobePos->setFont(bold);
    // Ten columns of 72 take 720 of the 736 pixels. With the scroll bars off, wider columns would
    // be cut off.
    for (int c = 0; c < 10; ++c) StrGridprobePos->setColumnWidth(c, 72);
}

// The probe's and the infrared receiver's lamps.
void TProbeDialog::BuildLamps() {
    ShLedProbe = new QFrame(this);
    ShLedProbe->setObjectName("ShLedProbe");
    ShLedProbe->setGeometry(12, 186, 18, 18);
    LabProbeState = PlacedLabel(this, "LabProbeState", "Sonda", 36, 184, 60, 22);
    ShLedIR = new QFrame(this);
    ShLedIR->setObjectName("ShLedIR");
    ShLedIR->setGeometry(110, 186, 18, 18);
    LabIrState = PlacedLabel(this, "LabIrState", "IR ", 134, 184, 40, 22);
}

// The jog buttons round STOP, and the step buttons below them.
void TProbeDialog::BuildJogPad() {
    // Indexed like kJogPanels. STOP sits at (81, 280), so index 0, +X, at x 150 is to its right
    // and index 1, -X, at x 12 to its left; +Y is above at y 214 and -Y below at y 346. Z and A
    // have their own columns at x 230 and 300.
    const int jogX[8] = {150, 12, 81, 81, 230, 230, 300, 300};
    const int jogY[8] = {280, 280, 214, 346, 214, 346, 214, 346};
    for (int d = 0; d < 8; ++d) {
        auto* b = new TPictureButton(kJogPanels[d], kJogCaptions[d], this);
        b->NameParts(kJogPictures[d], kJogLabels[d]);
        b->setGeometry(jogX[d], jogY[d], 63, 63);
        // A press on the text reaches the caption label, not the button, so both need the filter.
        // Jogging depends on press and release, which is why no clicked signal is connected here.
        b->CaptionLabel()->installEventFilter(this);
        b->installEventFilter(this);
        jogButtons[static_cast<size_t>(d)] = b;
    }
    ImgStop = new TPictureButton("SbtnProbeStop", "STOP", this);
    ImgStop->NameParts("ImgStop", "SbtnProbeStopLab");
    ImgStop->setGeometry(81, 280, 63, 63);
    ImgStop->installEventFilter(this);
    ImgStop->CaptionLabel()->installEventFilter(this);
    for (int s = 0; s < 6; ++s) {
        auto* b = new TPictureButton(QString("SBtnProbeStep%1").arg(s + 1), kStepCaptions[s], this);
        b->NameParts(QString("ImgStep%1").arg(s + 1), kStepLabels[s]);
        b->setGeometry(12 + 68 * s, 420, 63, 63);
        // s is captured by value, as the loop variable is gone when the click comes. The Refresh
        // afterwards moves the pressed picture to the chosen step.
        connect(b, &TPictureButton::clicked, this, [this, s] {
            SetProbeStep(kSteps[s]);
            Refresh();
        });
        stepButtons[static_cast<size_t>(s)] = b;
    }
}

// The position of each axis (a click goes there), the switch between
// machine and work coordinates, and the spot that opens the characteristic.
void TProbeDialog::BuildPositionDisplay() {
    PlacedLabel(this, "LabProbePos", "POLOHA", 440, 184, 120, 22);
    for (int a = 0; a < 4; ++a) {
        // "XYZA"[a] picks the axis letter, so a = 0 gives the name LabProbeXChar. Rows are 34
        // pixels apart.
        PlacedLabel(this, (std::string("LabProbe") + "XYZA"[a] + "Char").c_str(), QString("XYZA"[a]), 440, 212 + 34 * a, 20,
              26);
        positions[static_cast<size_t>(a)] = PlacedLabel(this, ControlOf(ForAxis(Display::ProbePositionX, a)), "", 462, 212 + 34 * a, 110, 26);
        // A label has no click signal; eventFilter turns a press on it into ProbeGoTo for this
        // axis.
        positions[static_cast<size_t>(a)]->installEventFilter(this);
        PlacedLabel(this, (std::string("LabProbePos") + "XYZA"[a] + "Unit").c_str(), a == 3 ? "°" : "mm", 576, 212 + 34 * a,
              30, 26);
    }
    SBtnProbeCoordSet = new TPictureButton("SBtnProbeCoordSet", "MCS", this);
    SBtnProbeCoordSet->NameParts("ImgProbeCoordSet", "LabProbeCoordSet");
    SBtnProbeCoordSet->setGeometry(614, 212, 80, 28);
    // Refresh is needed here because the switch affects the caption, the values and their colours
    // together.
    connect(SBtnProbeCoordSet, &TPictureButton::clicked, this, [this] { SwitchProbeCoordDisplay(); Refresh(); });
    Shape1 = new QFrame(this);
    Shape1->setObjectName("Shape1");
    Shape1->setGeometry(700, 184, 14, 14);
    Shape1->installEventFilter(this);
}

// The probe cycle's type buttons and its start.
void TProbeDialog::BuildCycleButtons() {
    ImgProbe = new TPictureButton("SbtnProbe0", {}, this);
    ImgProbe1 = new TPictureButton("SbtnProbe1", {}, this);
    ImgProbe3 = new TPictureButton("SBtnProbe3", {}, this);
    ImgProbe4 = new TPictureButton("SBtnProbe4", {}, this);
    const std::array<TPictureButton*, 4> types{ImgProbe, ImgProbe1, ImgProbe3, ImgProbe4};
    // Maps the button's place to its cycle type, which skips 2: the third button, i = 2, stands
    // for type 3, is placed at x 576 and has the picture name ImgProbe3.
    const int typeOf[4] = {0, 1, 3, 4};
    for (int i = 0; i < 4; ++i) {
        types[static_cast<size_t>(i)]->NameParts(i == 0 ? QString("ImgProbe") : QString("ImgProbe%1").arg(typeOf[i]),
                                                 types[static_cast<size_t>(i)]->objectName() + "Lab");
        types[static_cast<size_t>(i)]->setGeometry(440 + 68 * i, 360, 63, 63);
        // t takes a copy of the type, so the handler does not depend on the local table.
        connect(types[static_cast<size_t>(i)], &TPictureButton::clicked, this, [this, t = typeOf[i]] {
            ProbeTypeButton(t);
            Refresh();
        });
    }
    SbtnProbeStart = new TPictureButton("SbtnProbeStart", "Start", this);
    SbtnProbeStart->NameParts("ImgProbeStart", "LabProbeStart");
    SbtnProbeStart->setGeometry(440, 430, 130, 50);
    connect(SbtnProbeStart, &TPictureButton::clicked, this, [this] {
        ProbeStartCycle();
        Refresh();
        // Last, because it may end the dialog: a close held back while the cycle call was running
        // is completed here.
        CloseIfWaiting();
    });
}

void TProbeDialog::BuildStatusBar() {
    // These three labels are written from two sides: by Refresh from ProbePanelView and by the
    // operator callbacks set in RegisterWithOperator.
    LabStatbarProbeType = PlacedLabel(this, ControlOf(Display::ProbeType), "", 12, 530, 200, 22);
    LabStatBarProbeOrder = PlacedLabel(this, ControlOf(Display::ProbeOrder), "", 220, 530, 100, 22);
    labStatbarProbeState = PlacedLabel(this, ControlOf(Display::ProbeState), "", 460, 530, 288, 22);
    labStatbarProbeState->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

// Behind the values, then behind every group: what only the style paints.
void TProbeDialog::BuildStyledPanels() {
    // One backing per axis row, with the same 34 pixel spacing as the labels. It starts 4 pixels
    // above them, at 208 against 212, so the 26 pixel label sits centred in the height of 34.
    for (int a = 0; a < 4; ++a)
        DisplayBack(this, (std::string("ProbePanelPos") + "XYZA"[a]).c_str(), (std::string("Img") + "XYZA"[a]).c_str(),
                    {436, 208 + 34 * a, 174, 34});
    BackPanel(this, "StatbarprobeType", {10, 528, 204, 26});
    BackPanel(this, "StatbarprobeOrder", {218, 528, 104, 26});
    BackPanel(this, "StatBarProbeState", {458, 528, 292, 26});
    BackPanel(this, "StBarProbeParam", {4, 524, 752, 34});
    BackPanel(this, "ProbeStatepanel", {4, 178, 424, 32});
    BackPanel(this, "ProbePanelKeys", {4, 210, 424, 280});
    BackPanel(this, "ProbePanelPos", {432, 178, 324, 176});
    BackPanel(this, "ProbepanelFunc", {432, 356, 324, 132});
}

// Neither timer is started here. The jog timer is handed to JogPadMouse in eventFilter, and
// showEvent starts the lamp timer if the view asks for it.
void TProbeDialog::BuildTimers() {
    Timer = JogTimer(this, "Timer", [this] { TimerTimer(); });
    ProbeStateTimer = new QTimer(this);
    ProbeStateTimer->setObjectName("ProbeStateTimer");
    ProbeStateTimer->setInterval(150);
    connect(ProbeStateTimer, &QTimer::timeout, this, [this] { ProbeStateTimerTimer(); });
}

void TProbeDialog::RegisterWithOperator() {
    QtOperator& op = GuiOperator();
    op.RegisterAsk(ProbeDialogName, [this](const Question& q) { return Ask(q); });
    op.RegisterShow(Display::ProbeType, [this](const std::string& t) { LabStatbarProbeType->setText(QString::fromStdString(t)); });
    op.RegisterShow(Display::ProbeOrder, [this](const std::string& t) { LabStatBarProbeOrder->setText(QString::fromStdString(t)); });
    op.RegisterShow(Display::ProbeState, [this](const std::string& t) { labStatbarProbeState->setText(QString::fromStdString(t)); });
    // The text passed in is ignored; the grid is redrawn from ProbePanelView, which must therefore
    // be up to date before this display is triggered.
    op.RegisterShow(Display::ProbeGrid, [this](const std::string&) { RefreshGrid(); });
}

// Takes back what RegisterWithOperator set, since those callbacks hold this. A display added there
// must be added to this list too; the position displays are released in done.
TProbeDialog::~TProbeDialog() {
    QtOperator& op = GuiOperator();
    op.RegisterAsk(ProbeDialogName, nullptr);
    for (Display shown : {Display::ProbeType, Display::ProbeOrder, Display::ProbeState, Display::ProbeGrid})
        op.RegisterShow(shown, nullptr);
}

// Blocks until the dialog is really closed, which can be later than the operator's request.
// Results other than MrOk count as MrCancel.
Answer TProbeDialog::Ask(const Question&) { return Answer{exec() == MrOk ? MrOk : MrCancel, {}}; }

void TProbeDialog::showEvent(QShowEvent* event) {
    // The main window's position display writes the readout while the
    // probe moves: the dialog's own refresh comes only between moves.
    for (int a = 0; a < 4; ++a)
        GuiOperator().RegisterShow(ForAxis(Display::ProbePositionX, a), [this, a](const std::string& text) {
            // Also stored in the view, otherwise the next Refresh would put an older position back
            // into the label.
            ProbeDialogView.positions[static_cast<size_t>(a)] = text;
            positions[static_cast<size_t>(a)]->setText(QString::fromStdString(text));
        });
    // Runs before the view is read, so that Refresh and the lampTimer test see the state after
    // opening.
    ProbeDialogOpen();
    Refresh();
    if (ProbeDialogView.lampTimer) ProbeStateTimer->start();
    CentreOnWindow(this, FormByName("TMainForm"));
    QDialog::showEvent(event);
}

// While the probe code forbids closing, the result is only remembered and QDialog::done is not
// called, so exec goes on and the timers and position callbacks stay active. CloseIfWaiting later
// repeats the attempt with that result.
void TProbeDialog::done(int result) {
    if (!ProbeDialogMayClose()) {
        // Still shown: the close comes when the move has ended.
        closeResult_ = result;
        return;
    }
    ProbeDialogClose();
    ProbeStateTimer->stop();
    Timer->stop();
    // Undoes the registration made in showEvent; the next opening sets it again.
    for (int a = 0; a < 4; ++a) GuiOperator().RegisterShow(ForAxis(Display::ProbePositionX, a), nullptr);
    QDialog::done(result);
}

// Goes through done again, so ProbeDialogMayClose is asked once more; if it still refuses, the
// result is just stored again. Callers must not rely on the dialog being open afterwards.
void TProbeDialog::CloseIfWaiting() {
    if (ProbeRun.closeWaiting) done(closeResult_);
}

// Loads a picture only when the pressed state changes, as Refresh runs after nearly every action.
// The last state is kept in the button's probeDown property, which is not valid before the first
// call, so that call does load. File names are not compared: a button must be given the same pair
// each time.
void TProbeDialog::Picture(TPictureButton* button, bool down, const std::string& normal, const std::string& pressed) {
    const QVariant was = button->property("probeDown");
    if (was.isValid() && was.toBool() == down) return;
    button->setProperty("probeDown", down);
    LoadButtonImage(button, StylePicturePath(down ? pressed : normal));
}

void TProbeDialog::RefreshGrid() {
    const TProbePanelView& p = ProbePanelView;
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 10; ++c) {
            const QString text = QString::fromStdString(p.cells[static_cast<size_t>(r)][static_cast<size_t>(c)]);
            QTableWidgetItem* item = StrGridprobePos->item(r, c);
            if (!item) StrGridprobePos->setItem(r, c, item = new QTableWidgetItem);
            item->setText(text);
            // Red applies to rows 1 to 4 and columns 2 to 9 only; the first row and the first two
            // columns keep the default colour. The empty brush also clears red left by an earlier
            // call.
            item->setForeground(p.gridRed && r > 0 && c > 1 ? QBrush(Qt::red) : QBrush());
        }
}

// Copies both views into the widgets and changes nothing in them, so it can be called after any
// action.
void TProbeDialog::Refresh() {
    const TProbeDialogView& v = ProbeDialogView;
    const TProbePanelView& p = ProbePanelView;
    LabStatbarProbeType->setText(QString::fromStdString(p.typeLabel));
    LabStatBarProbeOrder->setText(QString::fromStdString(p.orderLabel));
    labStatbarProbeState->setText(QString::fromStdString(p.stateLabel));
    RefreshGrid();
    const std::array<std::pair<TPictureButton*, int>, 4> types{
        {{ImgProbe, 0}, {ImgProbe1, 1}, {ImgProbe3, 3}, {ImgProbe4, 4}}};
    for (const auto& [button, type] : types) {
        // Type 0 has no number in its file name: it uses ProbeBtn63x63.bmp, while type 3 when
        // pressed uses Probe3Btn_down63x63.bmp.
        const std::string base = type == 0 ? "ProbeBtn" : "Probe" + std::to_string(type) + "Btn";
        Picture(button, v.pressedType == type, base + "63x63.bmp", base + "_down63x63.bmp");
    }
    SbtnProbeStart->setEnabled(v.startEnabled);
    // The comparison is exact, so a step value that is not one of kSteps shows no button as
    // pressed.
    for (size_t s = 0; s < 6; ++s) Picture(stepButtons[s], v.pressedStep == kSteps[s], "Btn63x63.bmp", "Btn_down63x63.bmp");
    SBtnProbeCoordSet->SetCaption(QString::fromStdString(v.coordCaption));
    for (size_t a = 0; a < 4; ++a) {
        positions[a]->setText(QString::fromStdString(v.positions[a]));
        // A missing A axis comes first: its value is drawn inactive whichever coordinates are
        // shown. Otherwise workColours chooses between the two axis colours.
        const CsField colour = a == 3 && !v.axisA ? CsField::TextInactiveCol
                               : v.workColours      ? CsField::AxisValText1LocCol
                                                    : CsField::AxisValText1GlobCol;
        SetFontColour(positions[a], Colour(colour));
    }
    // Indices 6 and 7 are +A and -A in the jog tables.
    for (size_t d = 6; d < 8; ++d) jogButtons[d]->setEnabled(v.axisA);
    LabIrState->setEnabled(v.irEnabled);
    Led(ShLedProbe, v.probeLamp);
    Led(ShLedIR, v.irLamp);
}

void TProbeDialog::TimerTimer() {
    // Stopped before the touch is handled, so one start gives one call, even if ProbeButtonTouch
    // lets further events through.
    Timer->stop();
    ProbeButtonTouch();
    Refresh();
    CloseIfWaiting();
}

// Redraws the two lamps alone; a full Refresh every 150 ms would rewrite the whole window.
void TProbeDialog::ProbeStateTimerTimer() {
    ProbeLampTick();
    Led(ShLedProbe, ProbeDialogView.probeLamp);
    Led(ShLedIR, ProbeDialogView.irLamp);
}

// Keys that JogKeyOf does not know, returned as 0, go to the base class, where Escape asks for a
// close through done.
void TProbeDialog::keyPressEvent(QKeyEvent* event) {
    const int key = JogKeyOf(event);
    if (key == 0) return QDialog::keyPressEvent(event);
    // Repeats of a key that is already held are dropped, so holding it does not start the move
    // again.
    if (event->isAutoRepeat() && ProbeRun.ProbeKeyHeld) return;
    const bool close = ProbeFormKeyDown(key, (event->modifiers() & Qt::ShiftModifier) != 0);
    Refresh();
    // This close may itself be held back by done.
    if (close) done(MrCancel);
    CloseIfWaiting();
}

void TProbeDialog::keyReleaseEvent(QKeyEvent* event) {
    // A held key produces release events marked as auto-repeat. Acting on them would end the key
    // press while the key is still down; only the real release counts.
    if (event->isAutoRepeat()) return;
    ProbeFormKeyUp();
    QDialog::keyReleaseEvent(event);
}

// The jog pad sees each event first, because it needs releases as well as presses. What it leaves
// is of interest only as a mouse press on a position label or on Shape1; those presses are
// consumed, and the rest goes to the base class.
bool TProbeDialog::eventFilter(QObject* watched, QEvent* event) {
    if (JogPadMouse(watched, event, jogButtons, ImgStop, Timer, {ProbeMoveDown, ProbeStopDown, ProbeStopDown})) return true;
    if (event->type() != QEvent::MouseButtonPress) return QDialog::eventFilter(watched, event);
    for (size_t a = 0; a < 4; ++a)
        if (watched == positions[a]) {
            // The index in positions is the axis number, so a press on the third label goes to
            // axis 2, Z.
            ProbeGoTo(static_cast<int>(a));
            Refresh();
            CloseIfWaiting();
            return true;
        }
    if (watched == Shape1) {
        ProbeCharacteristicButton();
        CloseIfWaiting();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

}  // namespace tolvex
