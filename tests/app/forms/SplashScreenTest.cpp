#include <QLabel>
#include <QProgressBar>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/AppState.h"
#include "base/Log.h"
#include "gui/kit/QtOperator.h"
#include "gui/kit/SplashScreen.h"

namespace tolvex {
namespace {

std::string DataDir() {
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

    UiMode = -1;
    Log.SetSysLogSize(100);
    for (const char* text : {"Sys:a1", "Sys:a2", "Sys:a3", "Err:a4", "Sys:a5", "Sys:a6", "Sys:a7"})
        Log.AddSysLog(text);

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
    EXPECT_EQ(splash.findChild<QProgressBar*>("PrBar")->value(), 12);

    // The newest line with an error is red; once the start-up is over the splash hears nothing.
    Log.AddSysLog("Err:a8");
    EXPECT_TRUE(splash.findChild<QLabel*>("LabRow0")->styleSheet().contains("#ff0000"));
    UiMode = 0;
    Log.AddSysLog("Sys:after");
    EXPECT_TRUE(splash.findChild<QLabel*>("LabRow0")->text().endsWith("Err:a8"));
    UiMode = -1;
}

}  // namespace
}  // namespace tolvex
