/*
 * Checks what a settings sub-page should look like for the units and options chosen. SubPageShow
 * takes a sheet name and the controls and fills a TSubPageView with two lists: parts to enable or
 * grey, and grids to colour. A unit's presence comes from its address box and its version text, so
 * the tests change one of these and compare the resulting view. A part missing from the list is
 * one the page leaves alone, which differs from a part listed as off.
 */
#include "settings/actions/SubPageRules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "config/Glob.h"
#include "lang/NamedTexts.h"

namespace tolvex {
namespace {

class SubPageRulesTest : public ::testing::Test {
protected:
    // Every unit starts out present, with an address entry other than 8 and a version text that is
    // not StrUnknown. A test then takes away only the unit it is about.
    void SetUp() override {
        savedUnknown_ = StrUnknown;
        for (const char* box : {"CBoxIpAdr", "CBoxIp2Adr", "CBoxIp3Adr", "CBoxFrekvAdr", "CboxFrekv2Adr", "CBoxDIO1Adr"})
            controls[box].index = 2;
        for (const char* version : {"EditVerIP", "EditVerIp2", "EditVerIp3", "EditVerFrekv", "EditVerFrekv2", "EditVerDIO1"})
            controls[version].text = "v2.40";
        // A distinctive colour, so a present unit's grid can be told from one painted
        // AbsentGridColour.
        SetCsValue(Glob.ColourSet, CsField::TabTextCol, 0x123456);
    }
    void TearDown() override { StrUnknown = savedUnknown_; }

    TSubPageView Show(const std::string& sheet) {
        TSubPageView view;
        EXPECT_TRUE(SubPageShow(sheet, controls, view)) << sheet;
        return view;
    }
    // Returns whether the page has a rule for the part, not whether the part is enabled. The state
    // goes to on, which keeps its old value when nothing is found.
    static bool EnabledOf(const TSubPageView& v, TRuledPart part, bool& on) {
        const auto it = std::find_if(v.enabled.begin(), v.enabled.end(), [&](const auto& e) { return e.first == part; });
        if (it == v.enabled.end()) return false;
        on = it->second;
        return true;
    }

