#include "gui/cam/ToolDialog.h"

#include <set>

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include "gui/kit/QtOperator.h"
#include "cam/ToolDialogLogic.h"
#include "cam/ToolLayers.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "support/FormTest.h"
#include "support/ShippedTabColours.h"
#include "gui/kit/StyledTabs.h"

namespace tolvex {
namespace {

class ToolDialogForm : public testing::Test {
protected:
    ToolDialogForm() : scope_(GuiOperator()) {
        InitTool();
        Glob.FeedUnitmmpm = 1;
        Glob.GuiStyle = "Modra";
    }

    QLineEdit* Edit(const char* name) { return dialog.findChild<QLineEdit*>(name); }
    void Retype(const char* name, const QString& text) {
        QLineEdit* e = Edit(name);
        ASSERT_NE(e, nullptr) << name;
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    TRTool& T(int n) { return Glob.RTool[static_cast<size_t>(n)]; }

    test::FormTestState formState;
    TToolDialog dialog;

private:
    OperatorScope scope_;
};

TEST_F(ToolDialogForm, EveryRowTheRoutinesShowHasItsControl) {
    test::WhenModal([this] {
        // Each row its own control: two rows on one control would show one
        // of them and take the other's input.
        std::set<QWidget*> controls;
        for (int i = 0; i < ToolShownCount; ++i) {
            QWidget* control = dialog.ControlOf(static_cast<ToolShown>(i));
            EXPECT_NE(control, nullptr) << i;
            EXPECT_TRUE(controls.insert(control).second) << i;
        }
        QTest::mouseClick(dialog.SbtnCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(OpenToolDialog());
    EXPECT_TRUE(test::Logged("Sys:ToolDg Open"));
    EXPECT_TRUE(test::Logged("Sys:ToolDg Close"));
}

TEST_F(ToolDialogForm, CancelAfterEditingTwoLayersLeavesBoth) {
    const TRTool one = T(1), two = T(2);
    test::WhenModal([this] {
        Retype("EditToolDSpodni", "9");
        dialog.TabControl->setCurrentIndex(1);
        EXPECT_EQ(T(1).SpodniPrumer, 9);  // stored on leaving the tab
        Edit("EditJmNastroje")->setText("Jiná");
        dialog.TabControl->setCurrentIndex(0);
        EXPECT_EQ(Edit("EditToolDSpodni")->text(), "9");
        QTest::mouseClick(dialog.SbtnCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(OpenToolDialog());
    EXPECT_EQ(T(1).SpodniPrumer, one.SpodniPrumer);
    EXPECT_EQ(T(2).JmNastroje, two.JmNastroje);
}

TEST_F(ToolDialogForm, OkStoresAndTheCalculatorFollowsTheKeys) {
    T(1).SpodniPrumer = 6;
    T(1).PocetBritu = 2;
    T(1).Material.Fz = 0.05L;
    T(1).Material.MaxN = 24000;
    test::WhenModal([this] {
        dialog.PageControlTool->setCurrentIndex(1);
        Retype("EditToolN", "10000");
        EXPECT_EQ(Edit("EditToolVC")->text(), "188.496");
        EXPECT_EQ(Edit("EditToolVf")->text(), "1000");
        Retype("EditLayAngleA", "-30");
        QTest::mouseClick(dialog.SbtnOk, Qt::LeftButton);
    });
    EXPECT_TRUE(OpenToolDialog());
    EXPECT_EQ(T(1).Material.N, 10000);
    EXPECT_EQ(T(1).Material.Vf, 1000.0L / 60);
    EXPECT_EQ(T(1).Angle, -30);
    EXPECT_TRUE(test::Logged("Usr:Ok"));
}

TEST_F(ToolDialogForm, PlungeClassesKeepTheirOwnStrategies) {
    T(1).Material.Plunges[3].Method = 3;
    test::WhenModal([this] {
        dialog.PageControlTool->setCurrentIndex(2);
        dialog.TabControlToolPlunge->setCurrentIndex(3);
        EXPECT_TRUE(dialog.Control("GrBoxToolSpiral")->isVisibleTo(&dialog));
        EXPECT_FALSE(dialog.Control("GrBoxToolVert")->isVisibleTo(&dialog));
        EXPECT_FALSE(dialog.Control("EditToolSpiralPitch")->isVisibleTo(&dialog));
        QTest::mouseClick(dialog.SbtnOk, Qt::LeftButton);
    });
    EXPECT_TRUE(OpenToolDialog());
    EXPECT_EQ(T(1).Material.Plunges[3].Method, 3);
}

// The layer tabs are painted in the style's tab colours with "T" and the
// number from 15 pixels in; the plunge tabs and the tool's pages likewise
// through the styled tab bar.
TEST_F(ToolDialogForm, TheTabsArePaintedInTheStylesTabColours) {
    const TColourSet saved = Glob.ColourSet;
    test::UseShippedTabColours();
    EXPECT_NE(dynamic_cast<TStyledTabBar*>(dialog.TabControlToolPlunge), nullptr);
    EXPECT_NE(dynamic_cast<TStyledTabBar*>(dialog.PageControlTool->tabBar()), nullptr);
    auto* layers = dynamic_cast<TStyledTabBar*>(dialog.TabControl);
    ASSERT_NE(layers, nullptr);
    layers->setCurrentIndex(0);
    const QImage image = layers->grab().toImage();
    const QRect active = layers->tabRect(0), other = layers->tabRect(1);
    EXPECT_EQ(layers->tabText(0), "T1");
    EXPECT_EQ(image.pixelColor(active.right() - 1, active.bottom() - 1), test::ShippedColour("TabsActiveBckCol"));
    EXPECT_EQ(image.pixelColor(other.right() - 1, other.bottom() - 1), test::ShippedColour("TabsOtherBckCol"));
    EXPECT_GE(test::FirstColumnOf(image, active, test::ShippedColour("TabsActiveTextCol")), 0)
        << "the caption in the active text colour";
    const int ink = test::FirstColumnOf(image, active, test::ShippedColour("TabsActiveBckCol"), true);
    EXPECT_GE(ink, active.left() + 15);
    EXPECT_LT(ink, active.left() + 22);
    Glob.ColourSet = saved;
}

}  // namespace
}  // namespace tolvex
