/*
 * Sets up the main window, answers named requests that arrive through GuiOperator(), and decides
 * which view fills its centre. Construction prepares title, geometry, view actions and timers, and
 * registers a handler for each target; the destructor takes these handlers out again. The first
 * show event ends the start-up and makes a view if no InitViewTarget request has done so yet.
 * view_ is the current central widget: the GL view when Glob.UseGL is set, else the 2D one, which
 * also takes over when the GL view reports Closed.
 */
#include "ui/main/forms/MainForm.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QScreen>

#include "base/AppState.h"
#include "dialogs/SmallDialogs.h"
#include "app/forms/QtOperator.h"
#include "app/forms/SplashScreen.h"
#include "config/Glob.h"
#include "config/SettingDisplays.h"
#include "job/program/NcProgram.h"
#include "job/view/ViewMenuChecks.h"
#include "ui/main/MainFormInit.h"
#include "ui/main/MinMaxView.h"
#include "ui/main/HardwareButtons.h"
#include "ui/main/MainWindowSteps.h"
#include "ui/main/Shutdown.h"
#include "ui/main/StartupSequence.h"
#include "ui/main/View2D.h"
#include "ui/main/ViewCommands.h"
#include "ui/main/forms/JobGlView.h"
#include "ui/main/forms/View2DWidget.h"

namespace tolvex {

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName("MainForm");
    FormCreate();
}

void TMainForm::FormCreate() {
    MainFormCreateState();
    setWindowTitle(QString::fromStdString(MainCaption()));
    QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the geometry is worked out for a height of 768.
    const MainGeometry g = InitialMainGeometry(screen ? screen->geometry().height() : 768);
    setGeometry(g.left, g.top, g.width, g.height);
    CreateViewMenu();
    // Refreshes other windows ask for; the labels join with the window's panels.
    GuiOperator().RegisterShow(RefBodViewTarget, [](const std::string&) { RefBodView(); });
    // Text "1" passes true as the first argument, any other text false. The second argument is
    // true as soon as there is either an NC line or a loaded drawing.
    GuiOperator().RegisterShow(MinMaxViewTarget, [](const std::string& text) {
        MinMaxView(text == "1", NcLineList.Count() > 0 || Glob.DrawingLoaded, 0);
    });
    CreateTimers();
}

// The steps of the start-up and the shut-down that this window takes; the
// others are logged by the operator until the window has them.
const char* const TMainForm::kSteps[] = {TimerWarningTarget, IntTimerTarget, MainCloseTarget, MainCaptionTarget,
                                         SplashHideTarget, InitViewTarget};

void TMainForm::CreateTimers() {
    TimerWarning.setObjectName("TimerWarning");
    TimerWarning.setSingleShot(true);
    connect(&TimerWarning, &QTimer::timeout, this, [] { TimerWarningTimer(); });
    IntTimer.setObjectName("IntTimer");
    IntTimer.setInterval(40);
    connect(&IntTimer, &QTimer::timeout, this, &TMainForm::IntTimerTimer);
    QtOperator& op = GuiOperator();
    // The text is a plain number of milliseconds: "0" stops the timer, "1500" fires it once after
    // 1.5 s. A new number while it runs starts the wait afresh. std::stoi throws on text that does
    // not begin with a number, so senders must pass digits.
    op.RegisterShow(TimerWarningTarget, [this](const std::string& ms) {
        if (ms == "0")
            TimerWarning.stop();
        else
            TimerWarning.start(std::stoi(ms));
    });
    op.RegisterShow(IntTimerTarget, [this](const std::string& on) {
        if (on == "1")
            IntTimer.start();
        else
            IntTimer.stop();
    });
    // The configuration's button-poll interval, from the file or the settings dialog.
    op.RegisterShow(IntTimerIntervalTarget, [this](const std::string& ms) {
        // atoi gives 0 for text without a leading number, so "", "0" and "-5" all leave the
        // present interval as it is.
        if (const int v = std::atoi(ms.c_str()); v > 0) IntTimer.setInterval(v);
    });
    // close() passes through closeEvent, so MainFormClose can still refuse the request.
    op.RegisterShow(MainCloseTarget, [this](const std::string&) { close(); });
    op.RegisterShow(MainCaptionTarget, [this](const std::string& text) { setWindowTitle(QString::fromStdString(text)); });
    op.RegisterShow(SplashHideTarget, [](const std::string&) { TSplashScreen::Release(); });
    op.RegisterShow(InitViewTarget, [this](const std::string&) { InitView(); });
}