    TConfigControls controls;
    std::string savedUnknown_;
};

// The not-used entry (index 8) wins over any version text; the version box
// showing StrUnknown, as the language file has it now, counts as absent;
// any other text, an empty one too, as present.
TEST_F(SubPageRulesTest, UnitPresence) {
    // The text is compared exactly and with the current StrUnknown: once that is "unknown", a box
    // still showing "neznámá" counts as a present unit.
    const struct {
        const char* name;
        int index;
        const char* version;
        const char* unknown;
        bool present;
    } cases[] = {
        {"answered", 1, "v2.40", "neznámá", true},
        {"not used", 8, "v2.40", "neznámá", false},
        {"no answer", 1, "neznámá", "neznámá", false},
        {"no answer, replaced text", 1, "unknown", "unknown", false},
        {"old text after replacement", 1, "neznámá", "unknown", true},
        {"case differs", 1, "Neznámá", "neznámá", true},
        {"empty version", 1, "", "neznámá", true},
    };
    for (const auto& c : cases) {
        controls["CBoxIp2Adr"].index = c.index;
        controls["EditVerIp2"].text = c.version;
        StrUnknown = c.unknown;
        EXPECT_EQ(UnitPresent(controls, "CBoxIp2Adr", "EditVerIp2"), c.present) << c.name;
    }
}

TEST_F(SubPageRulesTest, AnUnusedInterpolatorGreysItsSubPagesAndSilversItsGrids) {
    // The version text stays at v2.40, so the not-used entry alone must make the unit absent.
    controls["CBoxIp2Adr"].index = 8;
    for (const char* sheet : {"TabSheetOutsAux1", "TabSheetInAux1", "TabSheetMechAux1"}) {
        const TSubPageView v = Show(sheet);
        // An empty list would let the loop below pass without checking anything.
        ASSERT_FALSE(v.enabled.empty()) << sheet;
        for (const auto& [part, on] : v.enabled) EXPECT_FALSE(on) << sheet << " " << static_cast<int>(part.what);
    }
    const TSubPageView mech = Show("TabSheetMechAux1");
    bool on = true;
    ASSERT_TRUE(EnabledOf(mech, {Ruled::AxisOrigins, 1}, on));
    // The && makes sure that on is read only after EnabledOf has written it.
    EXPECT_TRUE(EnabledOf(mech, {Ruled::MechanicsGrid, 1}, on) && !on) << "the grid follows the unit too";
    EXPECT_EQ(mech.gridColours,
              (std::vector<std::pair<TRuledPart, uint32_t>>{{{Ruled::MechanicsGrid, 1}, AbsentGridColour}}));
    EXPECT_EQ(Show("TabSheetInMain").gridColours,
              (std::vector<std::pair<TRuledPart, uint32_t>>{{{Ruled::InputGrid, 0}, 0x123456}}));
    // The main unit's page covers the jerk captions of all three units.
    EXPECT_TRUE(EnabledOf(Show("TabSheetMechMain"), {Ruled::JerkCaption, 2}, on) && on);
}

// A DIO grid only turns silver: it stays enabled so its line editor opens.
TEST_F(SubPageRulesTest, AbsentDioUnitOnlyColoursItsGrid) {
    // The address entry stays valid here, so absence comes from the version text alone.
    controls["EditVerDIO1"].text = StrUnknown;
    const TSubPageView v = Show("TabDIO1");
    EXPECT_TRUE(v.enabled.empty());
    EXPECT_EQ(v.gridColours,
              (std::vector<std::pair<TRuledPart, uint32_t>>{{{Ruled::DioInputGrid, 1}, AbsentGridColour}}));
}

// The main spindle leaves its dwell controls alone; spindle 2 switches its own.
TEST_F(SubPageRulesTest, SpindleSubPages) {
    // Both spindles are made absent, so a part not listed below is left alone by rule and not
    // because its unit is present.
    controls["CBoxFrekvAdr"].index = 8;
    controls["CboxFrekv2Adr"].index = 8;
    bool on = true;
    const TSubPageView main = Show("TabSheetSpinMain");
    EXPECT_TRUE(EnabledOf(main, {Ruled::SpindleSpeedRange, 0}, on) && !on);
    EXPECT_TRUE(EnabledOf(main, {Ruled::SpindleTestSwitch, 0}, on) && !on);
    EXPECT_FALSE(EnabledOf(main, {Ruled::SpindleDwells, 0}, on));
    EXPECT_FALSE(EnabledOf(main, {Ruled::SpindleRpmCaption, 0}, on));
    const TSubPageView aux = Show("TabSheetSpinAux1");
    // The exact count catches a rule added or dropped, and the loop catches one aimed at the wrong
    // spindle.
    EXPECT_EQ(aux.enabled.size(), 8u);
    for (const auto& [part, partOn] : aux.enabled) EXPECT_EQ(part.unit, 1) << static_cast<int>(part.what);
    EXPECT_TRUE(EnabledOf(aux, {Ruled::SpindleDwells, 1}, on) && !on);
    // Its test switch stays as it is: no routine drives that spindle.
    EXPECT_FALSE(EnabledOf(aux, {Ruled::SpindleTestSwitch, 1}, on));
}

TEST_F(SubPageRulesTest, CheckBoxPages) {
    // These pages follow a check box instead of a unit's presence, and each Show builds a fresh
    // view from the box's current state.
    bool on = true;
    controls["ChBoxUseMpg"].checked = false;
    EXPECT_TRUE(EnabledOf(Show("TabSheetMpg"), {Ruled::MpgSettings, 0}, on) && !on);
    controls["ChBoxUseMpg"].checked = true;
    EXPECT_TRUE(EnabledOf(Show("TabSheetMpg"), {Ruled::MpgSettings, 0}, on) && on);

    controls["ChBoxIndepZUse"].checked = false;
    const TSubPageView z = Show("TabSheetNezavZbasic");
    EXPECT_TRUE(EnabledOf(z, {Ruled::IndepZSettings, 0}, on) && !on);
    EXPECT_FALSE(EnabledOf(z, {Ruled::IndepZInputGrid, 0}, on)) << "the grid itself stays enabled";
    EXPECT_EQ(z.gridColours.at(0).second, AbsentGridColour);

    // SubPageShow is called directly because Show expects a sheet that has rules, and this one
    // must return false.
    TSubPageView none;
    EXPECT_FALSE(SubPageShow("TabSheetMisc", controls, none));
}

}  // namespace
}  // namespace tolvex
