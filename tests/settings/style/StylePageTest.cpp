#include "settings/style/StylePage.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/StartVars.h"
#include "comm/HwLink.h"
#include "config/StyleStep.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "lang/StyleFile.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"
#include "settings/style/StyleEdit.h"
#include "settings/dialog/ConfigDialogFrame.h"
#include "settings/dialog/ParamEdit.h"

namespace tolvex {
namespace {

// Styles "Modra" (FormCol 1) and "Zelena" (FormCol 2) in the test's Img/,
// with a picture each; the configured one is Modra and the dialog is open.
class StylePage : public testing::Test {
protected:
    void SetUp() override {
        Log.SetSysLogSize(500);
        Log.SysRing().Clear();
        std::filesystem::create_directories(dir.File("Img/Modra"));
        std::filesystem::create_directories(dir.File("Img/Zelena"));
        Style("Modra", 1);
        Style("Zelena", 2);
        dir.Write("Img/Modra/Btn63x63.bmp", "blue picture");
        dir.Write("Img/Zelena/Btn63x63.bmp", "green picture");
        Glob.GuiStyle = "Modra";
        ReadStyleFile(dir.File("Img/Modra.ysf"), Glob.ColourSet);
        StyleHooks().applyToAllForms = [this](const TColourSet& set) { walks.push_back(set); };
        StyleToEdit();
        StylePageOpens();
        ColSetToEdit(ConfigStyleEdit.set, page);
    }
    void TearDown() override {
        StyleHooks() = {};
        ForgetStyleEdit();
    }