// The buttons are polled only while nothing else runs.
void TMainForm::IntTimerTimer() {
    if (UiMode == UiIdle) PollHardwareButtons();
}

// MainFormClose has the last word: when it returns false the event is ignored and the window stays
// open.
void TMainForm::closeEvent(QCloseEvent* event) {
    if (MainFormClose())
        event->accept();
    else
        event->ignore();
}

TMainForm::~TMainForm() {
    GuiOperator().RegisterShow(RefBodViewTarget, nullptr);
    GuiOperator().RegisterShow(MinMaxViewTarget, nullptr);
    // These handlers capture this and must not outlive the window. A target newly registered in
    // CreateTimers has to be added to kSteps or cleared by its own line, as IntTimerIntervalTarget
    // is.
    for (const char* step : kSteps) GuiOperator().RegisterShow(step, nullptr);
    GuiOperator().RegisterShow(IntTimerIntervalTarget, nullptr);
}

void TMainForm::CreateViewMenu() {
    struct Item {
        QAction& action;
        const char* name;
        void (*run)();
        // Points to the flag behind a checkable item; null marks a plain command without a check
        // mark.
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
        addAction(&item.action);
        QAction* action = &item.action;
        bool* check = item.check;
        void (*run)() = item.run;
        // The captures are copies because items ends with this method. Qt has already flipped the
        // check mark when triggered arrives, so after run() it is set again from the flag: if the
        // command left the flag false, the mark goes off.
        connect(action, &QAction::triggered, this, [this, action, check, run] {
            run();
            if (check) action->setChecked(*check);
            ShowViewChange();
        });
    }
}

// view_ is null until InitView or Use2DView has run. update() only queues a repaint, so ComRedraw
// has returned before the view paints.
void TMainForm::ShowViewChange() {
    ComRedraw();
    if (view_) view_->update();
}

void TMainForm::InitView() {
    if (!Glob.UseGL) {
        Use2DView();
        return;
    }
    auto* gl = new TJobGlView(this);
    connect(gl, &TJobGlView::Closed, this, [this] { Use2DView(); });
    view_ = gl;
    setCentralWidget(gl);
}

// Can run from the GL view's own Closed signal, so that view is removed with deleteLater and not
// deleted while its signal is still being handled. A 2D view already in place is kept.
void TMainForm::Use2DView() {
    if (view_ && qobject_cast<TView2DWidget*>(view_)) return;
    if (view_) view_->deleteLater();
    view_ = new TView2DWidget(this);
    // Detaches the old widget, since setCentralWidget would otherwise dispose of it as well.
    takeCentralWidget();
    setCentralWidget(view_);
}

// Qt hides a window when its flags are set, so the caller has to show it again afterwards. That
// second show does not repeat FirstShow, because shown_ stays true.
void TMainForm::ApplyWindowOptions() {
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, Glob.MainOnTop != 0);
    flags.setFlag(Qt::FramelessWindowHint, Glob.MainFullScreen != 0);
    setWindowFlags(flags);
}

void TMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!shown_) {
        // Set before FirstShow, so a further show event raised while it runs cannot start it
        // twice.
        shown_ = true;
        FirstShow();
    }
}

void TMainForm::FirstShow() {
    MainFormShow();
    // Without the GL view the start-up made no view: the 2D one takes its place.
    if (!view_) InitView();
    TSplashScreen::Release();
}

}  // namespace tolvex
