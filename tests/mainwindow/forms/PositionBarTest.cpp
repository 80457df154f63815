#include "gui/mainwindow/PositionBar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QApplication>
#include <QElapsedTimer>
#include <QThread>
#include <QWindow>
#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QStatusBar>

#include "gui/kit/QtOperator.h"

namespace tolvex {
namespace {

using Step = std::pair<Display, std::string>;

// What the bar is given, one display at a time: values in their cells' least
// width, a run time wider than its cell (as a job's tool times come out), a
// position wider than its cell, and each back to a short text.
const std::vector<Step> kSteps = {
    {Display::WorkPositionX, "12.500"},
    {Display::WorkPositionX, "-9999.999"},
    {Display::MachinePositionY, "-10.000"},
    {Display::RunTime, "   0.500minut (z 1.000minut)    0.500minut (z 4.000minut) "},
    {Display::RunTime, "  12.500minut (z 13.000minut)   12.500minut (z 14.000minut) "},
    {Display::RunTime, ""},
    {Display::WorkPositionX, "-12345678901.234"},
    {Display::WorkPositionX, "1.000"},
};

// A screen frame and more: the bar paints its new values at most once a
// frame.
constexpr int kFramesMs = 60;

// A relayout climbs one level of the bar (cell, row, rows, status bar) per
// pass of the event loop, and the paints follow in a pass of their own.
void Settle() {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < kFramesMs) {
        QApplication::processEvents();
        QThread::msleep(1);
    }
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
}

// Counts the paints every named widget gets.
class PaintCounter final : public QObject {
public:
    PaintCounter() { qApp->installEventFilter(this); }
    ~PaintCounter() override { qApp->removeEventFilter(this); }
    std::set<std::string> Painted() const {
        std::set<std::string> names;
        for (const auto& [name, n] : paints_) names.insert(name);
        return names;
    }
    size_t Count(const char* name) const { return Count(std::string(name)); }
    size_t Count(const std::string& name) const {
        const auto it = paints_.find(name);
        return it == paints_.end() ? 0 : it->second;
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && !watched->objectName().isEmpty())
            ++paints_[watched->objectName().toStdString()];
        return false;
    }

private:
    std::map<std::string, size_t> paints_;
};

// The main window's status bar, shown at a width of its own. The
// state line goes before the bar, which holds it once made.
class ShownBar {
public:
    explicit ShownBar(int width, const std::vector<Step>& before = {}) {
        positions_ = new TPositionBar(&bar_, &stateLine_, [] { return static_cast<TView2DWidget*>(nullptr); });
        for (const auto& [what, text] : before) GuiOperator().Show(what, text);
        bar_.resize(width, 60);
        PaintCounter first;
        bar_.show();
        // A window paints only once its screen says it is exposed, which a
        // loaded machine may tell long after the show: the bar is ready once
        // every value label had its first paint, and the passes after it
        // have drawn what that paint laid out.
        QElapsedTimer waited;
        waited.start();
        while (!AllPainted(first) && waited.elapsed() < 10000) {
            QApplication::processEvents();
            QThread::msleep(1);
        }
        Settle();
    }
    QStatusBar& Bar() { return bar_; }
    // What the screen shows (a grab of the widget would paint it afresh).
    QImage Picture() { return bar_.screen()->grabWindow(bar_.winId()).toImage(); }

private:
    bool AllPainted(const PaintCounter& paints) const {
        const QList<QLabel*> labels = bar_.findChildren<QLabel*>();
        return std::all_of(labels.begin(), labels.end(), [&](const QLabel* label) {
            return label->objectName().isEmpty() || !label->isVisible() ||
                   paints.Count(label->objectName().toStdString()) > 0;
        });
    }

    QStatusBar bar_;
    QLabel stateLine_{"Připraven"};
    TPositionBar* positions_ = nullptr;
};

// The screen's picture once two grabs a settle apart agree: a loaded machine
// may let a frame's paint reach the screen after Settle. A paint that never
// comes leaves the picture as it was, so the wait hides no missing repaint.
QImage SettledPicture(ShownBar& bar) {
    QImage picture = bar.Picture();
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 5000) {
        Settle();
        QImage again = bar.Picture();
        if (again == picture) break;
        picture = std::move(again);
    }
    return picture;
}

