/*
 * Follows system log lines from Log.AddSysLog through the GUI operator onto the splash labels. The
 * operator scope must be open and UiMode must be -1 while lines are added, or they do not reach
 * the splash. One test reads the labels' text, style and position, the other counts paint events
 * and looks at rendered pixels. Both use the global Log and UiMode, so the order of the
 * assignments matters.
 */
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "gui/kit/QtOperator.h"
#include "gui/kit/SplashScreen.h"

namespace tolvex {
namespace {

std::string DataDir() {
    // getenv gives null for an unset variable, and building a std::string from null is undefined,
    // hence the test before the conversion.
    const char* d = std::getenv("TOLVEX_TEST_DATA");
    return d ? std::string(d) + "/" : std::string();
}

TEST(TSplashScreen, SevenLogLinesLeaveFiveRowsInTheirColours) {
    OperatorScope scope(GuiOperator());
    TSplashScreen splash(DataDir());
    splash.show();
    EXPECT_EQ(splash.size(), QSize(782, 385));
    EXPECT_EQ(splash.findChild<QLabel*>("LabSplashVer")->text(), "Tolvex v2.634");
    EXPECT_EQ(splash.findChild<QLabel*>("LabTolvVer")->text(), "Tolvex 2");
    EXPECT_FALSE(splash.findChild<QLabel*>("ImgSplash")->pixmap().isNull());

    // From here on system lines are passed on to the splash; the label checks above ran before any
    // line was added.
    UiMode = -1;
    Log.SetSysLogSize(100);
    for (const char* text : {"Sys:a1", "Sys:a2", "Sys:a3", "Err:a4", "Sys:a5", "Sys:a6", "Sys:a7"})
        Log.AddSysLog(text);

    // Newest first, from the bottom up: each older row sits 16 pixels higher. The newest line is
    // bright, older ones have half the brightness, and Err lines are red instead of green.
    const struct {
        const char* label;
        const char* ends;
        const char* colour;
        int y;
    } rows[] = {
        {"LabRow0", "] Sys:a7", "#00ff00", 336}, {"LabRow1", "] Sys:a6", "#008000", 320},
        {"LabRow2", "] Sys:a5", "#008000", 304}, {"LabRow3", "] Err:a4", "#800000", 288},
        {"LabRow4", "] Sys:a3", "#008000", 272},
    };
    for (const auto& r : rows) {
        auto* label = splash.findChild<QLabel*>(r.label);
        ASSERT_NE(label, nullptr) << r.label;
        EXPECT_TRUE(label->text().endsWith(r.ends)) << r.label << ": " << label->text().toStdString();
        EXPECT_TRUE(label->styleSheet().contains(r.colour)) << r.label << ": " << label->styleSheet().toStdString();
        EXPECT_EQ(label->y(), r.y) << r.label;
    }
    // The bar moves with the number of lines: seven give 12 here, and the sixty of the next test
    // fill it to 100.
    EXPECT_EQ(splash.findChild<QProgressBar*>("PrBar")->value(), 12);

    // The newest line with an error is red; once the start-up is over the splash hears nothing.
    Log.AddSysLog("Err:a8");
    EXPECT_TRUE(splash.findChild<QLabel*>("LabRow0")->styleSheet().contains("#ff0000"));
    UiMode = 0;
    Log.AddSysLog("Sys:after");
    EXPECT_TRUE(splash.findChild<QLabel*>("LabRow0")->text().endsWith("Err:a8"));
    UiMode = -1;
}

class PaintCount : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        // The base class returns false, so the label still receives the event and really paints.
        return QObject::eventFilter(watched, event);
    }
    int count = 0;
};

// Some pixel of the rectangle is near the colour.
bool Shows(const QImage& shot, const QRect& rect, QColor colour) {
    // QRect's bottom() and right() are the last pixels inside the rectangle, so both loops include
    // them.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x) {
            const QColor c = shot.pixelColor(x, y);
            // The tolerance allows for smoothed glyph edges, yet keeps the row colours apart:
            // bright and dark green differ by 127 in one channel, far over 24.
            if (std::abs(c.red() - colour.red()) < 24 && std::abs(c.green() - colour.green()) < 24 &&
                std::abs(c.blue() - colour.blue()) < 24)
                return true;
        }
    return false;
}

// Each line is on the screen when its log call returns, whatever follows
// it (the start's next step may block without a word for seconds); the
// splash then shows the last five, each in its row and colour.
TEST(TSplashScreen, EveryLineIsPaintedAsItComesAndTheLastFiveShow) {
    OperatorScope scope(GuiOperator());
    TSplashScreen splash(DataDir());
    splash.show();
    // Delivers the paints that show() left pending, so that none of them is counted for a log
    // line.
    QCoreApplication::processEvents();
    PaintCount paints;
    splash.findChild<QLabel*>("LabRow0")->installEventFilter(&paints);

    UiMode = -1;
    Log.SetSysLogSize(100);
    for (int n = 1; n <= 60; ++n) {
        // The loop never processes events itself. A repaint that was only queued would leave the
        // count as it was, so a rise proves the painting happened inside AddSysLog.
        const int before = paints.count;
        Log.AddSysLog(n == 58 ? "Err:line58" : "Sys:line" + std::to_string(n));
        EXPECT_GT(paints.count, before) << "line " << n;
    }
    UiMode = 0;

    QCoreApplication::processEvents();
    // grab() renders the widget itself, so other windows on the desktop cannot disturb the pixels.
    const QImage shot = splash.grab().toImage();
    const struct {
        const char* label;
        const char* ends;
        QColor colour;
    } rows[] = {{"LabRow0", "] Sys:line60", QColor(0, 255, 0)}, {"LabRow1", "] Sys:line59", QColor(0, 128, 0)},
                {"LabRow2", "] Err:line58", QColor(128, 0, 0)}, {"LabRow3", "] Sys:line57", QColor(0, 128, 0)},
                {"LabRow4", "] Sys:line56", QColor(0, 128, 0)}};
    for (const auto& r : rows) {
        auto* label = splash.findChild<QLabel*>(r.label);
        EXPECT_TRUE(label->text().endsWith(r.ends)) << r.label << ": " << label->text().toStdString();
        EXPECT_TRUE(Shows(shot, label->geometry(), r.colour)) << r.label;
    }
    EXPECT_EQ(splash.findChild<QProgressBar*>("PrBar")->value(), 100);
    UiMode = -1;
}

}  // namespace
}  // namespace tolvex
