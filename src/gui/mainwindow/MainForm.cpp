/*
 * Builds the main window and carries traffic both ways between Qt and the core. The constructor
 * creates menus, docked panels, timers and the state line, and registers callbacks with
 * GuiOperator, through which the core shows things by a Display value and a text; the destructor
 * takes them back. Keys, wheel, resize and close events go the other way, turned into calls of the
 * core's routines. The job view, view_, is made during the first show, as a GL or a 2D widget, and
 * may be replaced by the 2D one later, so code here tests its presence and kind before use.
 */
#include "gui/mainwindow/MainForm.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QWheelEvent>
#include <QDockWidget>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QToolBar>
#include <QGuiApplication>
#include <QScreen>
#include <QPalette>
#include <QStatusBar>
#include <QStyle>
#include <cstdlib>

#include "base/AppState.h"
#include "dialogs/SmallDialogs.h"
#include "gui/kit/QtOperator.h"
#include "gui/kit/SplashScreen.h"
#include "config/Glob.h"
#include "config/SettingDisplays.h"
#include "job/program/NcProgram.h"
#include "job/ViewMenuChecks.h"
#include "gui/kit/FormStyle.h"
#include "stats/StateLine.h"
#include "mainwindow/common/MainFormInit.h"
#include "mainwindow/ServiceMenus.h"
#include "mainwindow/ToolMagMenu.h"
#include "mainwindow/view/MinMaxView.h"
#include "mainwindow/supervision/HardwareButtons.h"
#include "base/Operator.h"
#include "mainwindow/Shutdown.h"
#include "mainwindow/StartupSequence.h"
#include "mainwindow/view/View2D.h"
#include "mainwindow/view/ViewCommands.h"
#include "gui/kit/ButtonImage.h"
#include "gui/mainwindow/JobFileDialog.h"
#include "gui/mainwindow/JobGlView.h"
#include "gui/mainwindow/GcodeStripView.h"
#include "gui/mainwindow/PanelMill.h"
#include "gui/mainwindow/PanelYlp.h"
#include "gui/mainwindow/PanelSet.h"
#include "mainwindow/window/MachineReference.h"
#include "mainwindow/panel/WorkOffsetMenu.h"
#include "mainwindow/cycle/MachiningCycle.h"
#include "mainwindow/panel/InputLeds.h"
#include "mainwindow/panel/MainPanelView.h"
#include "gui/mainwindow/View2DWidget.h"
#include "gui/mainwindow/PositionBar.h"
#include "mainwindow/window/MainFormKeys.h"
#include "mainwindow/window/RefPointCommands.h"
#include "mainwindow/window/MainFormPointer.h"
#include "gui/mainwindow/PlasmaSetDialog.h"
#include "machine/ProgramState.h"
#include "mainwindow/plasma/PlasmaPanel.h"
#include "mainwindow/supervision/IndepZTick.h"
#include "mainwindow/supervision/SupervisionTick.h"
#include "mainwindow/supervision/ToolReleaseTick.h"
#include "gui/kit/FormRegistry.h"
#include "machine/IndepZState.h"
#include "machine/sequences/SequenceScope.h"
#include "machine/toolchange/ToolChangeSteps.h"
#include "job/ViewState.h"

namespace tolvex {

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MainForm");
    // The keys reach the window whenever no control of it takes them.
    setFocusPolicy(Qt::StrongFocus);
    // Creates the child widgets, so they are all there when ApplyStyle gets the window.
    FormCreate();
    ApplyStyle(this);
}

// The order matters: CreateMenusAndPanels fills the menu pointers and creates PanelSet and
// PanelMill, which CreateMillPanel, CreateFileMenu and CreateInterruptBox dereference. PanelYlp is
// made last and is handed PanelMill.
void TMainForm::FormCreate() {
    MainFormCreateState();
    setWindowTitle(QString::fromStdString(MainCaption()));
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the window is laid out for a 1024 by 768 one.
    PlaceOnScreen(screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768));
    CreateViewMenu();
    CreateMenusAndPanels();
    // Refreshes other windows ask for, shown on the settings panel.
    GuiOperator().RegisterShow(Display::RefPointView, [this](const std::string&) { PanelSet->ShowRefBod(); });
    GuiOperator().RegisterShow(Display::ExtentsView, [this](const std::string& text) { PanelSet->ShowMinMax(text == "1"); });
    GuiOperator().RegisterShow(Display::MainPanel, [this](const std::string& part) { ShowPanelPart(part); });
    CreateMillPanel();
    CreateFileMenu();
    CreateServiceMenu();
    CreateTimers();
    CreateStateLine();
    CreateInterruptBox();
    PanelYlp = new TPanelYlp(this, PanelMill);
}

