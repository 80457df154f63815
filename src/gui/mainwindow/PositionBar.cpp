#include "gui/mainwindow/PositionBar.h"

#include <QElapsedTimer>
#include <QFrame>
#include <QHBoxLayout>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdlib>

#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "machine/moves/ShowPosition.h"
#include "machine/moves/UnitSetup.h"
#include "mainwindow/view/View2D.h"
#include "gui/mainwindow/View2DWidget.h"
#include "mainwindow/window/OneToolIndicator.h"
#include "mainwindow/window/ViewPos.h"

namespace tolvex {

// The bar's values are measured and painted at most once a screen frame. A
// job's polls set them far more often than a screen can show them, and a
// label measured (its size hints) and painted each of its texts, at the
// next pass of the event loop inside a send: that was most of the bar's
// cost. A value's text is still set at once (text() is what the operator's
// seam and the tests read); the labels set since the last frame are
// measured and repainted together, at once when the last frame was a frame
// or more ago, else as soon as a frame has passed since it.
class TFramePacer final : public QObject {
public:
    static constexpr int kFrameMs = 16;

    explicit TFramePacer(QObject* parent) : QObject(parent) {
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { Flush(); });
        sinceFlush_.start();
    }

    void Want(TCellLayout* layout);

private:
    void Flush();

    QTimer timer_;
    QElapsedTimer sinceFlush_;
    std::vector<QPointer<TCellLayout>> waiting_;
};

// A row or a cell of the bar. Every new text of a label asks its layout to
// lay out again, and the request climbs the rows to the status bar, which
// answers it by repainting every cell: at each position poll that was
// nearly all the bar's work, for texts that seldom change the room their
// label asks for (a value's least width holds its usual numbers). A value's
// text is therefore set through its layout, quietly (no measure, no
// repaint); at the pacer's frame the layout measures each label set since,
// lets the request go on only when the label's size hints have changed, and
// otherwise repaints the label alone, in the geometry the layout gave it
// before.
class TCellLayout final : public QHBoxLayout {
public:
    TCellLayout(QWidget* parent, TFramePacer* pacer) : QHBoxLayout(parent), pacer_(pacer) {
        setContentsMargins(2, 1, 2, 1);
        setSpacing(2);
    }

    void SetText(QLabel* label, const QString& text) {
        QLayoutItem* item = itemAt(indexOf(label));
        if (!item || item->hasHeightForWidth()) {
            label->setText(text);
            return;
        }
        if (label->text() == text) return;
        // The hints the layout last used are the cached ones of the text
        // shown until now.
        if (std::none_of(set_.begin(), set_.end(), [label](const Set& s) { return s.label == label; }))
            set_.push_back({label, HintsOf(*item)});
        // Updates off for the call: the label would ask for its repaint.
        const bool quiet = label->updatesEnabled();
        if (quiet) label->setAttribute(Qt::WA_UpdatesDisabled, true);
        setting_ = true;
        label->setText(text);
        setting_ = false;
        if (quiet) label->setAttribute(Qt::WA_UpdatesDisabled, false);
        pacer_->Want(this);
    }

    // The labels set since the last frame: measured once, the bar laid out
    // again if one asks for other room than before, each repainted.
    void Settle() {
        std::vector<Set> set;
        set.swap(set_);
        bool relayout = relayout_;
        relayout_ = false;
        for (const Set& s : set) {
            QLayoutItem* item = itemAt(indexOf(s.label));
            relayout = relayout || !item || !(HintsOf(*item) == s.before);
        }
        if (relayout) QHBoxLayout::invalidate();
        for (const Set& s : set) s.label->update(s.label->contentsRect());
    }

    void invalidate() override {
        // A quiet text's request waits for the frame. Any other one lays
        // the bar out at once with the hints of the texts of the moment, so
        // the frame's texts lay it out again.
        if (setting_) return;
        if (!set_.empty()) relayout_ = true;
        QHBoxLayout::invalidate();
    }

private:
    struct Hints {
        QSize hint, least, most;
        bool operator==(const Hints&) const = default;
    };
    struct Set {
        QLabel* label;
        Hints before;
    };
    static Hints HintsOf(QLayoutItem& item) { return {item.sizeHint(), item.minimumSize(), item.maximumSize()}; }

