#include "cam/LayerView.h"

#include <gtest/gtest.h>

#include "base/AppState.h"
#include "base/Log.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

using Present = std::array<bool, ToolLayerCount + 1>;

Present Layers(std::initializer_list<int> used) {
    Present p{};
    for (int n : used) p[static_cast<size_t>(n)] = true;
    return p;
}

// Layers without objects have their boxes and names disabled and are stored
// as not machined; the filling itself never turns a show box on.
TEST(LayerView, LayersWithoutObjectsAreDisabled) {
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(20);
    for (int n = 1; n <= 4; ++n) {
        Glob.Layer[static_cast<size_t>(n)].Show = 0;
        Glob.Layer[static_cast<size_t>(n)].Run = 1;
    }
    Glob.RTool[2].JmNastroje = "Fréza 3";
    Glob.RTool[2].Poznamka = "hrubování";
    TLayerViewState s;
    LayerViewShow(s, true, Layers({2, 3}));
    EXPECT_EQ(UiMode, UiLayerDialog);
    EXPECT_TRUE(test::Logged("Sys:ToolParDg Open"));
    struct Row {
        int n;
        bool enabled, descEnabled, show, machine;
    } const rows[] = {{1, false, false, false, false}, {2, true, true, false, true}, {3, true, true, false, true}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.n);
        const TLayerRow& row = s.rows[static_cast<size_t>(r.n)];
        EXPECT_EQ(row.enabled, r.enabled);
        EXPECT_EQ(row.descEnabled, r.descEnabled);
        EXPECT_EQ(row.show, r.show);
        EXPECT_EQ(row.machine, r.machine);
    }
    EXPECT_EQ(s.rows[2].desc, "Fréza 3 (hrubování)");
    LayerViewOk(s);
    EXPECT_EQ(Glob.Layer[1].Run, 0);
    EXPECT_EQ(Glob.Layer[4].Run, 0);
    EXPECT_EQ(Glob.Layer[2].Run, 1);

    // Without a drawing the names cannot be clicked; the program's layers can be switched.
    LayerViewShow(s, false, Layers({4}));
    EXPECT_FALSE(s.rows[4].descEnabled);
    EXPECT_TRUE(s.rows[4].enabled);
    LayerToolButton(s, 4);
    EXPECT_FALSE(test::LoggedWith("Usr:Layer edit Start"));
}

// Unchecking show clears machine; checking machine sets show.
TEST(LayerView, ShowAndMachineBoxesAreCoupled) {
    TLayerViewState s;
    LayerViewShow(s, true, Layers({3, 5}));
    LayerMachineClicked(s, 3, true);
    EXPECT_TRUE(s.rows[3].show);
    LayerShowClicked(s, 3, false);
    EXPECT_FALSE(s.rows[3].machine);
    EXPECT_FALSE(s.rows[3].show);
    LayerMachineClicked(s, 5, true);
    EXPECT_TRUE(s.rows[5].show);
    LayerMachineClicked(s, 5, false);
    EXPECT_TRUE(s.rows[5].show) << "unchecking machine keeps show";
    LayerShowClicked(s, 65, false);  // no such row: nothing
}

// Colours reach Glob only with OK; the view boxes keep their state for the
// next showing.
TEST(LayerView, ColoursAndViewElementsStoredOnlyByOk) {
    Glob.Layer[7].Color = 0x0000FF;
    Glob.Layer[66].Color = 0x00FF00;
    TLayerViewState s;
    LayerViewShow(s, true, Layers({7}));
    EXPECT_EQ(s.viewColours[1], 0x00FF00);
    EXPECT_EQ(s.viewShow, (std::array<bool, 4>{true, true, true, true}));
    s.rows[7].colour = 0xFF0000;
    s.viewColours[1] = 0x123456;
    s.viewShow[2] = false;
    LayerViewCancel();
    LayerViewClose(s);
    EXPECT_EQ(Glob.Layer[7].Color, 0x0000FF);
    EXPECT_EQ(Glob.Layer[66].Color, 0x00FF00);
    LayerViewShow(s, true, Layers({7}));
    EXPECT_FALSE(s.viewShow[2]);
    EXPECT_EQ(s.rows[7].colour, 0x0000FF);
    s.rows[7].colour = 0xFF0000;
    s.viewColours[1] = 0x123456;
    LayerViewOk(s);
    EXPECT_EQ(Glob.Layer[7].Color, 0xFF0000);
    EXPECT_EQ(Glob.Layer[66].Color, 0x123456);
    EXPECT_EQ(Glob.Layer[67].Show, 0);
    EXPECT_EQ(Glob.Layer[68].Show, 1);
}

TEST(LayerView, Sizes) {
    EXPECT_EQ(LayerViewHeight(1001), 800);
    EXPECT_EQ(LayerScrollHeight(800), 610);
    EXPECT_EQ(LayerButtonsTop(800), 719);
}

}  // namespace
}  // namespace tolvex
