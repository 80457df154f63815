#include "gui/mainwindow/PositionBar.h"

#include <gtest/gtest.h>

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

// The main window's status bar, shown offscreen at a width of its own. The
// state line goes before the bar, which holds it once made.
class ShownBar {
public:
    explicit ShownBar(int width, const std::vector<Step>& before = {}) {
        positions_ = new TPositionBar(&bar_, &stateLine_, [] { return static_cast<TView2DWidget*>(nullptr); });
        for (const auto& [what, text] : before) GuiOperator().Show(what, text);
        bar_.resize(width, 60);
        bar_.show();
        // A window paints only once its screen says it is exposed, which a
        // loaded machine may tell after the passes of Settle.
        QElapsedTimer waited;
        waited.start();
        while (!(bar_.windowHandle() && bar_.windowHandle()->isExposed()) && waited.elapsed() < 10000) {
            QApplication::processEvents();
            QThread::msleep(1);
        }
        Settle();
    }
    QStatusBar& Bar() { return bar_; }
    // What the screen shows (a grab of the widget would paint it afresh).
    QImage Picture() { return bar_.screen()->grabWindow(bar_.winId()).toImage(); }

private:
    QStatusBar bar_;
    QLabel stateLine_{"Připraven"};
    TPositionBar* positions_ = nullptr;
};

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

// After every new text, the bar shows what a bar made with the texts it has
// so far shows: a text that needs more room than its cell had widens the
// cell and moves the others, and a shorter one gives the room back.
// A loaded machine may hold a frame's paint back past Settle, on either
// bar: both screens are given a few seconds to come to the same picture,
// which a repaint that never comes does not reach.
TEST(PositionBar, EveryTextShowsAsInABarMadeWithIt) {
    for (const int width : {1400, 700}) {
        ShownBar live(width);
        for (size_t i = 0; i < kSteps.size(); ++i) {
            GuiOperator().Show(kSteps[i].first, kSteps[i].second);
            Settle();
            ShownBar made(width, std::vector<Step>(kSteps.begin(), kSteps.begin() + static_cast<long>(i) + 1));
            QElapsedTimer waited;
            waited.start();
            while (live.Picture() != made.Picture() && waited.elapsed() < 5000) Settle();
            EXPECT_TRUE(live.Picture() == made.Picture()) << "width " << width << ", after step " << i << " ("
                                                          << kSteps[i].second << ")";
        }
    }
}

}  // namespace
}  // namespace tolvex
