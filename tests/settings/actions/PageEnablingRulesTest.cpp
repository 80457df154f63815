/*
 * Checks the rules that enable, grey or untick controls when another control on a settings page
 * changes. Each test sets fields in a TConfigControls by control name, calls the rule or click
 * handler directly and reads the flags back, so no window is needed. A handler sees only what the
 * test stored beforehand, so the inputs must be set before the call.
 */
#include "settings/actions/PageEnablingRules.h"

#include <gtest/gtest.h>

namespace tolvex {
namespace {

// The length corrections: static ones grey the dynamic check, the measuring
// after a change and the limits whatever the check box holds.
TEST(PageEnablingRules, AtcCorrections) {
    // The limits need both conditions: dynamic corrections chosen and the check ticked. The first
    // case has the check ticked under static corrections, and the limits still stay grey.
    const struct {
        bool dynamic, check;
        bool checkEnabled, limitsEnabled;
    } cases[] = {{false, true, false, false}, {true, false, true, false}, {true, true, true, true}};
    for (const auto& c : cases) {
        // A new set for each case keeps flags left by the previous one from hiding a rule that
        // does nothing.
        TConfigControls controls;
        controls["RbtnAtcDynamicCorr"].checked = c.dynamic;
        controls["ChBoxAtcDynamicCheck"].checked = c.check;
        UpdateAtcCorrControls(controls);
        EXPECT_EQ(controls["ChBoxAtcDynamicCheck"].enabled, c.checkEnabled);
        EXPECT_EQ(controls["ChBoxAtcMeaAfterTC"].enabled, c.checkEnabled);
        EXPECT_EQ(controls["EditMaxCorrErrPlus"].enabled, c.limitsEnabled);
        EXPECT_EQ(controls["LabDynCheckSafe"].enabled, c.limitsEnabled);
    }
}

// Dynamic corrections only with a fixed sensor; without one the static
// ones are chosen and the dynamic check follows.
TEST(PageEnablingRules, DynamicCorrectionsOnlyWithAFixedSensor) {
    // Every case starts with dynamic corrections chosen, so dynamicKept tells whether the rule
    // left that choice or moved it to the static button.
    const struct {
        const char* sensor;
        bool dynamicEnabled, dynamicKept;
    } cases[] = {{"RBtnNoSensor", false, false},
                 {"RBtnPohybSens", false, false},
                 {"RBtnPevnySens", true, true},
                 {"RBtnObaSens", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sensor);
        TConfigControls controls;
        controls[c.sensor].checked = true;
        controls["RbtnAtcDynamicCorr"].checked = true;
        controls["ChBoxAtcDynamicCheck"].checked = true;
        AtcCorrBySensors(controls);
        EXPECT_EQ(controls["RbtnAtcDynamicCorr"].enabled, c.dynamicEnabled);
        EXPECT_EQ(controls["RbtnAtcDynamicCorr"].checked, c.dynamicKept);
        EXPECT_EQ(controls["RBtnAtcStaticCorr"].checked, !c.dynamicKept);
        EXPECT_EQ(controls["ChBoxAtcDynamicCheck"].enabled, c.dynamicKept);
    }
}

TEST(PageEnablingRules, FixedSensorBoxesExcludeEachOther) {
    TConfigControls c;
    // Both boxes are ticked by hand, a state the handlers must resolve: the box whose handler runs
    // wins and the other is unticked.
    c["ChBoxPevnyAutoMea"].checked = true;
    c["ChBoxPevnyTlac"].checked = true;
    ChBoxPevnyTlacClick(c);
    EXPECT_FALSE(c["ChBoxPevnyAutoMea"].checked);
    EXPECT_FALSE(c["ChBoxPevnyAutoMea"].enabled);
    c["ChBoxPevnyTlac"].checked = false;
    ChBoxPevnyTlacClick(c);
    EXPECT_TRUE(c["ChBoxPevnyAutoMea"].enabled);

    // The same conflict from the other side. The automatic box only unticks its rival, whereas the
    // button box also greyed the automatic one.
    c["ChBoxPevnyTlac"].checked = true;
    c["ChBoxPevnyAutoMea"].checked = true;
    ChBoxPevnyAutoMeaClick(c);
    EXPECT_FALSE(c["ChBoxPevnyTlac"].checked);
    EXPECT_TRUE(c["ChBoxPevnyAutoMea"].checked);
    EXPECT_TRUE(c["ChBoxPevnyAutoMea"].enabled) << "unticking the button box by program makes it available";
}

TEST(PageEnablingRules, ChoicesOnTheSamePage) {
    TConfigControls c;
    // One set of controls serves all types, so type 4 must enable the angle and type 5 must grey
    // it again.
    for (int type = 0; type < 8; ++type) {
        c["CboxAxisAType"].index = type;
        CboxAxisATypeChange(c);
        EXPECT_EQ(c["EditMaxTangAngle"].enabled, type == 4) << type;
    }
    c["CboxIntrRetractToMcs"].index = 0;
    CboxIntrRetractToMcsChange(c);
    EXPECT_FALSE(c["EditIntrRetractWcs"].enabled);
    c["CboxIntrRetractToMcs"].index = 1;
    CboxIntrRetractToMcsChange(c);
    EXPECT_TRUE(c["EditIntrRetractWcs"].enabled);

    // These two rules are checked only in the switched-off direction.
    c["RbtnCalOnStart"].checked = false;
    IndepZCalAfterRefRule(c);
    EXPECT_FALSE(c["ChBoxIndepZCalAfterRef"].enabled);
    c["ChBoxUseGL"].checked = false;
    SetGLCfgTab(c);
    EXPECT_FALSE(c["GrBoxGLConfig"].enabled);
    EXPECT_FALSE(c["TrBGLLimAlpha"].enabled);
}

}  // namespace
}  // namespace tolvex