    void Style(const std::string& name, int32_t formCol) {
        TColourSet set{};
        SetCsValue(set, CsField::FormCol, formCol);
        ASSERT_TRUE(WriteStyleFile(dir.File("Img/" + name + ".ysf"), set));
    }
    int32_t FormColOf(const std::string& name) {
        TColourSet set{};
        ReadStyleFile(dir.File("Img/" + name + ".ysf"), set);
        return CsValue(set, CsField::FormCol);
    }
    int Index(const std::string& name) {
        const auto& s = StylePageState.styles;
        return static_cast<int>(std::find(s.begin(), s.end(), name) - s.begin());
    }

    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope{op};
    TConfigControls page;
    std::vector<TColourSet> walks;
};

TEST_F(StylePage, ListsTheStyleFilesAndFindsANameInAnyCase) {
    dir.Write("Img/bad name.ysf", "");
    dir.Write("Img/Notes.txt", "");
    EXPECT_EQ(ReadStyles(), (std::vector<std::string>{"Modra", "Zelena"})) << "only names a style can take";
    EXPECT_EQ(StylePageState.selected, Index("Modra"));
    EXPECT_EQ(StyleIndexByname(StylePageState.styles, "ZELENA"), 1);
    EXPECT_EQ(StyleIndexByname(StylePageState.styles, "Cervena"), 0);
    EXPECT_EQ(StyleIndexByname({}, "Modra"), 0);
}

// The widths: a decimal comma is cut to its whole part; a negative number or
// text keeps the width; the group frame keeps its low 8 bits. What the page
// has no control for stays as it was in the set.
TEST_F(StylePage, WidthsAndValuesThePageDoesNotShow) {
    struct Case {
        const char* text;
        int32_t expected;
    };
    const Case cases[] = {{"2,7", 2}, {"4", 4}, {"-1", 5}, {"abc", 5}, {"", 5}};
    for (const Case& c : cases) {
        TColourSet set{};
        SetCsValue(set, CsField::PanelBordWidth, 5);
        page["EditPanelBordWidth"].text = c.text;
        EditToColSet(page, set);
        EXPECT_EQ(CsValue(set, CsField::PanelBordWidth), c.expected) << c.text;
    }
    TColourSet set{};
    SetCsValue(set, CsField::StatbarTextCol, 77);
    SetCsValue(set, CsField::LabNormCol, 78);
    SetCsValue(set, CsField::LabNormBold, 1);
    page["EditGrBoxBordWidth"].text = "300";
    page["ChBoxLabTextErrBold"].checked = true;
    EditToColSet(page, set);
    EXPECT_EQ(CsValue(set, CsField::GrBoxBordWidth), 300 & 0xFF);
    EXPECT_EQ(CsValue(set, CsField::LabErrTextBold), 1);
    EXPECT_EQ(CsValue(set, CsField::StatbarTextCol), 77);
    EXPECT_EQ(CsValue(set, CsField::LabNormCol), 78);
    EXPECT_EQ(CsValue(set, CsField::LabNormBold), 1);

    TConfigControls shown;
    ColSetToEdit(set, shown);
    EXPECT_TRUE(shown["ChBoxLabTextErrBold"].checked);
    EXPECT_EQ(shown["EditGrBoxBordWidth"].text, "44");
    int controls = 0;
    for (const StyleGroup& g : StyleGroups()) controls += static_cast<int>(g.rows.size());
    EXPECT_EQ(StyleGroups().size(), 17u);
    EXPECT_EQ(controls, ColourFieldCount - 3) << "every value but the three without a control";
}

// Choosing saves the shown style only when the page changed it, then shows,
// previews and configures the chosen one; Cancel, also after an OK that a
// refused entry stopped, gives the configured style back to the forms.
TEST_F(StylePage, ChoosingSavesOnlyAnEditedStyle) {
    const std::string before = dir.Read("Img/Modra.ysf");
    ChooseStyle(Index("Zelena"), page);
    EXPECT_EQ(dir.Read("Img/Modra.ysf"), before) << "nothing was edited";
    EXPECT_EQ(Glob.GuiStyle, "Zelena");
    EXPECT_EQ(ConfigStyleEdit.name, "Zelena");
    EXPECT_EQ(page["ShFormCol"].color, 2u);
    ASSERT_EQ(walks.size(), 1u);
    EXPECT_EQ(CsValue(walks[0], CsField::FormCol), 2);

    page["ShFormCol"].color = 9;
    ChooseStyle(Index("Modra"), page);
    EXPECT_EQ(FormColOf("Zelena"), 9) << "the edited style keeps its change";
    EXPECT_EQ(FormColOf("Modra"), 1);
    EXPECT_EQ(page["ShFormCol"].color, 1u);

    ChooseStyle(Index("Zelena"), page);
    StyleForOk(page);  // an OK that a refused entry stopped
    StylePageCancelled();
    EXPECT_EQ(Glob.GuiStyle, "Modra");
    EXPECT_EQ(CsValue(walks.back(), CsField::FormCol), 1) << "the forms take the configured style again";
}

// A style whose file is damaged (here: colours missing) is refused with the
// file and the cause, and kept aside: the page stays with the style it
// showed, nothing is previewed and the configured style stays, so OK
// cannot make a black-on-black set the program's look.
TEST_F(StylePage, ADamagedStyleIsRefusedWithItsCause) {
    const std::string damaged = "[Yarvil Tolvex ColorSet file]\r\n FormCol=2\r\n";
    dir.Write("Img/Zelena.ysf", damaged);
    op.Then(MrOk, {}, "TTolvMsgDialog");
    ChooseStyle(Index("Zelena"), page);
    ASSERT_EQ(op.questions.size(), 1u);
    const std::string& text = op.questions[0].text;
    EXPECT_NE(text.find(dir.File("Img/Zelena.ysf")), std::string::npos) << text;
    EXPECT_NE(text.find(Msg(431) + " chybí barva pro: "), std::string::npos) << text;
    EXPECT_EQ(Glob.GuiStyle, "Modra");
    EXPECT_EQ(ConfigStyleEdit.name, "Modra");
    EXPECT_EQ(StylePageState.selected, Index("Modra"));
    EXPECT_TRUE(walks.empty());
    EXPECT_EQ(page["ShFormCol"].color, 1u);
    EXPECT_EQ(dir.Read("Img/Zelena.ysf.damaged"), damaged);
}

// With nothing listed, choosing and deleting do nothing.
TEST_F(StylePage, AnEmptyListIsNoFault) {
    std::filesystem::remove(dir.File("Img/Modra.ysf"));
    std::filesystem::remove(dir.File("Img/Zelena.ysf"));
    StylePageOpens();
    EXPECT_EQ(StylePageState.selected, -1);
    ChooseStyle(0, page);
    DeleteStyle(0, page);
    EXPECT_EQ(Glob.GuiStyle, "Modra");
    EXPECT_TRUE(walks.empty());
}

// The page shows Zelena, which is deleted after the operator's yes: the page
// then shows the configured Modra from its file, and OK writes Modra's own
// colours into Modra's file only.
class StylePageOk : public test::HwLinkTest {};

TEST_F(StylePageOk, AfterDeletingTheShownStyleOkWritesNoOtherStylesFile) {
    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope{op};
    Log.SysRing().Clear();
    TStartVars saved = StartVars;
    StartVars.CfgPath = dir.Path();
    StartVars.CfgName = "Mill.cfg";
    std::filesystem::create_directories(dir.File("Img"));
    std::filesystem::create_directories(dir.File("Logs"));
    TColourSet blue{}, green{};
    SetCsValue(blue, CsField::FormCol, 1);
    SetCsValue(green, CsField::FormCol, 2);
    ASSERT_TRUE(WriteStyleFile(dir.File("Img/Modra.ysf"), blue));
    ASSERT_TRUE(WriteStyleFile(dir.File("Img/Zelena.ysf"), green));
    Glob.GuiStyle = "Modra";
    Glob.ColourSet = blue;
    Glob.AutoSaveCfgChange = 1;
    LinkOpen = false;
    TConfigControls controls;
    ParamToEdit(controls);
    FillPageItems(controls);
    ParamToEdit(controls);
    TConfigControls page;
    StyleToEdit();
    StylePageOpens();
    ColSetToEdit(ConfigStyleEdit.set, page);
    ChooseStyle(1, page);
    ASSERT_EQ(ConfigStyleEdit.name, "Zelena");
    op.Then(MrYes, {}, ConfirmDialogName);

    DeleteStyle(1, page);

    EXPECT_FALSE(dir.Exists("Img/Zelena.ysf"));
    EXPECT_EQ(StylePageState.styles, std::vector<std::string>{"Modra"});
    EXPECT_EQ(page["ShFormCol"].color, 1u);
    StyleForOk(page);
    std::vector<std::string> refused;
    EXPECT_EQ(ConfigDialogOk(controls, refused), MrYes);
    TColourSet written{};
    ReadStyleFile(dir.File("Img/Modra.ysf"), written);
    EXPECT_EQ(CsValue(written, CsField::FormCol), 1);
    EXPECT_FALSE(dir.Exists("Img/Zelena.ysf")) << "the deleted style is not written again";
    EXPECT_EQ(Glob.GuiStyle, "Modra");
    EXPECT_TRUE(test::Logged("Usr:Delete style:Zelena"));
    ForgetStyleEdit();
    StartVars = saved;
}

TEST_F(StylePage, DeletingAsksFirst) {
    op.Then(MrNo, {}, ConfirmDialogName);
    DeleteStyle(Index("Zelena"), page);
    EXPECT_TRUE(dir.Exists("Img/Zelena.ysf"));
    EXPECT_TRUE(test::Logged("Usr:Delete=No"));
    EXPECT_TRUE(op.Done());
}

// A copy takes the edited style's colours as last read, its file in Img/
// with ".ysf" added, and the pictures.
TEST_F(StylePage, CopyMakesTheStyleWithItsPictures) {
    page["ShFormCol"].color = 9;  // not yet saved: the copy holds the file's colours
    EXPECT_TRUE(CopyStyle(dir.File("Img/Nova")));
    EXPECT_EQ(FormColOf("Nova"), 1);
    EXPECT_EQ(dir.Read("Img/Nova/Btn63x63.bmp"), "blue picture");
    EXPECT_NE(std::find(StylePageState.styles.begin(), StylePageState.styles.end(), "Nova"),
              StylePageState.styles.end());
    EXPECT_TRUE(test::Logged("Sys:Style Save Start"));
    EXPECT_TRUE(test::Logged("Sys:Style Save(YarvilConfigDialog) End"));
}

// A name that leaves Img/ or is no plain name is refused before anything is
// written.
TEST_F(StylePage, ACopyOutsideImgIsRefused) {
    for (const std::string& target : {dir.File("Img/../x"), std::string("../x"), dir.File("Img/a b.ysf"),
                                     dir.File("Img/...ysf")}) {
        op.Then(MrOk, {}, MsgDialogName);
        EXPECT_FALSE(CopyStyle(target)) << target;
    }
    EXPECT_FALSE(dir.Exists("x.ysf"));
    EXPECT_FALSE(dir.Exists("x"));
    EXPECT_FALSE(dir.Exists("Img/a b.ysf"));
    EXPECT_TRUE(op.Done());
}

// A picture already in the new folder is never overwritten: the copy stops
// there with the system's text. An existing style file is replaced only on a yes.
TEST_F(StylePage, ACopyNeverOverwritesPictures) {
    op.Then(MrYes, {}, ConfirmDialogName).Then(MrOk, {}, MsgDialogName);
    EXPECT_FALSE(CopyStyle(dir.File("Img/Zelena.ysf")));
    EXPECT_EQ(dir.Read("Img/Zelena/Btn63x63.bmp"), "green picture");
    EXPECT_EQ(FormColOf("Zelena"), 1) << "the style file was replaced on the yes";
    EXPECT_TRUE(test::Logged("Usr:Overwrite=Yes"));
    EXPECT_FALSE(test::Logged("Sys:Style Save(YarvilConfigDialog) End"));

    op.Then(MrNo, {}, ConfirmDialogName);
    EXPECT_FALSE(CopyStyle(dir.File("Img/Modra.ysf")));
    EXPECT_TRUE(test::Logged("Usr:Overwrite=No"));
    EXPECT_TRUE(op.Done());
}

// A loaded configuration brings its style: the page names and shows it.
TEST_F(StylePage, ALoadKeepsThePageInStep) {
    Glob.GuiStyle = "Zelena";
    ReadStyleFile(dir.File("Img/Zelena.ysf"), Glob.ColourSet);
    StylePageAfterLoad(page);
    EXPECT_EQ(ConfigStyleEdit.name, "Zelena");
    EXPECT_EQ(CsValue(ConfigStyleEdit.set, CsField::FormCol), 2);
    EXPECT_EQ(StylePageState.selected, Index("Zelena"));
    EXPECT_EQ(page["ShFormCol"].color, 2u);
}

}  // namespace
}  // namespace tolvex
