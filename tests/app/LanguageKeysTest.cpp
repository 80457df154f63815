/*
 * Feeds single lines of a language file to ApplySectionLine and checks where they land. A line
 * either tells a text to form controls, which the scripted operator records, or sets a named text
 * kept in a global. The fixture wires the program's services to that operator before a test and
 * takes them out afterwards, because the globals outlive the test. The last test needs no wiring:
 * it collects the key tables and compares their sizes with fixed numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ProgramServices.h"
#include "cam/CamLanguageKeys.h"
#include "job/readers/JobLanguageKeys.h"
#include "manual/ManualLanguageKeys.h"
#include "mainwindow/window/MainLanguageKeys.h"
#include "lang/FormTextKeys.h"
#include "lang/LanguageSections.h"
#include "job/estimate/PathLengths.h"
#include "lang/NamedTexts.h"
#include "manual/DrillPanel.h"
#include "manual/MpgPanel.h"
#include "support/ScriptedOperator.h"
#include "mainwindow/common/MainTexts.h"
#include "mainwindow/jobfiles/JobFileDialogs.h"
#include "mainwindow/joblist/JobList.h"

namespace tolvex {
namespace {

// The form sections as the program wires them: each line goes to the
// section's table, which tells the forms (their display target) or sets a
// named text.
class LanguageKeys : public testing::Test {
protected:
    // The operator must be in place before a line is applied, since Told finds its results in
    // op.shown.
    void SetUp() override {
        InstallProgramServices(op);
        InitMainTexts();
    }
    void TearDown() override {
        ResetProgramServices();
        InitMainTexts();
        // NamedTextsFollowTheirOwnSections overwrites these two globals, so their earlier values
        // go back for the tests that follow in the same process.
        StrPhaseOk = savedPhaseOk;
        StrIsoGcodes = savedIsoGcodes;
    }
    // The controls told, as form/control.
    std::vector<std::string> Told(const std::string& section, const std::string& key, const std::string& value) {
        // What earlier calls showed is dropped, so the result belongs to this one line.
        op.shown.clear();
        ApplySectionLine(section, key, value);
        std::vector<std::string> told;
        for (const auto& s : op.shown) {
            FormText t;
            // The operator may receive other displays too. Only a FormText that decodes and
            // carries this very value counts, and t is read only after the decoding succeeded.
            if (s.target == "FormText" && DecodeFormText(s.text, t) && t.value == value)
                told.push_back(t.form + "/" + t.control);
        }
        return told;
    }

    test::ScriptedOperator op;
    // Both copies are taken when the fixture is constructed, before SetUp runs, so they hold the
    // values from before the test.
    std::string savedPhaseOk = StrPhaseOk;
    std::string savedIsoGcodes = StrIsoGcodes;
};

// An empty list means that no control was told the value. The result holds form and control only,
// so these lines do not check whether a text serves as a caption or a hint.
TEST_F(LanguageKeys, KeysSetTheControlsTheirSectionNames) {
    using V = std::vector<std::string>;
    // A key need not resemble its control: here BITBTNYES sets LabOk, while in [EndDg] the key for
    // a LabOk is LABOK itself.
    EXPECT_EQ(Told("[ConfirmDg]", "BITBTNYES", "Yes"), V{"TConfirmDialog/LabOk"});
    EXPECT_EQ(Told("[ConfirmDg]", "LABOK", "Yes"), V{}) << "not a key of this section";
    EXPECT_EQ(Told("[EndDg]", "LABOK", "Yes"), V{"TEndDialog/LabOk"});
    EXPECT_EQ(Told("[ConfirmDg]", "ENDDIALOG", "Konec"), V{}) << "another form's caption key";
    // One key may set two controls. The vectors compare element by element, so the order, run
    // before idle, is checked as well.
    EXPECT_EQ(Told("[MainForm]", "LBSPINDLEUNITS", "rpm"),
              (V{"TMainForm/LbRunSpindleUnits", "TMainForm/LbIdleSpindleUnits"}));
    EXPECT_EQ(Told("[MainForm]", "LABFEED", "Feed"), V{"TMainForm/LabRunFeed"});
    EXPECT_EQ(Told("[YarvilConfigDg]", "TABSHEETEXIO", "Digital"), V{"TYarvilConfigDialog/TabSheetExtIO"});
    // The control comes out spelled exactly like the upper-case key, unlike TabSheetExtIO above,
    // which has its own spelling.
    EXPECT_EQ(Told("[YarvilConfigDg]", "CHBOXUSEGL", "3D"), V{"TYarvilConfigDialog/CHBOXUSEGL"}) << "by rule";
    EXPECT_EQ(Told("[JogDg]", "HINTSBTNJOGSTEP1", "Step"), V{"TJogDialog/SBtnJogStep1"});
    EXPECT_EQ(Told("[MpgDg]", "LABMPGAIRBLOW", "Blow"), V{"TMpg/LabMpgblow"});
    EXPECT_EQ(Told("[MpgDg]", "HINTSBTNMPGCOORDSYSSWITCH", "MCS/WCS"), V{"TMpg/LabMpgCoordSet"});
    EXPECT_EQ(Told("[DrillParamDg]", "HINTTRAVERSEZ", "Retract"), V{"TDrillParamDialog/EditDrillTraverseZ"});
    EXPECT_EQ(Told("[DrillDg]", "SBTNDRILLSTEP6", "Cont"), V{}) << "the sixth step has no key";
    EXPECT_EQ(Told("[ViewDg]", "BTNSPOLPARAM", "Common"), V{"TViewDialog/SbtnSpolpar"});
    EXPECT_EQ(Told("[GenParDg]", "BITBTNCANCEL", "Cancel"), V{"TGenParamDialog/SbtnCancel"});
    EXPECT_EQ(Told("[LengthDg]", "BITBTNOK", "OK"), V{"TLengthDialog/SbtnOk"});
    EXPECT_EQ(Told("[JoblistDg]", "CHBOXFULLPATH", "Full path"), V{"TJobListdialog/ChBoxFullPath"});
    EXPECT_EQ(Told("[NewJobDg]", "LABCYCLESCOUNT", "Cycles"), V{"TNewJobDialog/LabCyclesCount"});
    EXPECT_EQ(Told("[JoblistDg]", "LABCYCLESCOUNT", "Cycles"), V{}) << "the job dialog's key";
}

// The named texts of the manual panels, the path lengths and the job list:
// each from its own section only, cut to 255 characters; StrBtnOn is the
// hand-wheel panel's text, which the new-tool dialog's section reaches too.
TEST_F(LanguageKeys, PanelAndListTextsFollowTheirSections) {
    // The fixture restores only two strings, so this test copies the whole tables and writes them
    // back at its end. Its checks are EXPECT, which do not leave the test early and skip that.
    const TMpgTexts mpg = MpgTexts;
    const TDrillTexts drill = DrillTexts;
    const TLengthTexts length = LengthTexts;
    const std::string yes = StrJobListYes;

    ApplySectionLine("[MpgDg]", "STRMCS", "MKS");
    ApplySectionLine("[DrillParamDg]", "STRENDAT", "End at: ");
    ApplySectionLine("[LengthDg]", "STRSUM", "Sum");
    ApplySectionLine("[JoblistDg]", "STRJOBLISTYES", std::string(300, 'y'));
    ApplySectionLine("[NewToolDg]", "STRBTNON", "AN");
    EXPECT_EQ(MpgTexts.StrMCS, "MKS");
    EXPECT_EQ(DrillTexts.StrEndAt, "End at: ");
    EXPECT_EQ(LengthTexts.StrSum, "Sum");
    EXPECT_EQ(StrJobListYes, std::string(255, 'y'));
    EXPECT_EQ(MpgTexts.StrBtnOn, "AN");
    ApplySectionLine("[MpgDg]", "STRBTNON", "ZAP");
    EXPECT_EQ(MpgTexts.StrBtnOn, "ZAP");

    // These keys stand in sections that do not own them. Sum and "End at: " were set above, so a
    // line that got through would show as x.
    ApplySectionLine("[MainForm]", "STRSUM", "x");
    ApplySectionLine("[DrillDg]", "STRENDAT", "x");
    ApplySectionLine("[NewJobDg]", "STRJOBLISTNO", "x");
    ApplySectionLine("[JogDg]", "STRWCS", "x");
    EXPECT_EQ(LengthTexts.StrSum, "Sum");
    EXPECT_EQ(DrillTexts.StrEndAt, "End at: ");
    EXPECT_NE(StrJobListNo, "x");
    EXPECT_EQ(MpgTexts.StrWCS, "WCS");

    MpgTexts = mpg;
    DrillTexts = drill;
    LengthTexts = length;
    StrJobListYes = yes;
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

// As many keys per section as translators write against: a key left out or
// written twice shows here.
TEST(LanguageKeyTables, SectionsHoldTheirKeys) {
    // The numbers are written by hand, so adding or removing a key in one of these sections needs
    // its number changed here too.
    const struct {
        const char* section;
        size_t keys;
    } cases[] = {{"[DrillDg]", 6},  {"[DrillParamDg]", 33}, {"[MpgDg]", 19},   {"[ViewDg]", 11},
                 {"[GenParDg]", 15}, {"[LengthDg]", 11},   {"[NewJobDg]", 6}, {"[JoblistDg]", 21}};
    std::vector<const FormKeyTable*> all;
    for (const auto* list : {&ManualLanguageKeys(), &CamLanguageKeys(), &JobLanguageKeys(), &MainLanguageKeys()})
        all.insert(all.end(), list->begin(), list->end());
    for (const auto& c : cases) {
        const FormKeyTable* table = nullptr;
        // The std::string makes this compare characters, not the address in c.section. There is no
        // break, so of two tables with the same section name the last would be counted.
        for (const FormKeyTable* t : all)
            if (std::string(t->section) == c.section) table = t;
        // ASSERT leaves the test here, before a null table would be dereferenced below.
        ASSERT_NE(table, nullptr) << c.section;
        EXPECT_EQ(table->keys.size(), c.keys) << c.section;
    }
}

}  // namespace
}  // namespace tolvex