    TFramePacer* pacer_;
    std::vector<Set> set_;
    bool setting_ = false;
    bool relayout_ = false;
};

void TFramePacer::Want(TCellLayout* layout) {
    if (std::find(waiting_.begin(), waiting_.end(), layout) == waiting_.end()) waiting_.emplace_back(layout);
    if (timer_.isActive()) return;
    const qint64 since = sinceFlush_.elapsed();
    if (since >= kFrameMs)
        Flush();
    else
        timer_.start(static_cast<int>(kFrameMs - since));
}

void TFramePacer::Flush() {
    std::vector<QPointer<TCellLayout>> waiting;
    waiting.swap(waiting_);
    for (const QPointer<TCellLayout>& layout : waiting)
        if (layout) layout->Settle();
    sinceFlush_.restart();
}

namespace {

constexpr const char* kViewPosTarget = "ViewPos";

QColor StyleColour(long value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QLabel* NewLabel(QWidget* parent, const char* name, const char* text = "") {
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(name);
    return label;
}

}  // namespace

QLabel* TPositionBar::AddField(QWidget* cell, TCellLayout* layout, const char* name, int width) {
    auto* label = NewLabel(cell, name);
    label->setMinimumWidth(width);
    label->setAutoFillBackground(true);
    layout->addWidget(label, 1);
    fields_.push_back(label);
    targets_.push_back(name);
    GuiOperator().RegisterShow(name, [label, layout](const std::string& text) {
        layout->SetText(label, QString::fromStdString(text));
    });
    return label;
}

// A cell of a row: a frame around its caption (when it has one) and its value.
QLabel* TPositionBar::AddCell(QHBoxLayout* row, const char* cell, const char* caption, const char* captionText,
                              const char* value, int width) {
    auto* frame = new QFrame(row->parentWidget());
    frame->setObjectName(cell);
    auto* layout = new TCellLayout(frame, pacer_);
    if (caption) layout->addWidget(NewLabel(frame, caption, captionText));
    row->addWidget(frame);
    return AddField(frame, layout, value, width);
}

TPositionBar::TPositionBar(QStatusBar* bar, QLabel* stateLine, std::function<TView2DWidget*()> view2D)
    : QObject(bar), pacer_(new TFramePacer(this)), view2D_(std::move(view2D)) {
    // Two rows: the work coordinates with the run time, the view's first
    // coordinate and the one-tool cell above; the machine coordinates with
    // a second time cell, the view's second coordinate and the state line
    // below.
    auto* rows = new QWidget(bar);
    rows->setObjectName("StatbarRows");
    auto* column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* hi = new QFrame(rows);
    hi->setObjectName("StatbarHi");
    auto* lo = new QFrame(rows);
    lo->setObjectName("StatBarLo");
    column->addWidget(hi);
    column->addWidget(lo);
    TCellLayout* hiRow = new TCellLayout(hi, pacer_);
    TCellLayout* loRow = new TCellLayout(lo, pacer_);
    hiRow->addWidget(NewLabel(hi, "LabStatWCS", "WCS"));
    loRow->addWidget(NewLabel(lo, "LabStatMCS", "MCS"));
    static const char* const axes[4] = {"X", "Y", "Z", "A"};
    static const char* const wcsCells[4] = {"StatbarWcsX", "StatbarWcsY", "StatbarWcsZ", "StatbarWcsA"};
    static const char* const mcsCells[4] = {"StatbarMcsX", "StatbarMcsY", "StatbarMcsZ", "StatbarMcsA"};
    static const char* const wcsChars[4] = {"StatbarWCSCharX", "StatbarWCSCharY", "StatbarWCSCharZ", "StatbarWCSCharA"};
    static const char* const mcsChars[4] = {"StatbarMCSCharX", "StatbarMCSCharY", "StatbarMCSCharZ", "StatbarMCSCharA"};
    for (size_t i = 0; i < 4; ++i) {
        AddCell(hiRow, wcsCells[i], wcsChars[i], axes[i], ControlOf(ForAxis(Display::WorkPositionX, static_cast<int>(i))), 80);
        AddCell(loRow, mcsCells[i], mcsChars[i], axes[i], ControlOf(ForAxis(Display::MachinePositionX, static_cast<int>(i))), 80);
    }
    AddCell(hiRow, "StatbarTime1", nullptr, nullptr, ControlOf(Display::RunTime), 120);
    AddCell(loRow, "StatbarTime2", nullptr, nullptr, "StatbarTimeVal2", 120);
    AddCell(hiRow, "StatbarAnglePos1", nullptr, nullptr, ControlOf(Display::MouseX), 80);
    AddCell(loRow, "StatBarAnglepos2", nullptr, nullptr, ControlOf(Display::MouseY), 80);
    // The one-tool indicator is a cell of its own, coloured by ByOneTool. It
    // carries the bevel itself, so its text keeps the room the other cells'
    // frames give theirs, and on the left two pixels more for a letter that
    // reaches back beyond its start: on the bevel's column the "J" of
    // "Join layers" lost its hook and read as nothing.
    QLabel* oneTool = AddField(hi, hiRow, ControlOf(Display::OneTool), 140);
    oneTool->setContentsMargins(4, 1, 2, 1);
    auto* state = new QFrame(lo);
    state->setObjectName("StatbarState");
    auto* stateLayout = new TCellLayout(state, pacer_);
    stateLine->setParent(state);
    stateLayout->addWidget(stateLine, 1);
    loRow->addWidget(state, 1);
    bar->addWidget(rows, 1);
    QtOperator& op = GuiOperator();
    targets_.push_back(ControlOf(Display::OneToolColours));
    op.RegisterShow(Display::OneToolColours, [oneTool](const std::string& text) {
        const size_t split = text.find(';');
        if (split == std::string::npos) return;
        QPalette palette = oneTool->palette();
        const long fore = std::strtol(text.c_str(), nullptr, 10);
        const long back = std::strtol(text.c_str() + split + 1, nullptr, 10);
        // System colours (negative) stay the platform's.
        if (fore >= 0) palette.setColor(QPalette::WindowText, StyleColour(fore));
        if (back >= 0) palette.setColor(QPalette::Window, StyleColour(back));
        oneTool->setPalette(palette);
    });
    // The unit's speed mode: lime with the rotary feed apart ("VK"), red
    // with it in the path feed ("VN").
    auto* speedMode = new QFrame(bar);
    speedMode->setObjectName(ControlOf(Display::SpeedMode));
    speedMode->setFixedSize(14, 14);
    speedMode->setFrameShape(QFrame::Box);
    speedMode->setAutoFillBackground(true);
    loRow->addWidget(speedMode);
    targets_.push_back(ControlOf(Display::SpeedMode));
    op.RegisterShow(Display::SpeedMode, [speedMode](const std::string& colour) {
        QPalette palette = speedMode->palette();
        palette.setColor(QPalette::Window, QColor(QString::fromStdString(colour)));
        speedMode->setPalette(palette);
    });
    targets_.push_back(kViewPosTarget);
    op.RegisterShow(kViewPosTarget, [this](const std::string& text) {
        AxisPos4 p;
        if (!ParsePositionText(text, p)) return;
        ViewPos().ShowPos(p);
        if (TView2DWidget* view = view2D_()) view->ShowDot(ViewPos().MoveDot(p, view->width(), view->height()));
    });
}

TPositionBar::~TPositionBar() {
    for (const std::string& t : targets_) GuiOperator().RegisterShow(t, nullptr);
}

QLabel* TPositionBar::Field(const std::string& name) const {
    for (QLabel* l : fields_)
        if (l->objectName().toStdString() == name) return l;
    return nullptr;
}

}  // namespace tolvex