namespace {

// A style colour 0x00BBGGRR; system colours (negative) are not ours to draw.
bool StyleColour(const std::string& text, QColor& colour) {
    // The text is decimal: "65535" is 0x00FFFF, so red and green are 255 and blue is 0, which is
    // yellow. Text with no leading number parses as 0, black.
    const long value = std::strtol(text.c_str(), nullptr, 10);
    // The caller's colour stays untouched, and the false result tells it to keep the palette's
    // own.
    if (value < 0) return false;
    colour = QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
    return true;
}

// The steps of the start-up and the shut-down that this window takes; the
// others are logged by the operator until the window has them.
constexpr Display kSteps[] = {Display::WarningTimer,  Display::PollTimer,     Display::MainClose,
                              Display::MainCaption,   Display::SplashHide,    Display::InitView,
                              Display::CloseView,     Display::ToolReleaseTimer, Display::Menus,
                              Display::InterruptBox,  Display::InterruptText, Display::InterruptWarn,
                              Display::ViewFrameInterval};

}  // namespace

void TMainForm::CreateStateLine() {
    LabMachineState.setObjectName("LabMachineState");
    LabMachineState.setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QFont font("MS Sans Serif");
    font.setBold(true);
    font.setPixelSize(15);
    LabMachineState.setFont(font);
    // A label does not paint its background by default; without this the Window colour set further
    // down would not show.
    LabMachineState.setAutoFillBackground(true);
    // The bar gets a function and not a pointer because view_ is set later and can change. The
    // cast gives null while there is no view or the GL one stands.
    PositionBar = new TPositionBar(statusBar(), &LabMachineState, [this] { return qobject_cast<TView2DWidget*>(view_); });
    QtOperator& op = GuiOperator();
    op.RegisterShow(Display::MachineState,
                    [this](const std::string& text) { LabMachineState.setText(QString::fromStdString(text)); });
    op.RegisterShow(Display::MachineStateColours, [this](const std::string& text) {
        // Each change starts from the style's standard palette, so a colour that is left out falls
        // back to the default and not to the previous state's. The text is "letters;background":
        // "16777215;255" gives white on red, "-1;65535" standard letters on yellow, and a text
        // without a semicolon resets both.
        QPalette palette = LabMachineState.style()->standardPalette();
        const size_t split = text.find(';');
        QColor colour;
        if (split != std::string::npos) {
            if (StyleColour(text.substr(0, split), colour)) palette.setColor(QPalette::WindowText, colour);
            if (StyleColour(text.substr(split + 1), colour)) palette.setColor(QPalette::Window, colour);
        }
        LabMachineState.setPalette(palette);
    });
}

