#include "lang/FormTextKeys.h"

#include <gtest/gtest.h>

#include "base/Operator.h"
#include "lang/FormKeyRows.h"
#include "lang/LanguageSections.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

using namespace keyrows;

// Two sections of made-up forms: every kind of key, a key that sets two
// controls, a hint on a control it names apart, and one named text each.
class FormKeys : public testing::Test {
protected:
    void SetUp() override {
        ClearLanguageSections();
        ClearNamedTexts();
        RegisterFormKeys(drill);
        RegisterFormKeys(main);
        RegisterNamedText("StrFeedUnits1", &feedUnits);
        RegisterNamedText("StrShared", &shared);
        RegisterNamedText("StrShared", &sharedCopy);
    }
    void TearDown() override {
        ClearLanguageSections();
        ClearNamedTexts();
    }
    std::vector<FormText> Told() {
        std::vector<FormText> told;
        for (const auto& s : op.shown) {
            FormText t;
            EXPECT_EQ(s.target, "FormText");
            EXPECT_TRUE(DecodeFormText(s.text, t));
            told.push_back(t);
        }
        op.shown.clear();
        return told;
    }

    const FormKeyTable drill{"[DrillParamDg]",
                             "TDrillParamDialog",
                             {Form("DrillParamDialog"), Cap("LabTraverseZ"), Cap("LabPosError", {"LabX", "LabZ"}),
                              Hint("HintTraverseZ", {"EditDrillTraverseZ"}), Hint("HintSbtnOk"),
                              Named("StrFeedUnits1"), Named("StrShared")}};
    const FormKeyTable main{"[MainForm]", "TMainForm", {Menu("ExitMnu"), Named("StrShared")}, true};
    std::string feedUnits = "(mm/s)";
    std::string shared = "a";
    std::string sharedCopy = "a";
    test::ScriptedOperator op;
    OperatorScope scope{op};
};

bool Same(const FormText& a, const FormText& b) {
    return a.form == b.form && a.control == b.control && a.kind == b.kind && a.value == b.value;
}

TEST_F(FormKeys, EachKindOfKeyReachesItsTarget) {
    struct Case {
        const char* section;
        const char* key;
        std::vector<FormText> told;
    };
    const Case cases[] = {
        {"[DrillParamDg]", "DRILLPARAMDIALOG", {{"TDrillParamDialog", "", FormTextKind::WindowCaption, "v"}}},
        {"[DrillParamDg]", "LABTRAVERSEZ", {{"TDrillParamDialog", "LabTraverseZ", FormTextKind::Caption, "v"}}},
        {"[DrillParamDg]", "LABPOSERROR",
         {{"TDrillParamDialog", "LabX", FormTextKind::Caption, "v"}, {"TDrillParamDialog", "LabZ", FormTextKind::Caption, "v"}}},
        {"[DrillParamDg]", "HINTTRAVERSEZ", {{"TDrillParamDialog", "EditDrillTraverseZ", FormTextKind::Hint, "v"}}},
        {"[DrillParamDg]", "HINTSBTNOK", {{"TDrillParamDialog", "SbtnOk", FormTextKind::Hint, "v"}}},
        {"[DrillParamDg]", "LABUNKNOWN", {}},
        {"[DrillParamDg]", "", {}},
        {"[MainForm]", "EXITMNU", {{"TMainForm", "ExitMnu", FormTextKind::Menu, "v"}}},
        {"[MainForm]", "LABANY", {{"TMainForm", "LABANY", FormTextKind::CaptionByRule, "v"}}},
        {"[MainForm]", "[MAINFORM]", {}},
        {"[MainForm]", "LABTRAVERSEZ", {{"TMainForm", "LABTRAVERSEZ", FormTextKind::CaptionByRule, "v"}}},
    };
    for (const Case& c : cases) {
        ApplySectionLine(c.section, c.key, "v");
        const std::vector<FormText> told = Told();
        ASSERT_EQ(told.size(), c.told.size()) << c.section << c.key;
        for (size_t i = 0; i < told.size(); ++i) EXPECT_TRUE(Same(told[i], c.told[i])) << c.key << " " << i;
    }
}

// A named text is set only from a section that lists it; one named by two
// sections takes the last line, in every place it is kept; it holds at most
// 255 characters.
TEST_F(FormKeys, NamedTextsBelongToTheirSections) {
    ApplySectionLine("[MainForm]", "STRFEEDUNITS1", "(in/s)");
    EXPECT_EQ(feedUnits, "(mm/s)");
    ApplySectionLine("[DrillParamDg]", "STRFEEDUNITS1", "(in/s)");
    EXPECT_EQ(feedUnits, "(in/s)");

    ApplySectionLine("[MainForm]", "STRSHARED", "first");
    ApplySectionLine("[DrillParamDg]", "STRSHARED", "second");
    EXPECT_EQ(shared, "second");
    EXPECT_EQ(sharedCopy, "second");
    EXPECT_TRUE(SetNamedText("strshared", std::string(300, 'x')));
    EXPECT_EQ(shared.size(), 255u);
    EXPECT_FALSE(SetNamedText("StrNobody", "x"));
}

// A named text that a caption or a file name follows ("Parametry obrábění: "
// and the file) keeps its closing blank when a language line, which loses
// its trailing blanks, replaces it; other texts are taken as they stand.
TEST_F(FormKeys, ANamedTextJoinedToWhatFollowsKeepsItsBlank) {
    std::string caption = "Parametry obrábění: ";
    RegisterNamedText("StrToolDialog", &caption);
    ApplySectionLine("[DrillParamDg]", "STRFEEDUNITS1", "(in/s)");
    EXPECT_EQ(feedUnits, "(in/s)");
    EXPECT_TRUE(SetNamedText("StrToolDialog", "Machining parameters:"));
    EXPECT_EQ(caption + "a.mil", "Machining parameters: a.mil");
}

TEST_F(FormKeys, AFormTextSurvivesItsEncoding) {
    const FormText t{"TJogDialog", "LabJogPos", FormTextKind::Hint, "Poloha = a\tb"};
    FormText back;
    ASSERT_TRUE(DecodeFormText(EncodeFormText(t), back));
    EXPECT_TRUE(Same(t, back));
    EXPECT_FALSE(DecodeFormText("TJogDialog", back));
    EXPECT_FALSE(DecodeFormText(std::string("a\x1f" "b\x1f" "9\x1f" "v"), back));
}

}  // namespace
}  // namespace tolvex