// After every new text, the bar shows what a bar made with the texts it has
// so far shows: a text that needs more room than its cell had widens the
// cell and moves the others, and a shorter one gives the room back.
// The bars made with the texts are shown first, each alone: a bar takes the
// texts' targets from any bar made before it (and gives them up when it
// goes), and the screen's picture of a window holds any window over it.
// A loaded machine may hold a frame's paint back past Settle: the live bar
// is given a few seconds to come to the picture, which a repaint that
// never comes does not reach.
TEST(PositionBar, EveryTextShowsAsInABarMadeWithIt) {
    for (const int width : {1400, 700}) {
        std::vector<QImage> made;
        for (size_t i = 0; i < kSteps.size(); ++i) {
            ShownBar bar(width, std::vector<Step>(kSteps.begin(), kSteps.begin() + static_cast<long>(i) + 1));
            made.push_back(SettledPicture(bar));
        }
        ShownBar live(width);
        for (size_t i = 0; i < kSteps.size(); ++i) {
            GuiOperator().Show(kSteps[i].first, kSteps[i].second);
            Settle();
            QElapsedTimer waited;
            waited.start();
            QImage shown = SettledPicture(live);
            while (shown != made[i] && waited.elapsed() < 5000) shown = SettledPicture(live);
            ASSERT_FALSE(shown.isNull());
            EXPECT_TRUE(shown == made[i]) << "width " << width << ", after step " << i << " (" << kSteps[i].second
                                          << ")";
        }
    }
}

// Events processed until the label was painted more often than `before`
// (bounded far beyond a frame: the pacer's timer and the paint it asks for
// are late on a loaded machine, never lost), then the passes that any other
// repaint asked at the same frame would take.
bool PaintedSince(const PaintCounter& paints, const char* label, size_t before) {
    QElapsedTimer waited;
    waited.start();
    while (paints.Count(label) <= before && waited.elapsed() < 10000) {
        QApplication::processEvents();
        QThread::msleep(1);
    }
    for (int i = 0; i < 10; ++i) QApplication::processEvents();
    return paints.Count(label) > before;
}

// A poll's new positions repaint their own labels, not the whole bar.
TEST(PositionBar, NewValuesRepaintOnlyTheirLabels) {
    ShownBar live(1400, {{Display::WorkPositionX, "1.000"}, {Display::MachinePositionY, "2.000"}});
    PaintCounter paints;
    GuiOperator().Show(Display::WorkPositionX, "1.250");
    GuiOperator().Show(Display::MachinePositionY, "-2.500");
    // Both were set before the frame: one frame repaints them together.
    ASSERT_TRUE(PaintedSince(paints, ControlOf(Display::WorkPositionX), 0));
    ASSERT_TRUE(PaintedSince(paints, ControlOf(Display::MachinePositionY), 0));
    Settle();
    const std::set<std::string> expected = {ControlOf(Display::WorkPositionX), ControlOf(Display::MachinePositionY)};
    EXPECT_EQ(paints.Painted(), expected);
    EXPECT_EQ(live.Bar().findChild<QLabel*>(ControlOf(Display::WorkPositionX))->text(), "1.250");
}

// A burst of positions, a pass of the event loop after each (as the sends of
// a job give): each text is the label's at once, the screen shows the last
// one (in the room it asks for) once the burst is over, and the label was
// painted no more often than the screen's frames. A loaded machine makes the
// burst longer and allows it more frames, never fewer.
TEST(PositionBar, TheScreenShowsTheLastOfABurstOnce) {
    for (const std::string last : {"12.625", "-12345678901.234"}) {
        QImage shown;
        {
            ShownBar live(1400, {{Display::WorkPositionX, "0.000"}});
            QLabel* x = live.Bar().findChild<QLabel*>(ControlOf(Display::WorkPositionX));
            PaintCounter paints;
            QElapsedTimer burst;
            burst.start();
            size_t beforeLast = 0;
            for (int i = 1; i <= 100; ++i) {
                const std::string text = i < 100 ? std::to_string(i) + ".125" : last;
                GuiOperator().Show(Display::WorkPositionX, text);
                ASSERT_EQ(x->text().toStdString(), text);
                if (i == 100) beforeLast = paints.Count(ControlOf(Display::WorkPositionX));
                QApplication::processEvents();
            }
            const qint64 burstMs = burst.elapsed();
            EXPECT_LE(static_cast<qint64>(paints.Count(ControlOf(Display::WorkPositionX))), burstMs / 16 + 2)
                << "in " << burstMs << " ms";
            // The last text may be painted only after a frame: its paint is
            // the one that comes after it was set.
            ASSERT_TRUE(PaintedSince(paints, ControlOf(Display::WorkPositionX), beforeLast)) << last;
            shown = SettledPicture(live);
        }
        // Made once the other is gone: on a display, a window over it
        // would be in its picture.
        ShownBar made(1400, {{Display::WorkPositionX, last}});
        EXPECT_TRUE(shown == SettledPicture(made)) << last;
    }
}

}  // namespace
}  // namespace tolvex