// Sets up the window's timers. IndepZAxisTimer is the one started here; the warning, poll and tool
// release timers wait for the core to start them through the callbacks below.
void TMainForm::CreateTimers() {
    TimerWarning.setObjectName("TimerWarning");
    TimerWarning.setSingleShot(true);
    connect(&TimerWarning, &QTimer::timeout, this, [] { TimerWarningTimer(); });
    IntTimer.setObjectName("IntTimer");
    // The period until Display::PollInterval brings another.
    IntTimer.setInterval(40);
    connect(&IntTimer, &QTimer::timeout, this, &TMainForm::IntTimerTimer);
    ToolReleaseTimer.setObjectName("ToolReleaseTimer");
    ToolReleaseTimer.setInterval(50);
    connect(&ToolReleaseTimer, &QTimer::timeout, this, &TMainForm::ToolReleaseTimerTimer);
    // Height control arms the regulation through IndepZTimers; the timer
    // watches for it and then runs at the regulation's period.
    IndepZAxisTimer.setObjectName("IndepZAxisTimer");
    IndepZAxisTimer.setInterval(5);
    connect(&IndepZAxisTimer, &QTimer::timeout, this, &TMainForm::IndepZAxisTimerTimer);
    IndepZAxisTimer.start();
    QtOperator& op = GuiOperator();
    // The text is "0" to stop or a decimal number of milliseconds: "1500" makes the warning timer
    // fire once after 1.5 s, counted anew if it was running. std::stoi throws on text that does
    // not begin with a number.
    op.RegisterShow(Display::WarningTimer, [this](const std::string& ms) {
        if (ms == "0")
            TimerWarning.stop();
        else
            TimerWarning.start(std::stoi(ms));
    });
    op.RegisterShow(Display::PollTimer, [this](const std::string& on) {
        if (on == "1")
            IntTimer.start();
        else
            IntTimer.stop();
    });
    // The configuration's button-poll interval, from the file or the settings dialog.
    op.RegisterShow(Display::PollInterval, [this](const std::string& ms) {
        // atoi gives 0 for text without a number, and a zero interval would fire on every pass of
        // the event loop, so only positive values are taken. Setting the interval does not start a
        // stopped timer.
        if (const int v = std::atoi(ms.c_str()); v > 0) IntTimer.setInterval(v);
    });
    op.RegisterShow(Display::ToolReleaseTimer, [this](const std::string& on) {
        if (on == "1")
            ToolReleaseTimer.start();
        else
            ToolReleaseTimer.stop();
    });
    // Asked while the window is being shown (the start-up's PLC event ended
    // by the operator), a close would be undone by the show that goes on:
    // it waits until the show is done.
    op.RegisterShow(Display::MainClose, [this](const std::string&) {
        if (inFirstShow_)
            QTimer::singleShot(0, this, [this] { close(); });
        else
            close();
    });
    // Lets the core replace the caption FormCreate set from MainCaption.
    op.RegisterShow(Display::MainCaption, [this](const std::string& text) { setWindowTitle(QString::fromStdString(text)); });
    op.RegisterShow(Display::SplashHide, [](const std::string&) { TSplashScreen::Release(); });
    op.RegisterShow(Display::InitView, [this](const std::string&) { InitView(); });
    // The shut-down's end of the view: no more frames; the widget goes with
    // the window, and the 2D view is not put in its place.
    op.RegisterShow(Display::CloseView, [this](const std::string&) {
        // The cast is null for the 2D view, which has no screen timer; the flag is cleared either
        // way. ShowPanelPart passes this flag to MainMenuChange when it decides about starting the
        // timer again.
        if (auto* gl = qobject_cast<TJobGlView*>(view_)) gl->GLScreenTimer.stop();
        ViewState.GlActive = 0;
    });
    op.RegisterShow(Display::MainSize, [this](const std::string& size) {
        // The text is "width;height". For "1280;800" the first atoi stops at the semicolon and
        // reads 1280, the second starts behind it and reads 800; without a semicolon the size
        // stays.
        const size_t split = size.find(';');
        if (split != std::string::npos) resize(std::atoi(size.c_str()), std::atoi(size.c_str() + split + 1));
    });
    // "magazine;refoffsets;corrections", each 0/1: which service menus the machine has.
    op.RegisterShow(Display::Menus, [this](const std::string& flags) {
        // Flag i stands at character 2 * i, as every flag is one character and a semicolon: in
        // "1;0;1" the offsets 0, 2 and 4 are read. A text that is too short counts the missing
        // flags as 0.
        const auto on = [&flags](size_t i) { return flags.size() > 2 * i && flags[2 * i] == '1'; };
        ToolMagMNU.setVisible(on(0));
        RefoffsetsMNU.setVisible(on(1));
        CorrectionMNU.setVisible(on(2));
    });
    op.RegisterShow(Display::CorrectionMenu, [this](const std::string& on) { CorrectionMNU.setEnabled(on == "1"); });
    // The configuration tells the frame time before the view exists; a view
    // made later reads it from Glob.
    op.RegisterShow(Display::ViewFrameInterval, [this](const std::string& ms) {
        auto* gl = qobject_cast<TJobGlView*>(view_);
        // Without a GL view, or with a value that is not positive, nothing happens here.
        if (const int v = std::atoi(ms.c_str()); gl && v > 0) gl->GLScreenTimer.setInterval(v);
    });
}

// The core is told whether this window has the focus at each tick.
void TMainForm::IntTimerTimer() { tolvex::IntTimerTimer(isActiveWindow()); }

// The qualification is needed: the bare name would find this method itself and recurse without
// end.
void TMainForm::ToolReleaseTimerTimer() { tolvex::ToolReleaseTimerTimer(); }

