/*
 * Shows the program's logs in a window that stays on top without blocking the main one. The lines,
 * the chosen log and the open state belong to TheLogViewer(); this form passes button presses to
 * it and redraws from its Lines(). Displays registered in the constructor open the form on a log,
 * close it or refill it. Opening goes through ShowOn, which opens the viewer before filling it,
 * and hiding the form closes the viewer again.
 */
#include "gui/app/ErrLogDialog.h"

#include <QButtonGroup>
#include <QColor>
#include <QFontDatabase>
#include <QHideEvent>
#include <QScrollBar>
#include <QTextCursor>

#include "app/LogViewerText.h"
#include "gui/kit/QtOperator.h"
#include "base/AppState.h"
#include "config/Glob.h"
#include "gui/kit/FormPlace.h"
#include "base/Operator.h"

namespace tolvex {
namespace {

constexpr int kShortHeight = 255;

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, int x, int w) {
    auto* b = new QPushButton(QString::fromUtf8(caption), parent);
    b->setObjectName(name);
    b->setGeometry(x, 4, w, 24);
    // A click must not move the keyboard focus to the button.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

// The lowest byte is red and the third is blue: 0xFF8000 gives red 0, green 128, blue 255.
QColor FromWindows(int32_t c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

}  // namespace

TErrLogDialog::TErrLogDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("ErrLogDialog");
    setWindowFlag(Qt::WindowStaysOnTopHint, true);
    setModal(false);
    resize(640, kShortHeight);

    SbtnSysLog = MakeButton(this, "SbtnSysLog", "Sys log", 4, 80);
    SbtnErrLog = MakeButton(this, "SbtnErrLog", "Error log", 88, 80);
    SbtnComLog = MakeButton(this, "SbtnComLog", "Com log", 172, 80);
    SBtnPlcLog = MakeButton(this, "SBtnPlcLog", "PLC log", 256, 80);
    SbtnTimeStamp = MakeButton(this, "SbtnTimeStamp", "Čas", 348, 60);
    SbtnOdsaz = MakeButton(this, "SbtnOdsaz", "Odsazení", 412, 80);
    SbtnExpandPlcMacro = MakeButton(this, "SbtnExpandPlcMacro", "↕", 496, 30);
    BitBtnOk = MakeButton(this, "BitBtnOk", "OK", 530, 60);
    logs_ = new QButtonGroup(this);
    QButtonGroup* logs = logs_;
    // The ids count up from LogViewSys in the order of this list and are passed to FillLogView as
    // log numbers, so the order of the buttons must match that numbering.
    int id = LogViewSys;
    for (QPushButton* b : {SbtnSysLog, SbtnErrLog, SbtnComLog, SBtnPlcLog}) {
        b->setCheckable(true);
        logs->addButton(b, id++);
    }
    logs->setExclusive(true);
    // idClicked comes from real clicks and not from setChecked, so Refill can press a button
    // without filling the log again.
    connect(logs, &QButtonGroup::idClicked, this, [this](int log) {
        TheLogViewer().FillLogView(log);
        FocusMainWindow();
    });
    SbtnTimeStamp->setCheckable(true);
    // Checked before the signal is connected, so the initial state does not call the viewer.
    SbtnTimeStamp->setChecked(true);
    SbtnOdsaz->setCheckable(true);
    SbtnOdsaz->setChecked(true);
    connect(SbtnTimeStamp, &QPushButton::toggled, this, [](bool on) { TheLogViewer().SetTimeShown(on); });
    connect(SbtnOdsaz, &QPushButton::toggled, this, [](bool on) { TheLogViewer().SetIndentShown(on); });
    connect(SbtnExpandPlcMacro, &QPushButton::clicked, this, [this] {
        tall_ = !tall_;
        Place();
    });
    connect(BitBtnOk, &QPushButton::clicked, this, &QDialog::close);

    REditLog = new QTextEdit(this);
    REditLog->setObjectName("REditLog");
    REditLog->setReadOnly(true);
    REditLog->setAcceptRichText(false);
    REditLog->setLineWrapMode(QTextEdit::NoWrap);
    REditLog->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    REditLog->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    REditLog->setStyleSheet("QTextEdit { background: black; color: lime; }");
    REditLog->setGeometry(4, 32, width() - 8, height() - 36);

    GuiOperator().RegisterShow(Display::LogViewer, [this](const std::string& text) {
        // An empty text means the system log; otherwise the text is the log's number.
        ShowOn(text.empty() ? LogViewSys : std::atoi(text.c_str()));
    });
    GuiOperator().RegisterShow(Display::LogViewerHide, [this](const std::string&) { close(); });
    GuiOperator().RegisterShow(Display::LogViewerLines, [this](const std::string&) { Refill(); });
}

TErrLogDialog::~TErrLogDialog() {
    // The handlers capture this and must not outlive the form.
    GuiOperator().RegisterShow(Display::LogViewer, nullptr);
    GuiOperator().RegisterShow(Display::LogViewerHide, nullptr);
    GuiOperator().RegisterShow(Display::LogViewerLines, nullptr);
}

void TErrLogDialog::ShowOn(int log) {
    ProgramLogViewer& v = TheLogViewer();
    // Title and place are set only on opening, so a further request while the viewer is open does
    // not move a window the operator has dragged.
    if (!v.Visible()) {
        setWindowTitle(QString::fromStdString(LogViewerCaption(Glob.MaxShowLogCount)));
        Place();
        v.Open();
    }
    if (log != v.PressedLog()) v.FillLogView(log);
    show();
    raise();
    Refill();
}

void TErrLogDialog::Place() {
    const QWidget* main = MainWindowOf(this);
    if (!main) return;
    const QRect m = main->geometry();
    // The window fits between the 3D view, when there is one, and the panel; a child that is not
    // found counts as width 0. A main window of 1280 with a panel of 300 and no view gives 1280 -
    // 300 - 13 = 967. The width never falls below 200, and the tall form needs the panel for its
    // height.
    const QWidget* panel = main->findChild<QWidget*>("PanelSet");
    const QWidget* view = Glob.UseGL ? main->findChild<QWidget*>("JobGlView") : nullptr;
    const int panelWidth = panel ? panel->width() : 0;
    const int left = view ? view->geometry().right() + 7 : 7;
    const int w = m.width() - panelWidth - (view ? view->width() : 0) - 13;
    const int h = tall_ && panel ? panel->height() : kShortHeight;
    setGeometry(m.left() + left, m.top() + 51, std::max(200, w), h);
    // No layout manages the text field, so it is resized by hand with each placement: a height of
    // 255 leaves it 219.
    REditLog->setGeometry(4, 32, width() - 8, height() - 36);
}

void TErrLogDialog::Refill() {
    const ProgramLogViewer& v = TheLogViewer();
    if (QAbstractButton* b = logs_->button(v.PressedLog())) b->setChecked(true);
    // Painting is held back while the text is rebuilt, to avoid flicker.
    REditLog->setUpdatesEnabled(false);
    REditLog->clear();
    QTextCursor cursor(REditLog->document());
    QTextCharFormat format;
    bool first = true;
    for (const LogViewLine& line : v.Lines()) {
        // A cleared document already has one empty block, which takes the first line; inserting a
        // block there too would leave a blank line on top.
        if (!first) cursor.insertBlock();
        first = false;
        format.setForeground(FromWindows(line.colour));
        cursor.insertText(QString::fromStdString(line.text), format);
    }
    REditLog->setUpdatesEnabled(true);
    // Once startup is done, each refill scrolls to the last line.
    if (StartupDone) {
        REditLog->moveCursor(QTextCursor::End);
        REditLog->verticalScrollBar()->setValue(REditLog->verticalScrollBar()->maximum());
    }
}

void TErrLogDialog::FocusMainWindow() {
    // The main window's keys keep working while the viewer is open.
    if (StartupDone)
        if (QWidget* main = MainWindowOf(this)) main->activateWindow();
}

void TErrLogDialog::mousePressEvent(QMouseEvent* event) {
    QDialog::mousePressEvent(event);
    FocusMainWindow();
}

void TErrLogDialog::hideEvent(QHideEvent* event) {
    // A spontaneous hide comes from the window system, for example on minimising, and the viewer
    // then stays open. Only a hide from the program itself, such as close(), ends it.
    if (!event->spontaneous()) TheLogViewer().Close();
    QDialog::hideEvent(event);
}

}  // namespace tolvex
