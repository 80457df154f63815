/*
 * Runs the port search with eight COM names that ComPorts.ini maps to a path in a temporary
 * directory, and expects it to fail. The operator's display calls back for each try while the
 * search blocks, so the callback records the labels and the window's visibility, and the checks
 * look at that record afterwards.
 */
#include "gui/comm/AutoDetectDialog.h"

#include <gtest/gtest.h>

#include <vector>

#include "gui/kit/QtOperator.h"
#include "comm/link/ComSlots.h"
#include "comm/units/PortSearch.h"
#include "config/Glob.h"
#include "support/FormTest.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

// The window shows each try while the search runs and is gone when it ends.
TEST(AutoDetectDialogForm, FollowsThePortSearch) {
    test::FormTestState state;
    test::TempProgDir dir;
    std::string ini;
    for (int n = 1; n <= 8; ++n) ini += "COM" + std::to_string(n) + "=" + dir.Path() + "none\n";
    dir.Write("ComPorts.ini", ini);
    TAutoDetectDialog form;
    OperatorScope scope(GuiOperator());
    EXPECT_EQ(form.windowTitle(), "Autodetekce");
    EXPECT_EQ(form.LabAutodetect->text(), "AUTODETEKCE");
    std::vector<QString> shown;
    bool visibleMeanwhile = false;
    GuiOperator().RegisterShow("LabDetectbaud", [&](const std::string& text) {
        form.LabDetectbaud->setText(QString::fromStdString(text));
        visibleMeanwhile |= form.isVisible();
        shown.push_back(form.LabDetectPort->text() + " " + form.LabDetectbaud->text());
    });
    EXPECT_FALSE(AutoDetectPort());
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(visibleMeanwhile);
    // Eight ports at eight rates each: 8 * 8 = 64 tries, from COM1 at 9600 to COM8 at 921600.
    ASSERT_EQ(shown.size(), 64u);
    EXPECT_EQ(shown.front(), "Port: COM1 Baud: 9600");
    EXPECT_EQ(shown.back(), "Port: COM8 Baud: 921600");
    EXPECT_TRUE(test::Logged("Err:AutoDetect End (FAILED)"));
}

}  // namespace
}  // namespace tolvex