void TMainForm::IndepZAxisTimerTimer() {
    // With regulation enabled at 20 ms the timer runs at 20; when it is disabled, or its interval
    // is zero or less, the timer goes back to watching every 5 ms.
    const int period = IndepZTimers.regEnabled && IndepZTimers.regIntervalMs > 0 ? IndepZTimers.regIntervalMs : 5;
    // Setting the interval of a running timer restarts it, so it is done only when the period
    // differs.
    if (IndepZAxisTimer.interval() != period) IndepZAxisTimer.setInterval(period);
    tolvex::IndepZAxisTimerTimer();
}

// The cause box shows the lock's cause or an active interrupt input; the
// supervision shows, fills and blinks it.
void TMainForm::CreateInterruptBox() {
    QGroupBox* box = PanelSet->boxes[GrBoxIntrs];
    box->hide();  // until a cause is shown
    ShIntrWarn = new QFrame(box);
    ShIntrWarn->setObjectName("ShIntrWarn");
    ShIntrWarn->setGeometry(8, 8, 14, 14);
    // The lamp is just a frame whose Window palette colour is painted as its background; the
    // InterruptWarn callback changes that colour.
    ShIntrWarn->setAutoFillBackground(true);
    QtOperator& op = GuiOperator();
    op.RegisterShow(Display::InterruptBox, [box](const std::string& on) { box->setVisible(on == "1"); });
    op.RegisterShow(Display::InterruptText,
                    [this](const std::string& text) { PanelSet->LabIntr->setText(QString::fromStdString(text)); });
    op.RegisterShow(Display::InterruptWarn, [this](const std::string& colour) {
        QPalette palette = ShIntrWarn->palette();
        // Any text other than "red" gives the dark red of the unlit lamp.
        palette.setColor(QPalette::Window, colour == "red" ? QColor(255, 0, 0) : QColor(128, 0, 0));
        ShIntrWarn->setPalette(palette);
    });
}

// A dock without title or handles: the panel is a part of the window. Its
// empty title bar gets a layout, so that it asks for no room at all: a
// plain widget's size hint is invalid (-1), which the dock would add to its
// content's height and warn about as a negative size.
QDockWidget* TMainForm::AddPanelDock(QWidget* content, Qt::DockWidgetArea area, const char* name) {
    auto* d = new QDockWidget(this);
    d->setObjectName(name);
    auto* title = new QWidget(d);
    auto* none = new QHBoxLayout(title);
    none->setContentsMargins(0, 0, 0, 0);
    d->setTitleBarWidget(title);
    // The operator can neither close, move nor float the panel; showing and hiding it is left to
    // the code that holds the dock.
    d->setFeatures(QDockWidget::NoDockWidgetFeatures);
    // The dock becomes the content's parent, so the panel is deleted along with it.
    d->setWidget(content);
    addDockWidget(area, d);
    return d;
}

void TMainForm::PlacePlasmaPanel() {
    // The plasma panel is looked up by name at each layout change; while no such form is found the
    // method does nothing, and a later call can still place it.
    auto* panel = qobject_cast<TPlasmaSetDialog*>(FormByName("TPlasmaSetDialog"));
    if (!panel) return;
    // The dock is made once, on the first call that finds the panel, and later calls only show or
    // hide it.
    if (!plasmaDock_) plasmaDock_ = AddPanelDock(panel, Qt::BottomDockWidgetArea, "DockPlasmaSet");
    plasmaDock_->setVisible(Glob.MainPanelPlasmaSet != 0);
    if (!Glob.MainPanelPlasmaSet) return;
    ThcAxisState = -2;
    panel->FormShow();
}

