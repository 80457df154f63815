/*
 * Builds the run panel at fixed positions and links it to the machine core in both directions.
 * Clicks go straight to the core's run-control functions, while values come back as strings
 * through handlers registered by name with GuiOperator: "1" for on, a decimal number for a bar,
 * "lo..hi" for its range. The constructor makes the widgets before it connects and registers them,
 * because both steps use the finished pointers. STOP stands apart: the panel's own mousePressEvent
 * acts on it. The destructor withdraws each handler that Show recorded.
 */
#include "gui/mainwindow/PanelMill.h"

#include <QMouseEvent>
#include <cstdlib>

#include "gui/kit/QtOperator.h"
#include "machine/monitors/FeedMonitor.h"
#include "mainwindow/cycle/MachiningCycle.h"
#include "gui/mainwindow/GcodeStripView.h"
#include "gui/mainwindow/userpanel/UsrPanelButtons.h"
#include "mainwindow/window/MainFormKeys.h"

namespace tolvex {
namespace {

// The full-width controls are 234 wide and start at 8, which leaves 8 free on the right as well (8
// + 234 + 8 = 250).
constexpr int kWidth = 250;

}  // namespace

TPanelMill::TPanelMill(QWidget* parent) : QFrame(parent) {
    setObjectName("PanelMill");
    setFixedWidth(kWidth);

    // First, so that it lies beneath the controls it frames; a press on it
    // goes to the panel (the STOP shape lets its presses through to it).
    GrBoxOnLine = new QGroupBox(this);
    GrBoxOnLine->setObjectName("GrBoxOnLine");
    GrBoxOnLine->setFlat(true);
    GrBoxOnLine->setAttribute(Qt::WA_TransparentForMouseEvents);
    GrBoxOnLine->setGeometry(0, 0, kWidth, StripTop);
    BuildRunButtons();
    BuildOverrideButtons();
    BuildRunDisplays();
    ConnectButtons();
    RegisterDisplays();
    hide();
}

// Start, one step, end and the STOP shape.
void TPanelMill::BuildRunButtons() {
    SbtnStartStop = new TPictureButton("SbtnStartStop", QString::fromUtf8("Start/pokračovat"), this);
    SbtnStartStop->NameParts("ImgStartStop", "LabStartStop");
    SbtnStartStop->setGeometry(8, 8, 110, 46);
    Sbtn1krok = new TPictureButton("Sbtn1krok", "1 krok", this);
    Sbtn1krok->NameParts("Img1krok", "Lab1krok");
    Sbtn1krok->setGeometry(126, 8, 55, 46);
    SBtnKonec = new TPictureButton("SBtnKonec", "Konec", this);
    SBtnKonec->setToolTip(QString::fromUtf8("Klávesa E"));
    SBtnKonec->setGeometry(187, 8, 55, 46);
    ShpStop = new QFrame(this);
    ShpStop->setObjectName("ShpStop");
    ShpStop->setGeometry(8, 62, 234, 46);
    ShpStop->setStyleSheet("#ShpStop { background: red; border: 2px solid maroon; }");
    LabStopBtn = new QLabel("STOP", ShpStop);
    LabStopBtn->setObjectName("LabStopBtn");
    LabStopBtn->setAlignment(Qt::AlignCenter);
    LabStopBtn->setGeometry(0, 0, 234, 46);
    LabStopBtn->setStyleSheet("color: white; font-weight: bold; font-size: 20px;");
    // The whole shape stops, its label included.
    LabStopBtn->setAttribute(Qt::WA_TransparentForMouseEvents);
    ShpStop->setAttribute(Qt::WA_TransparentForMouseEvents);
}

// The feed's and the spindle's override buttons.
void TPanelMill::BuildOverrideButtons() {
    // Each entry refers to the member pointer itself, so the loop fills the panel's fields. The
    // picture and caption names are built from the part: "PosuvPlus" gives ImgPosuvPlus and
    // LabPosuvPlus.
    const struct {
        TPictureButton*& button;
        const char* panel;
        const char* part;
        const char* caption;
        int x;
    } overrides[] = {{SBtnPosuvPlus, "SBtnPosuvPlus", "PosuvPlus", "F+", 8},
                     {SBtnPosuvMinus, "SBtnPosuvMinus", "PosuvMinus", "F-", 60},
                     {SbtnOtackyPlus, "SbtnOtackyPlus", "OtackyPlus", "S+", 136},
                     {SbtnOtackyMinus, "SbtnOtackyMinus", "OtackyMinus", "S-", 188}};
    for (const auto& o : overrides) {
        o.button = new TPictureButton(o.panel, o.caption, this);
        o.button->NameParts(QString("Img") + o.part, QString("Lab") + o.part);
        o.button->setGeometry(o.x, 116, 46, 46);
    }
}

// The feed and the spindle with their overrides, the tool, the notes and
// the G-code strip with the run's user panel.
void TPanelMill::BuildRunDisplays() {
    // Each column: its caption; the value and its unit; the override and
    // "%"; the override's bar. The job's feed goes into the feed's value
    // as it changes (it shows "?" until the first move). Each column stands
    // on a panel of its own, made first so that it lies below them.
    PanelFeed = new QFrame(this);
    PanelFeed->setObjectName("PanelFeed");
    // The frame ends at 164 + 104 = 268, where the tool label begins, and at 4 + 122 = 126, the
    // right edge of the unit label (70 + 56). A wider or lower column needs a larger frame.
    PanelFeed->setGeometry(4, 164, 122, 104);
    PanelSpindle = new QFrame(this);
    PanelSpindle->setObjectName("PanelSpindle");
    PanelSpindle->setGeometry(132, 164, 114, 104);
    LabRunFeed = AddLabel("LabRunFeed", 8, 168, 110);
    LabRunFeed->setText("Posuv");
    LbRunPosuv = AddLabel("LbRunPosuv", 8, 186, 60);
    LbRunFeedUnit = AddLabel("LbRunFeedUnit", 70, 186, 56);
    LbRunPosuvProc = AddLabel("LbRunPosuvProc", 8, 204, 60);
    LabRunFeedPct = AddLabel("LabRunFeedPct", 70, 204, 20);
    LabRunFeedPct->setText("%");
    LabRunSpindle = AddLabel("LabRunSpindle", 136, 168, 106);
    LabRunSpindle->setText(QString::fromUtf8("Otáčky"));
    LbRunOtacky = AddLabel("LbRunOtacky", 136, 186, 50);
    LbRunSpindleUnits = AddLabel("LbRunSpindleUnits", 188, 186, 56);
    LbRunSpindleUnits->setText("(ot/min)");
    LbRunOtackyProc = AddLabel("LbRunOtackyProc", 136, 204, 50);
    LabRunSpindlePct = AddLabel("LabRunSpindlePct", 188, 204, 20);
    LabRunSpindlePct->setText("%");
    PrgbarRunFOver = new QProgressBar(this);
    PrgbarRunFOver->setObjectName("PrgbarRunFOver");
    PrgbarRunFOver->setGeometry(8, 224, 110, 14);
    PrgBarRunSover = new QProgressBar(this);
    PrgBarRunSover->setObjectName("PrgBarRunSover");
    PrgBarRunSover->setGeometry(136, 224, 106, 14);
    for (QProgressBar* bar : {PrgbarRunFOver, PrgBarRunSover}) {
        // Until the core sends another range, 100 % stands in the middle of the bar.
        bar->setRange(0, 200);
        bar->setValue(100);
        bar->setTextVisible(false);
    }
    // The measured feed under the feed's column, the speed the spindle turns
    // at under the spindle's.
    LbRunAktPosuv = AddLabel("LbRunAktPosuv", 8, 248, 114);
    // Stays hidden until the core sends "1" to the MeasuredFeedShown target.
    LbRunAktPosuv->hide();
    LbRunAktOtacky = AddLabel("LbRunAktOtacky", 136, 248, 106);
    LbRunAktOtacky->setText("0");
    LbTool = AddLabel("LbTool", 8, 268, 234);
    MemoPozn = new QPlainTextEdit(this);
    MemoPozn->setObjectName("MemoPozn");
    MemoPozn->setReadOnly(true);
    MemoPozn->setGeometry(8, 288, 234, 120);
    ImgGcode = new TGcodeStripView(this);
    ImgGcode->setGeometry(8, StripTop, 234, 0);
    // The user panel reports its height here, and everything below it moves. The callback reads
    // GrBoxTolvUsrPanelRun, which is assigned only when the constructor returns, so the box must
    // not call it while it is being built; ImgGcode and GrBoxOnLine have to exist by then too.
    GrBoxTolvUsrPanelRun = new TUsrRunPanelBox(this, 234, [this](int height) {
        GrBoxTolvUsrPanelRun->move(8, StripTop);
        // A user panel 60 high puts the strip at 416 + 60 + 4 = 480; with height 0 the gap goes
        // too and the strip stands at 416. The on-line box then reaches down to the strip's top.
        ImgGcode->move(8, height > 0 ? StripTop + height + 4 : StripTop);
        GrBoxOnLine->resize(kWidth, ImgGcode->y());
        // The new height goes into the shared geometry before PlaceGcodeStrip runs, so that the
        // strip is not placed by the old one.
        MainWindowGeometry.onLineBoxHeight = GrBoxOnLine->height();
        PlaceGcodeStrip();
    });
}

// These buttons act on clicked. STOP is not among them, because it must act on the press.
void TPanelMill::ConnectButtons() {
    connect(SbtnStartStop, &TPictureButton::clicked, this, [] { SBtnStartStopClick(); });
    connect(Sbtn1krok, &TPictureButton::clicked, this, [] { SBtn1KrokClick(); });
    connect(SBtnKonec, &TPictureButton::clicked, this, [] { SBtnKonecClick(); });
    connect(SBtnPosuvPlus, &TPictureButton::clicked, this, [] { SBtnPosuvPlusClick(); });
    connect(SBtnPosuvMinus, &TPictureButton::clicked, this, [] { SBtnPosuvMinusClick(); });
    connect(SbtnOtackyPlus, &TPictureButton::clicked, this, [] { SBtnOtackyPlusClick(); });
    connect(SbtnOtackyMinus, &TPictureButton::clicked, this, [] { SBtnOtackyMinusClick(); });
}

// The labels, bars and buttons the core writes by name.
void TPanelMill::RegisterDisplays() {
    auto text = [](QLabel* l) { return [l](const std::string& t) { l->setText(QString::fromStdString(t)); }; };
    // The object name doubles as the target the core writes to, so renaming one of these labels
    // cuts it off from its values.
    for (QLabel* l :
         {LbRunPosuv, LbRunPosuvProc, LbRunOtacky, LbRunOtackyProc, LbRunFeedUnit, LbRunAktPosuv, LbRunAktOtacky, LbTool})
        Show(l->objectName().toStdString(), text(l));
    // The text goes into a style sheet as it comes, so it has to be a colour Qt can read there; it
    // replaces the label's whole sheet.
    Show(ControlOf(Display::MeasuredFeedColour), [this](const std::string& c) {
        LbRunAktPosuv->setStyleSheet("color: " + QString::fromStdString(c) + ";");
    });
    Show(ControlOf(Display::MeasuredFeedShown), [this](const std::string& on) { LbRunAktPosuv->setVisible(on == "1"); });
    // An analog override has its knob: its buttons give way to its bar.
    auto visible = [](QWidget* w) { return [w](const std::string& on) { w->setVisible(on == "1"); }; };
    Show("SBtnPosuvMinus", visible(SBtnPosuvMinus));
    Show("SBtnPosuvPlus", visible(SBtnPosuvPlus));
    Show("SbtnOtackyMinus", visible(SbtnOtackyMinus));
    Show("SbtnOtackyPlus", visible(SbtnOtackyPlus));
    // Each bar listens to three targets: its own name shows or hides it, the name with "Range"
    // sets its ends, and the override bar target sets its value.
    Show("PrgbarRunFOver", visible(PrgbarRunFOver));
    Show("PrgBarRunSover", visible(PrgBarRunSover));
    Show("PrgbarRunFOverRange", [this](const std::string& r) { ShowBarRange(PrgbarRunFOver, r); });
    Show("PrgBarRunSoverRange", [this](const std::string& r) { ShowBarRange(PrgBarRunSover, r); });
    // Text that is not a number reads as 0. QProgressBar ignores a value outside its range, so 250
    // on a 0 to 200 bar changes nothing.
    Show("RunFeedOverrideBar", [this](const std::string& v) { PrgbarRunFOver->setValue(std::atoi(v.c_str())); });
    Show("RunSpindleOverrideBar", [this](const std::string& v) { PrgBarRunSover->setValue(std::atoi(v.c_str())); });
    Show(ControlOf(Display::Notes), [this](const std::string& t) { MemoPozn->setPlainText(QString::fromStdString(t)); });
    Show(ControlOf(Display::StartStopCaption), [this](const std::string& t) { SbtnStartStop->SetCaption(QString::fromStdString(t)); });
    Show(ControlOf(Display::RunButtonsVisible), [this](const std::string& on) {
        for (QWidget* w : {static_cast<QWidget*>(SbtnStartStop), static_cast<QWidget*>(Sbtn1krok),
                           static_cast<QWidget*>(SBtnKonec)})
            w->setVisible(on == "1");
    });
    // The start button is left out: this message does not change whether it can be pressed.
    Show(ControlOf(Display::RunButtonsEnabled), [this](const std::string& on) {
        Sbtn1krok->setEnabled(on == "1");
        SBtnKonec->setEnabled(on == "1");
    });
}

// The handlers hold pointers to this panel and its children. They are withdrawn here, before the
// base class deletes the children, so the core cannot write to a dead label.
TPanelMill::~TPanelMill() {
    for (const std::string& t : targets_) GuiOperator().RegisterShow(t, nullptr);
}

// Registers and records in one step. A handler registered past this method would not be withdrawn
// by the destructor.
void TPanelMill::Show(const std::string& target, std::function<void(const std::string&)> handler) {
    GuiOperator().RegisterShow(target, std::move(handler));
    targets_.push_back(target);
}

QLabel* TPanelMill::AddLabel(const char* name, int x, int y, int w) {
    auto* label = new QLabel(this);
    label->setObjectName(name);
    // Labels are 16 high, so the columns' rows at 168, 186 and 204 keep 2 pixels between them.
    label->setGeometry(x, y, w, 16);
    return label;
}

void TPanelMill::mousePressEvent(QMouseEvent* event) {
    // A press on the STOP shape halts at once, before the release.
    if (ShpStop->geometry().contains(event->position().toPoint())) {
        // The event's position and the shape's geometry are both in the panel's coordinates. The
        // mouse button is not checked, so a right press stops as well.
        ShpStopMouseDown();
        return;
    }
    QFrame::mousePressEvent(event);
}

// TPanelSet uses this for its idle bars too. For "50..150" the dots are found at 2, the first
// number ends exactly there and the second fills the rest, giving 50 to 150.
void ShowBarRange(QProgressBar* bar, const std::string& text) {
    const size_t dots = text.find("..");
    if (dots == std::string::npos || dots == 0) return;
    char* end = nullptr;
    const long lo = std::strtol(text.c_str(), &end, 10);
    // The lower number must fill all the text before the dots, so "50%..150" is refused.
    if (end != text.c_str() + dots) return;
    const char* hiText = text.c_str() + dots + 2;
    const long hi = std::strtol(hiText, &end, 10);
    // Refuses a missing upper number ("50.."), anything after it ("50..150%") and reversed ends;
    // equal ends pass.
    if (end == hiText || *end != '\0' || lo > hi) return;
    // QProgressBar resets itself if its current value lies outside the new range, and then shows
    // no progress until a fitting value arrives.
    bar->setRange(static_cast<int>(lo), static_cast<int>(hi));
}

}  // namespace tolvex
