#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProgramServices.h"
#include "lang/FormKeys.h"
#include "lang/LanguageSections.h"
#include "lang/NamedTexts.h"
#include "support/ScriptedOperator.h"
#include "ui/main/MainTexts.h"
#include "ui/main/jobfiles/JobFileDialogs.h"

namespace tolvex {
namespace {

// The form sections as the program wires them: each line goes to the
// section's table, which tells the forms (their display target) or sets a
// named text.
class LanguageKeys : public testing::Test {
protected:
    void SetUp() override {
        InstallProgramServices(op);
        InitMainTexts();
    }
    void TearDown() override {
        ResetProgramServices();
        InitMainTexts();
        StrPhaseOk = savedPhaseOk;
        StrIsoGcodes = savedIsoGcodes;
    }
    // The controls told, as form/control.
    std::vector<std::string> Told(const std::string& section, const std::string& key, const std::string& value) {
        op.shown.clear();
        ApplySectionLine(section, key, value);
        std::vector<std::string> told;
        for (const auto& s : op.shown) {
            FormText t;
            if (s.target == FormTextTarget && DecodeFormText(s.text, t) && t.value == value)
                told.push_back(t.form + "/" + t.control);
        }
        return told;
    }

    test::ScriptedOperator op;
    std::string savedPhaseOk = StrPhaseOk;
    std::string savedIsoGcodes = StrIsoGcodes;
};

TEST_F(LanguageKeys, KeysSetTheControlsTheirSectionNames) {
    using V = std::vector<std::string>;
    EXPECT_EQ(Told("[ConfirmDg]", "BITBTNYES", "Yes"), V{"TConfirmDialog/LabOk"});
    EXPECT_EQ(Told("[ConfirmDg]", "LABOK", "Yes"), V{}) << "not a key of this section";
    EXPECT_EQ(Told("[EndDg]", "LABOK", "Yes"), V{"TEndDialog/LabOk"});
    EXPECT_EQ(Told("[ConfirmDg]", "ENDDIALOG", "Konec"), V{}) << "another form's caption key";
    EXPECT_EQ(Told("[MainForm]", "LBSPINDLEUNITS", "rpm"),
              (V{"TMainForm/LbRunSpindleUnits", "TMainForm/LbIdleSpindleUnits"}));
    EXPECT_EQ(Told("[MainForm]", "LABFEED", "Feed"), V{"TMainForm/LabRunFeed"});
    EXPECT_EQ(Told("[YarvilConfigDg]", "TABSHEETEXIO", "Digital"), V{"TYarvilConfigDialog/TabSheetExtIO"});
    EXPECT_EQ(Told("[YarvilConfigDg]", "CHBOXUSEGL", "3D"), V{"TYarvilConfigDialog/CHBOXUSEGL"}) << "by rule";
    EXPECT_EQ(Told("[JogDg]", "HINTSBTNJOGSTEP1", "Step"), V{"TJogDialog/SBtnJogStep1"});
}

// A named text in a section that does not list it stays; a text two
// sections name takes the later line, in the main window and in the file
// dialogs alike.
TEST_F(LanguageKeys, NamedTextsFollowTheirOwnSections) {
    const std::string phase = StrPhaseOk;
    ApplySectionLine("[MainForm]", "STRPHASEOK", "Done");
    EXPECT_EQ(StrPhaseOk, phase);
    ApplySectionLine("[AtcRetryDg]", "STRPHASEOK", "Done");
    EXPECT_EQ(StrPhaseOk, "Done");

    ApplySectionLine("[MainForm]", "STRISOGCODEFILES", "ISO first");
    EXPECT_EQ(MainTexts[0], "ISO first");
    ApplySectionLine("[YarvilConfigDg]", "STRISOGCODEFILES", "ISO later");
    EXPECT_EQ(MainTexts[0], "ISO later");
    EXPECT_EQ(StrIsoGcodes, "ISO later");
}

}  // namespace
}  // namespace tolvex