void TMainForm::CreateMenusAndPanels() {
    QMenuBar* bar = menuBar();
    struct Menu {
        // A reference to the window's own pointer member, so that the loop below fills SouborMnu
        // and the others through the table.
        QMenu*& menu;
        const char* name;
        const char* caption;
    };
    const Menu menus[] = {{SouborMnu, "SouborMnu", "Soubor"},
                          {Zobrazen1, "Zobrazen1", "Zobrazení"},
                          {LayerMnu, "LayerMnu", "Hladiny"},
                          {NastrojeMnu, "NastrojeMnu", "Nástroje"},
                          {StrojMnu, "StrojMnu", "Stroj"}};
    for (const Menu& m : menus) {
        m.menu = bar->addMenu(QString::fromUtf8(m.caption));
        m.menu->setObjectName(m.name);
        m.menu->menuAction()->setObjectName(m.name);
    }
    // CreateViewMenu has already named and connected these actions; here they only get their place
    // in the menu.
    for (QAction* action : {&ZoomInMnu, &ZoomPreviewMnu, &ZoomObjectMnu, &ZoomLimitsMnu, &PrejezdyMNU, &GridOnMnu,
                            &DirectionMnu, &SymbolsMNU})
        Zobrazen1->addAction(action);
    ToolMagMNU.setObjectName("ToolMagMNU");
    // Hidden until the first flag of Display::Menus says the machine has it.
    ToolMagMNU.setVisible(false);
    NastrojeMnu->addAction(&ToolMagMNU);
    connect(&ToolMagMNU, &QAction::triggered, this, [] { ToolMagMenuClick(); });

    PanelSet = new TPanelSet(this);
    PanelInputLed = new TPanelInputLed(this);
    PanelMill = new TPanelMill(this);
    panelSetDock_ = AddPanelDock(PanelSet, Qt::RightDockWidgetArea, "DockPanelSet");
    AddPanelDock(PanelInputLed, Qt::LeftDockWidgetArea, "DockPanelInputLed");
    panelMillDock_ = AddPanelDock(PanelMill, Qt::RightDockWidgetArea, "DockPanelMill");
    // The milling panel shares the right side with the settings panel and stays hidden until
    // Display::PanelMill is shown with "1".
    panelMillDock_->hide();

    // The view buttons stand in the view frame, which the styles colour as
    // the panels' boxes; the bar only carries it.
    auto* bar2 = new QToolBar(this);
    bar2->setObjectName("PanelViewButtons");
    bar2->setMovable(false);
    auto* viewBox = new QGroupBox(bar2);
    viewBox->setObjectName("GrBoxView");
    // No title and no margins: the frame must not take height from the job
    // view beneath the bar.
    viewBox->setFlat(true);
    auto* viewRow = new QHBoxLayout(viewBox);
    viewRow->setContentsMargins(0, 0, 0, 0);
    viewRow->setSpacing(2);
    // names, pictures and kinds run in parallel and in the same order as viewButtons, whose size
    // must not exceed their six entries. MainPanelView.viewPictures uses the same index in
    // ShowPanelPart, so a change of order has to be made there too.
    const char* const names[6] = {"SbtnViewTop", "SbtnViewLeft", "SbtnViewFront", "SbtnViewobjects",
                                  "SbtnViewlimits", "SbtnViewToolView"};
    const char* const pictures[6] = {"ImgBtnTop", "imgbtnleft", "ImgBtnFront", "ImgBtnObjects", "ImgbtnLimits",
                                     "ImgBtnToolView"};
    const ViewButton kinds[6] = {ViewButton::Top, ViewButton::Left, ViewButton::Front,
                                 ViewButton::Objects, ViewButton::Limits, ViewButton::ToolView};
    for (size_t i = 0; i < viewButtons.size(); ++i) {
        viewButtons[i] = new TPictureButton(names[i], {}, viewBox);
        viewButtons[i]->NameParts(pictures[i], QString(names[i]) + "Lab");
        viewButtons[i]->setFixedSize(46, 46);
        viewRow->addWidget(viewButtons[i]);
        // Copied for the lambda, which outlives the local table.
        const ViewButton kind = kinds[i];
        connect(viewButtons[i], &TPictureButton::clicked, this, [this, kind] {
            ViewButtonClick(kind);
            ShowViewChange();
        });
    }
    AddZoomPanels(viewBox);
    bar2->addWidget(viewBox);
    addToolBar(Qt::TopToolBarArea, bar2);
}

// The core names the part of the panel that changed, and this sends it to the widget that shows
// it. A part not recognized here goes on to PanelSet.
void TMainForm::ShowPanelPart(const std::string& part) {
    if (part == PanelPartMenus) {
        // Zobrazen1 is not in the list, so the view commands stay usable while the other menus are
        // locked.
        for (QMenu* m : {SouborMnu, NastrojeMnu, StrojMnu, LayerMnu}) m->menuAction()->setEnabled(MainPanelView.menus);
        ShowFileMenuState();
        // MainMenuChange is called only when a GL view stands; its result says whether the screen
        // timer is to be started.
        if (auto* gl = qobject_cast<TJobGlView*>(view_); gl && MainMenuChange(gl->GLScreenTimer.isActive(), ViewState.GlActive))
            gl->GLScreenTimer.start();
    } else if (part == PanelPartLeds) {
        PanelInputLed->ApplyLeds();
    } else if (part == PanelPartViewButtons) {
        // An empty picture name means no change, and the button keeps the picture it has.
        for (size_t i = 0; i < viewButtons.size(); ++i)
            if (!MainPanelView.viewPictures[i].empty()) LoadButtonImage(viewButtons[i], MainPanelView.viewPictures[i]);
    } else {
        // A layout change concerns the LEDs and the plasma dock as well, and then still reaches
        // PanelSet through the Apply below.
        if (part == PanelPartLayout) {
            PanelInputLed->ApplyLayout();
            PlacePlasmaPanel();
        }
        PanelSet->Apply(part);
    }
}

