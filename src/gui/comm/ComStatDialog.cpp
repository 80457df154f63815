/*
 * Builds a statistics window from two static tables and keeps its labels filled. The constructor
 * creates every label under an object name and stores it in labels_; later updates look the label
 * up by that same name, so the tables fix both the layout and where each value goes. Showing the
 * window reads the start-up timings once and starts the timer, each tick rewrites the running
 * counters, and hiding stops the timer and reports the close. Two displays registered with the GUI
 * operator open or close the window and set the interval label.
 */
#include "gui/comm/ComStatDialog.h"

#include <QHideEvent>
#include <QGuiApplication>
#include <QScreen>
#include <array>

#include "gui/kit/FormRegistry.h"
#include "gui/kit/QtOperator.h"
#include "machine/checks/ComStatView.h"
#include "config/SettingDisplays.h"
#include "gui/kit/FormStyle.h"
#include "platform/Clock.h"

namespace tolvex {
namespace {

// Distance between rows in pixels; a label itself is two pixels lower (16), which leaves a gap
// between lines.
constexpr int kRow = 18;
constexpr int kCaptionX = 8;
constexpr int kValueX = 130;
constexpr int kValueWidth = 90;

// The fixed captions beside their value labels, row by row, with the
// counter each refresh puts there (none: a label nothing fills).
struct Row {
    const char* caption;
    const char* value;
    // A pointer to a member, so that one loop can copy any counter to its label. Rows with nullptr
    // are skipped by the tick.
    std::string TComStatCounters::*counter;
};
// The order here sets both the position and the running name of the caption: "Errors:" becomes
// Label1 at y = 8, "Repaired:" Label2 at y = 26. Two rows without a counter get their text
// elsewhere: LabMaxLoadInfo when the window is shown, LabAktIntTimerInterval from the
// PollIntervalLabel display.
constexpr Row kCounterRows[] = {
    {"Errors:", "LabErrCnt", &TComStatCounters::errors},
    {"Repaired:", "LabRprCnt", &TComStatCounters::repaired},
    {"Packets:", "LabPacksCnt", &TComStatCounters::packets},
    {"Cmd/s:", "LabCmdSpd", &TComStatCounters::commandsPerSecond},
    {"Char/s:", "LabCharSpd", &TComStatCounters::charsPerSecond},
    {"Packets/s:", "LabPacksSpd", &TComStatCounters::packetsPerSecond},
    {"Gcodes/s:", "LabGcodeSpd", &TComStatCounters::gcodesPerSecond},
    {"Char/Cmd:", "LabCharCmdSpd", nullptr},
    {"Max Load", "LabMaxLoadInfo", nullptr},
    {" Link Load", "LabLoad", nullptr},
    {"Akt Load", "LabAktLoadInfo", nullptr},
    {"Index Com (SW)", "LabIndexComSW", &TComStatCounters::programCommandIndex},
    {"Index Com (YKC)", "LabIndexComYKC", &TComStatCounters::unitCommandIndex},
    {"IntrTimer Btn", "LabAktIntTimerBtn", &TComStatCounters::buttonsTimerMs},
    {"IntrTrmer Det", "LabAktIntTimerDet", &TComStatCounters::passTimerMs},
    {"IntrTrmer Int", "LabAktIntTimerInt", &TComStatCounters::intervalTimerMs},
    {"IntrTimer Ena", "LabAktIntTimerEna", &TComStatCounters::pollTimer},
    {"IntrTimer freq.", "LabAktIntTimerInterval", nullptr},
};

// The two groups of the opening's timings: a unit's label and its response time.
struct Group {
    const char* caption;
    // Both unit and value are name prefixes: the numbers 1 to 3 are appended, so "LabPosResp"
    // stands for LabPosResp1 to LabPosResp3.
    const char* unit;
    const char* value;
    std::array<std::string, 3> TComStatTimings::*units;
    std::array<std::string, 3> TComStatTimings::*responses;
};
constexpr Group kGroups[] = {
    {"PosRd response", "LabPosResp", "LabAktPosResp", &TComStatTimings::positionUnits, &TComStatTimings::positionResponses},
    {"AioInRd resposne", "LabAioInResp", "LabAktAioInResp", &TComStatTimings::analogUnits,
     &TComStatTimings::analogResponses},
};

// The main window's polling timer, once the window has one.
bool PollTimerOn() {
    // Looked up anew on each call, so it doesn't matter whether the main window or its timer was
    // created after this dialog. If either is absent the answer is false.
    QWidget* main = FormByName("TMainForm");
    const QTimer* timer = main ? main->findChild<QTimer*>("IntTimer") : nullptr;
    return timer && timer->isActive();
}

}  // namespace

TComStatDialog::TComStatDialog(QWidget* owner) : QDialog(owner) {
    setObjectName("ComStatDialog");
    setWindowTitle("ComStat");
    setWindowFlags(Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(false);
    int y = 8;
    // Numbers the captions through all three sections: 18 counter rows take Label1 to Label18, the
    // two groups Label19 and Label20, the last line Label21.
    int n = 1;
    for (const Row& r : kCounterRows) {
        AddLabel(QString("Label%1").arg(n++), r.caption, kCaptionX, y, kValueX - kCaptionX);
        AddLabel(r.value, "0", kValueX, y, kValueWidth);
        y += kRow;
    }
    for (const Group& g : kGroups) {
        // Half a row of extra space sets each group apart. After 18 rows y is 8 + 18 * 18 = 332,
        // so the first group's caption stands at 341 and its first line at 359.
        y += kRow / 2;
        AddLabel(QString("Label%1").arg(n++), g.caption, kCaptionX, y, 200);
        y += kRow;
        for (int i = 1; i <= 3; ++i) {
            AddLabel(QString("%1%2").arg(g.unit).arg(i), {}, kCaptionX + 8, y, kValueX - kCaptionX - 8);
            AddLabel(QString("%1%2").arg(g.value).arg(i), "0", kValueX, y, kValueWidth);
            y += kRow;
        }
    }
    y += kRow / 2;
    AddLabel(QString("Label%1").arg(n++), "Max Adetect Time", kCaptionX, y, kValueX - kCaptionX);
    AddLabel("LabAktAdetectTime", "0", kValueX, y, kValueWidth);
    y += kRow + 8;
    // 130 + 90 + 8 = 228, which leaves the same 8 pixel margin right of the values as left of the
    // captions; the button below ends at that margin too.
    const int width = kValueX + kValueWidth + 8;
    SbtnClose = new TPictureButton("SbtnClose", QString::fromUtf8("Zavřít"), this);
    SbtnClose->NameParts("ImgClose", "LabClose");
    SbtnClose->setGeometry(width - 98, y, 90, 30);
    connect(SbtnClose, &TPictureButton::clicked, this, [this] { close(); });
    setFixedSize(width, y + 30 + 8);

    ComStatTimer = new QTimer(this);
    ComStatTimer->setObjectName("ComStatTimer");
    ComStatTimer->setInterval(ComStatIntervalMs);
    connect(ComStatTimer, &QTimer::timeout, this, &TComStatDialog::ComStatTimerTimer);
    // Empty text closes the window and any other text shows it. raise() matters when it is already
    // open, since show() alone would not bring it to the front.
    GuiOperator().RegisterShow(Display::ComStatWindow, [this](const std::string& text) {
        if (text.empty()) {
            close();
            return;
        }
        show();
        raise();
    });
    GuiOperator().RegisterShow(Display::PollIntervalLabel, [this](const std::string& ms) {
        // The result of Label() is used unchecked, so this relies on the LabAktIntTimerInterval
        // row staying in kCounterRows under exactly that name.
        Label("LabAktIntTimerInterval")->setText(QString::fromStdString(ms));
    });
    ApplyStyle(this);
}

TComStatDialog::~TComStatDialog() {
    // Both handlers capture this, so they are replaced before the window goes; otherwise the
    // operator could call into a destroyed dialog.
    GuiOperator().RegisterShow(Display::ComStatWindow, nullptr);
    GuiOperator().RegisterShow(Display::PollIntervalLabel, nullptr);
}

QLabel* TComStatDialog::AddLabel(const QString& name, const QString& text, int x, int y, int width) {
    auto* l = new QLabel(text, this);
    l->setObjectName(name);
    l->setGeometry(x, y, width, kRow - 2);
    // The name must be unique within the window: a second label of the same name would take over
    // the entry and the first could no longer be updated. The map doesn't own the labels, the
    // dialog does as their parent.
    labels_[name.toStdString()] = l;
    return l;
}

QLabel* TComStatDialog::Label(const std::string& name) const {
    const auto it = labels_.find(name);
    return it == labels_.end() ? nullptr : it->second;
}

void TComStatDialog::SetText(const std::string& name, const std::string& text) const {
    // An unknown name is passed over silently, so a misspelt one shows up only as a label that
    // keeps its starting text.
    if (QLabel* l = Label(name)) l->setText(QString::fromStdString(text));
}

void TComStatDialog::ComStatTimerTimer() {
    // One call yields the texts of all counters for the same moment; the loop then only
    // distributes them by the table.
    const TComStatCounters counters = ComStatRefreshTexts(GetTickCount64ms(), PollTimerOn());
    for (const Row& r : kCounterRows)
        if (r.counter) SetText(r.value, counters.*r.counter);
}

void TComStatDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A show event also comes when a minimised window is restored. The flag keeps the position,
    // the timings and the timer start to once per opening.
    if (open_) return;
    open_ = true;
    if (const QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().topLeft());
    const TComStatTimings timings = ComStatShowTexts();
    for (const Group& g : kGroups)
        for (size_t i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            // Entry i of the array belongs to the label numbered i + 1, so entry 0 of
            // positionUnits goes to LabPosResp1.
            SetText(g.unit + n, (timings.*g.units)[i]);
            SetText(g.value + n, (timings.*g.responses)[i]);
        }
    SetText("LabAktAdetectTime", timings.detectTime);
    SetText("LabMaxLoadInfo", timings.maxLinkLoad);
    ComStatTimer->start();
}

void TComStatDialog::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    // Minimising hides the window without closing it.
    if (!open_ || event->spontaneous()) return;
    // Cleared so that the next showing counts as a new opening and reads the timings again.
    open_ = false;
    ComStatTimer->stop();
    ComStatClosed();
}

// Until its first refresh the window leaves the focus with the main window.
bool TComStatDialog::event(QEvent* event) {
    // The base class handles the activation first; only then is the focus passed on, so the
    // dialog's own state is settled by that time.
    const bool handled = QDialog::event(event);
    if (event->type() == QEvent::WindowActivate && ComStatGivesFocusBack())
        if (QWidget* main = FormByName("TMainForm")) main->activateWindow();
    return handled;
}

}  // namespace tolvex