// The machining's own controls: the cycle start of the panel and the menu,
// homing from the menu, the milling panel in place of the settings panel
// while a job runs.
void TMainForm::CreateMillPanel() {
    ObrabMnu.setObjectName("ObrabMnu");
    ReferenceMnu.setObjectName("ReferenceMnu");
    StrojMnu->addAction(&ObrabMnu);
    StrojMnu->addAction(&ReferenceMnu);
    connect(&ObrabMnu, &QAction::triggered, this, [] { ObrabMnuClick(); });
    connect(&ReferenceMnu, &QAction::triggered, this, [] { ReferenceMnuClick(); });
    RefoffsetsMNU.setObjectName("RefoffsetsMNU");
    StrojMnu->addAction(&RefoffsetsMNU);
    connect(&RefoffsetsMNU, &QAction::triggered, this, [] { RefoffsetsMNUClick(); });
    connect(PanelSet->buttons[SbtnChangeGlob], &TPictureButton::clicked, this, [] { SBtnChangeGlobClick(); });
    connect(PanelSet->buttons[SbtnChangeLoc], &TPictureButton::clicked, this, [] { SBtnChangeLocClick(); });
    connect(PanelSet->SBtnLocGlob, &TPictureButton::clicked, this, [] { SBtnLocGlobClick(); });
    // The panel's cycle start and the menu item run the same routine, so both start a job under
    // the same conditions.
    connect(PanelSet->buttons[SbtnCycleStart], &TPictureButton::clicked, this, [] { ObrabMnuClick(); });
    AddHeldZoomIn(PanelSet->buttons[SbtnCycleStart]);
    QtOperator& op = GuiOperator();
    // Dock and panel are switched together: resizeEvent asks the panel itself whether it is
    // visible. Any text but "1" hides it and, by disabling it, keeps input away. The settings
    // panel has its own Display value, so swapping the two takes both calls.
    op.RegisterShow(Display::PanelMill, [this](const std::string& on) {
        panelMillDock_->setVisible(on == "1");
        PanelMill->setVisible(on == "1");
        PanelMill->setEnabled(on == "1");
    });
    op.RegisterShow(Display::PanelSetVisible, [this](const std::string& on) {
        panelSetDock_->setVisible(on == "1");
        PanelSet->setEnabled(on == "1");
    });
    // The run's last override readings stay on the idle labels and bars.
    op.RegisterShow(Display::RunToIdle, [this](const std::string&) {
        PanelSet->LbIdleOtackyProc->setText(PanelMill->LbRunOtackyProc->text());
        PanelSet->LbIdlePosuvProc->setText(PanelMill->LbRunPosuvProc->text());
        PanelSet->PrgbarIdleFOver->setValue(PanelMill->PrgbarRunFOver->value());
        PanelSet->PrgBarIdleSover->setValue(PanelMill->PrgBarRunSover->value());
    });
}

// MainFormClose decides: when it returns false the event is ignored and the window stays open.
void TMainForm::closeEvent(QCloseEvent* event) {
    if (MainFormClose())
        event->accept();
    else
        event->ignore();
}

// The callbacks hold this window or its children, and the operator could still call them after the
// window is gone, so each is replaced by a null one. Every Display value registered in this class
// has to be cleared here, either by its own line or by its entry in kSteps.
TMainForm::~TMainForm() {
    GuiOperator().RegisterShow(Display::RefPointView, nullptr);
    GuiOperator().RegisterShow(Display::ExtentsView, nullptr);
    GuiOperator().RegisterShow(Display::MainPanel, nullptr);
    for (Display shown : {Display::PanelMill, Display::PanelSetVisible, Display::RunToIdle}) GuiOperator().RegisterShow(shown, nullptr);
    GuiOperator().RegisterShow(Display::MachineState, nullptr);
    GuiOperator().RegisterShow(Display::MachineStateColours, nullptr);
    for (Display step : kSteps) GuiOperator().RegisterShow(step, nullptr);
    GuiOperator().RegisterShow(Display::PollInterval, nullptr);
    GuiOperator().RegisterShow(Display::CorrectionMenu, nullptr);
    GuiOperator().RegisterShow(Display::WindowMaximize, nullptr);
    UnregisterJobFileDialogs();
    GuiOperator().RegisterShow(Display::MainSize, nullptr);
}

void TMainForm::CreateViewMenu() {
    struct Item {
        QAction& action;
        const char* name;
        void (*run)();
        // Points at the core's flag for an item that shows a check; null for the zoom commands,
        // which are one-off actions.
        bool* check;
    };
    const Item items[] = {
        {ZoomInMnu, "ZoomInMnu", ComZoomIn, nullptr},
        {ZoomPreviewMnu, "ZoomPreviewMnu", ComZoomPreview, nullptr},
        {ZoomObjectMnu, "ZoomObjectMnu", ComZoomObject, nullptr},
        {ZoomLimitsMnu, "ZoomLimitsMnu", ComZoomLimits, nullptr},
        {PrejezdyMNU, "PrejezdyMNU", PrejezdyMNUClick, &ViewMenuChecks.PrejezdyMNU},
        {GridOnMnu, "GridOnMnu", GridOnMnuClick, &ViewMenuChecks.GridOnMnu},
        {DirectionMnu, "DirectionMnu", DirectionMnuClick, &ViewMenuChecks.DirectionMnu},
        {SymbolsMNU, "SymbolsMNU", SymbolsMNUClick, &ViewMenuChecks.SymbolsMNU},
    };
    for (const Item& item : items) {
        item.action.setObjectName(item.name);
        item.action.setCheckable(item.check != nullptr);
        if (item.check) item.action.setChecked(*item.check);
        // The window holds the action as well as the menu it is added to later.
        addAction(&item.action);
        QAction* action = &item.action;
        bool* check = item.check;
        void (*run)() = item.run;
        connect(action, &QAction::triggered, this, [this, action, check, run] {
            run();
            // Qt has already flipped the check on the click; setting it from the flag after run
            // makes the menu show what the core decided.
            if (check) action->setChecked(*check);
            ShowViewChange();
        });
    }
}

// ComRedraw comes first, then the widget is asked to repaint. update() only schedules the paint,
// so several changes in one event give one frame. Before InitView there is no widget to update.
void TMainForm::ShowViewChange() {
    ComRedraw();
    if (view_) view_->update();
}

// Makes the view the configuration asks for. The GL view can still give up later, and its Closed
// signal then brings the 2D view in its place.
void TMainForm::InitView() {
    if (!Glob.UseGL) {
        Use2DView();
        return;
    }
    auto* gl = new TJobGlView(this);
    // Connected before the widget enters the window, so that a failure while the context is being
    // set up is not missed.
    connect(gl, &TJobGlView::Closed, this, [this] { Use2DView(); });
    view_ = gl;
    setCentralWidget(gl);
    // A GL view added to a window already shown makes Qt create the native
    // window anew, and the window manager takes the new one as a plain
    // window of the screen's size, its title bar above the screen: it is
    // maximized again.
    if (isVisible()) {
        // The state is cleared first so that the timer's showMaximized is a real change for the
        // new native window and not a repeat of a state Qt believes it has.
        setWindowState(windowState() & ~Qt::WindowMaximized);
        TimerWinMax.start();
    }
}

void TMainForm::Use2DView() {
    // A second request, for instance Closed arriving after the switch, keeps the 2D view that is
    // already there.
    if (view_ && qobject_cast<TView2DWidget*>(view_)) return;
    // Deleted later because this can run inside the GL view's own Closed signal, where deleting it
    // at once would destroy the object that is still emitting.
    if (view_) view_->deleteLater();
    view_ = new TView2DWidget(this);
    // Takes the old view out of the window now, while its deletion waits for the event loop. With
    // no central widget it does nothing.
    takeCentralWidget();
    setCentralWidget(view_);
}

void TMainForm::ApplyWindowOptions() {
    // Starts from the present flags so that only the two options change.
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, Glob.MainOnTop != 0);
    flags.setFlag(Qt::FramelessWindowHint, Glob.MainFullScreen != 0);
    // Qt hides a visible window when its flags are set, so the caller has to show it again.
    setWindowFlags(flags);
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        // Set before FirstShow, which can process events or cause another show event; a nested or
        // later show must not run the start-up again.
        shown_ = true;
        MainShown = true;
        FirstShow();
    }
}

void TMainForm::keyPressEvent(QKeyEvent* event) {
    // PanelYlp gets the key first; what it takes goes no further and causes no redraw here.
    if (PanelYlp && PanelYlp->MainFormKey(event)) return;
    KeyShift shift;
    shift.shift = event->modifiers() & Qt::ShiftModifier;
    shift.ctrl = event->modifiers() & Qt::ControlModifier;
    shift.alt = event->modifiers() & Qt::AltModifier;
    const int key = event->key();
    switch (key) {
        case Qt::Key_Shift: case Qt::Key_Control: case Qt::Key_Alt: return;
        case Qt::Key_F10: {
            // F10 is offered together with whether that grid exists and is enabled. If
            // FormShortCut does not take it, the key runs on through the rest of the method.
            const auto* grid = findChild<QWidget*>("YlpStrGridPosition");
            if (FormShortCut(KeyF10, grid && grid->isEnabled())) return;
            break;
        }
        case Qt::Key_Left: FormKeyDown(KeyArrowLeft, shift); break;
        case Qt::Key_Right: FormKeyDown(KeyArrowRight, shift); break;
        case Qt::Key_Up: FormKeyDown(KeyArrowUp, shift); break;
        case Qt::Key_Down: FormKeyDown(KeyArrowDown, shift); break;
        default:
            // Qt's codes for A to Z equal the capital ASCII letters, so the key is passed on as it
            // is and the case is told by shift.
            if (key >= Qt::Key_A && key <= Qt::Key_Z) FormKeyDown(key, shift);
            break;
    }
    const QString text = event->text();
    // Only printable ASCII passes, which makes the cast to char exact; control characters and
    // accented letters are dropped. A letter reaches the core twice: "a" gives FormKeyDown with
    // 0x41 and then FormKeyPress with 'a', while a digit arrives by FormKeyPress alone.
    if (text.size() == 1 && text[0].unicode() >= 0x20 && text[0].unicode() < 0x7F)
        FormKeyPress(static_cast<char>(text[0].unicode()));
    ShowViewChange();
}

void TMainForm::wheelEvent(QWheelEvent* event) {
    // The sign of the vertical delta gives the direction; an ordinary wheel reports 120 for a
    // notch. A turn the core does not use is ignored, so that Qt may offer it to a parent, and the
    // view is repainted without ComRedraw.
    if (FormMouseWheel(event->angleDelta().y())) {
        event->accept();
        ShowViewChange();
    } else {
        event->ignore();
        if (view_) view_->update();
    }
}

void TMainForm::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    // A hidden milling panel will take the height the view has now.
    const int millHeight = PanelMill->isVisible() ? PanelMill->height()
                           : centralWidget()        ? centralWidget()->height()
                                                    : height();
    // The new sizes are stored before FormResize runs, so the core does not work with those of the
    // previous resize.
    MainWindowGeometry = {width(), height(), millHeight, PanelMill->ImgGcode->y()};
    FormResize();
    if (PanelYlp && PanelYlp->isVisible()) PanelYlp->PlaceOnWindow();
}

void TMainForm::PlaceOnScreen(const QRect& room) {
    // room keeps its origin, so a desktop whose usable area does not begin at 0,0 is respected.
    const MainGeometry g = InitialMainGeometry({room.x(), room.y(), room.width(), room.height()});
    setGeometry(g.left, g.top, g.width, g.height);
}

void TMainForm::FirstShow() {
    // A window manager's frame comes on top of the client area: maximizing
    // fits both into the screen.
    TimerWinMax.start();
    // While this is set, a Display::MainClose is put off through a zero timer; it covers
    // MainFormShow alone.
    inFirstShow_ = true;
    MainFormShow();
    inFirstShow_ = false;
    // Without the GL view the start-up made no view: the 2D one takes its place.
    if (!view_) InitView();
    // Releases the splash even when the start-up did not ask for it through Display::SplashHide.
    TSplashScreen::Release();
}

}  // namespace tolvex
