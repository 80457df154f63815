#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <tuple>
#include <vector>

#include "gui/kit/QtOperator.h"
#include "gui/comm/CtrlInputCheckDialog.h"
#include "config/Glob.h"
#include "job/readers/DrawingFileState.h"
#include "lang/StyleEntries.h"
#include "lang/StyleFile.h"
#include "gui/kit/FormStyle.h"
#include "gui/kit/StyleAppliers.h"
#include "support/FormTest.h"
#include "support/LogLines.h"
#include "support/TempProgDir.h"
#include "gui/mainwindow/InputLedCfgDialog.h"
#include "gui/mainwindow/MainForm.h"
#include "gui/mainwindow/NotesDialog.h"
#include "gui/mainwindow/PlasmaSetDialog.h"
#include "gui/mainwindow/PresetSelectDialog.h"
#include "gui/mainwindow/YarvilIntrDialog.h"
#include "gui/mainwindow/joblist/JobListDialog.h"
#include "gui/mainwindow/userpanel/TolvUsrPanelBtnCfgDialog.h"
#include "gui/mainwindow/userpanel/TolvUsrPanelLineDialog.h"
#include "mainwindow/window/OneToolIndicator.h"

namespace tolvex {
namespace {

namespace fs = std::filesystem;

// Two styles of distinct colours: every key its own value, the second set
// shifted, so that a control styled by a wrong key or not at all shows.
TColourSet DistinctSet(int32_t shift) {
    TColourSet set{};
    for (int f = 1; f <= ColourFieldCount; ++f) {
        const auto field = static_cast<CsField>(f);
        SetCsValue(set, field, KindOf(field) == CsKind::Colour ? 0x020305 * f + shift : 1);
    }
    SetCsValue(set, CsField::StatbarBorderIn, 1 + shift % 3);
    SetCsValue(set, CsField::StatbarBorderOut, 2 + shift % 3);
    return set;
}

QColor Text(const QWidget* w) { return w->palette().color(QPalette::WindowText); }
QColor Back(const QWidget* w) { return w->palette().color(QPalette::Window); }
QColor Colour(const TColourSet& set, CsField key) { return QtColour(CsValue(set, key)); }

// Every form the main window's style entries name, open at once.
struct StyledForms {
    TMainForm main;
    TInputLedCfgDialog leds;
    TTolvUsrPanelBtnCfgDialog button;
    TTolvUsrPanelLineDialog line;
    TPlasmaSetDialog plasma;
    TPresetSelectDialog presets;
    TNotesDialog notes;
    TCtrlInputCheckDialog inputs;
    TJobListdialog jobs;
    TNewJobDialog job;
    TYarvilIntrDialog intr;
    std::vector<QWidget*> All() {
        return {&main, &leds, &button, &line, &plasma, &presets, &notes, &inputs, &jobs, &job, &intr};
    }
};

class MainWindowStyle : public testing::Test {
protected:
    void SetUp() override { Glob.GuiStyle = "Zelena"; }
    void TearDown() override { ForgetAppliedStyle(); }
    template <class T>
    T* Child(QWidget* form, const char* name) {
        T* w = form->findChild<T*>(name);
        EXPECT_TRUE(w) << name;
        return w;
    }

    test::FormTestState state;
    test::TempProgDir dir;
};

// Every control that the entries of these forms name is on its form: a walk
// over all of them reports none missing, in either style.
TEST_F(MainWindowStyle, EveryControlTheEntriesNameIsOnItsForm) {
    StyledForms forms;
    for (const FormEntry& entry : MainWindowEntries())
        EXPECT_TRUE(FindFormEntry(entry.form, entry.piece) == &entry) << entry.form;
    ApplyStyleToAllForms(DistinctSet(0));
    ApplyStyleToAllForms(DistinctSet(7));
    EXPECT_TRUE(test::SysLinesWith("Err:Style entry").empty()) << test::SysLinesWith("Err:Style entry").front();
    // form colours: the job list takes the panel colour, the main window none
    const TColourSet set = DistinctSet(7);
    EXPECT_EQ(Back(&forms.jobs), Colour(set, CsField::PanelCol));
    EXPECT_EQ(Back(&forms.job), Colour(set, CsField::FormCol));
    EXPECT_NE(Back(&forms.main), Colour(set, CsField::FormCol));
}

// The plasma panel's state values each stand beside a caption that says
// what it is (the three heights read alike otherwise): the captions take
// the description style, the values the number style.
TEST_F(MainWindowStyle, ThePlasmaPanelsValuesStandBesideTheirCaptions) {
    TPlasmaSetDialog plasma;
    plasma.resize(900, 220);
    plasma.show();
    ApplyStyleToAllForms(DistinctSet(3));
    const TColourSet set = DistinctSet(3);
    const std::pair<const char*, const char*> rows[] = {{"LabTorchState", "LbTorchState"}, {"LabThcVel", "LbThcVel"},
                                                        {"LabThcHeight", "LbThcheight"},   {"LabThcMax", "LbThcMax"},
                                                        {"LabThcMin", "LbThcMin"}};
    for (const auto& [caption, value] : rows) {
        QLabel* c = Child<QLabel>(&plasma, caption);
        QLabel* v = Child<QLabel>(&plasma, value);
        if (!c || !v) continue;
        EXPECT_FALSE(c->text().isEmpty()) << caption;
        EXPECT_EQ(Text(c), Colour(set, CsField::LabDescCol)) << caption;
        // on the caption's row, right of it
        EXPECT_LT(c->geometry().right(), v->geometry().left()) << caption;
        EXPECT_EQ(c->geometry().center().y(), v->geometry().center().y()) << caption;
    }
    // the height control's caption heads the column of its pictures
    QLabel* thc = Child<QLabel>(&plasma, "LabThcState");
    QLabel* up = Child<QLabel>(&plasma, "ImgIndepZUp");
    if (thc && up) {
        EXPECT_EQ(Text(thc), Colour(set, CsField::LabDescCol));
        EXPECT_LT(thc->geometry().bottom(), up->geometry().top());
        EXPECT_EQ(thc->geometry().left(), up->geometry().left());
    }
    EXPECT_EQ(Text(Child<QLabel>(&plasma, "LbThcMax")), Colour(set, CsField::LabNumCol));
}

// The walk finds a control by its name in any case: no two controls of a
// form may share a name that way, or the lookup could take the other one.
TEST_F(MainWindowStyle, NoTwoControlsOfAFormDifferOnlyInCase) {
    StyledForms forms;
    for (QWidget* form : forms.All()) {
        EXPECT_EQ(test::NamesDifferingOnlyInCase(*form), std::vector<std::string>{}) << form->objectName().toStdString();
    }
}

// The operator screen's labels, memo, grids and edit, and the state line,
// keep their own looks in every style.
TEST_F(MainWindowStyle, TheOperatorScreenKeepsItsColoursInEveryStyle) {
    TMainForm main;
    std::vector<QWidget*> own;
    for (QWidget* w : main.findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.startsWith("YlpLbl") || name.startsWith("YLPLbl") || name.startsWith("YlpStrGrid") ||
            name == "YLPStrGridLayer" || name == "YlpMemoFile" || name == "YlpEdit" || name == "LabMachineState" ||
            name == "LabStopBtn" || name == "LabStartStop" || name == "Lab1krok")
            own.push_back(w);
    }
    ASSERT_EQ(own.size(), 11u + 3u + 2u + 4u);
    // What a control shows of its own: text and field colours, font and
    // sheet (a background its panel paints behind it is the panel's).
    auto look = [](const QWidget* w) {
        const QPalette& p = w->palette();
        return std::tuple{p.color(QPalette::WindowText), p.color(QPalette::Text), p.color(QPalette::Base), w->font(),
                          w->styleSheet(), w->autoFillBackground()};
    };
    std::vector<decltype(look(nullptr))> before;
    for (QWidget* w : own) before.push_back(look(w));
    for (int32_t shift : {0, 5}) {
        ApplyStyleToAllForms(DistinctSet(shift));
        for (size_t i = 0; i < own.size(); ++i) EXPECT_EQ(look(own[i]), before[i]) << own[i]->objectName().toStdString();
    }
    // while the work panels' labels and grids take the style
    const TColourSet set = DistinctSet(5);
    EXPECT_EQ(Text(Child<QLabel>(&main, "LbLocGlob")), Colour(set, CsField::LabDescCol));
    EXPECT_EQ(Text(Child<QLabel>(&main, "LabRefPtX")), Colour(set, CsField::LabAxisCol));
    EXPECT_EQ(Text(Child<QLabel>(&main, "LbMinA")), Colour(set, CsField::AxisValText1LocCol));
    EXPECT_EQ(Text(Child<QLabel>(&main, "LbRefBodGlobZ")), Colour(set, CsField::AxisValText1GlobCol));
    EXPECT_EQ(Child<QAbstractItemView>(&main, "StrGridInputLed")->palette().color(QPalette::Base),
              Colour(set, CsField::TabEditCol));
    EXPECT_EQ(Child<QPlainTextEdit>(&main, "MemoPozn")->palette().color(QPalette::Base),
              Colour(set, CsField::HelpBckCol));
    EXPECT_EQ(Text(Child<QLabel>(&main, "LabCycleCounter")), Colour(set, CsField::CounterTextCol));
    EXPECT_EQ(Text(Child<QLabel>(&main, "LabIntr")), Colour(set, CsField::IntrWarnLabTextCol));
    EXPECT_EQ(Back(Child<QLabel>(&main, "LabIntr")), Colour(set, CsField::IntrWarnLabBckCol));
}

// The reference-state labels take the style of the text they show.
TEST_F(MainWindowStyle, ReferenceStatesOfTheMainWindowFollowTheirTexts) {
    TMainForm main;
    const char* texts[] = {"N/A", "OK!", "Hledám", "ok!"};
    const CsField keys[] = {CsField::LabNumCol, CsField::LabOkTextCol, CsField::LabErrTextCol, CsField::LabErrTextCol};
    const char* names[] = {"RefStatX", "RefStatY", "RefStatZ", "RefStatA"};
    for (int i = 0; i < 4; ++i) Child<QLabel>(&main, names[i])->setText(texts[i]);
    const TColourSet set = DistinctSet(3);
    ApplyStyleToAllForms(set);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Text(Child<QLabel>(&main, names[i])), Colour(set, keys[i])) << names[i];
}

// The run panel's columns and its on-line frame, the view frame, the
// reference state's headings, the counter's caption, the extents' warning,
// the spindle's turning speed and the grid StringGrid1 are on the window and
// look as the controls of their kind beside them.
TEST_F(MainWindowStyle, TheWorkPanelsControlsTakeTheLooksOfTheirKind) {
    TMainForm main;
    const TColourSet set = DistinctSet(5);
    ApplyStyleToAllForms(set);
    EXPECT_TRUE(test::SysLinesWith("Err:Style entry").empty()) << test::SysLinesWith("Err:Style entry").front();
    const struct {
        const char* control;
        const char* like;
        bool text;
    } cases[] = {
        {"PanelFeed", "PanelMill", false},      {"PanelSpindle", "PanelMill", false},
        {"GrBoxView", "GrBoxRefBod", false},    {"LabRefState", "LabLoc", true},
        {"LabRefDist", "LabLoc", true},         {"LabCyclesDone", "LabLoc", true},
        {"LbRunAktOtacky", "LbRunOtacky", true},
        {"GrBoxOnLine", "GrBoxRefBod", false},  {"LabWarning", "LabLoc", true},
    };
    for (const auto& c : cases) {
        QWidget* w = Child<QWidget>(&main, c.control);
        QWidget* like = Child<QWidget>(&main, c.like);
        if (!w || !like) continue;
        EXPECT_EQ(c.text ? Text(w) : Back(w), c.text ? Text(like) : Back(like)) << c.control;
        EXPECT_NE(c.text ? Text(w) : Back(w), QColor()) << c.control;
    }
    EXPECT_EQ(Text(Child<QLabel>(&main, "LbRunAktOtacky")), Colour(set, CsField::LabNumCol));
    EXPECT_EQ(Back(Child<QWidget>(&main, "GrBoxOnLine")), Colour(set, CsField::GrBoxCol));
    EXPECT_EQ(Text(Child<QLabel>(&main, "LabWarning")), Colour(set, CsField::LabDescCol));
    if (auto* grid = Child<QAbstractItemView>(&main, "StringGrid1")) {
        EXPECT_EQ(grid->palette().color(QPalette::Base), Colour(set, CsField::TabEditCol));
    }
    // The view buttons stand in the view frame.
    for (const char* button : {"SbtnViewTop", "SbtnViewToolView", "SbtnViewZoomIn", "SbtnViewZoomout"}) {
        QWidget* b = Child<QWidget>(&main, button);
        if (b) EXPECT_EQ(b->parentWidget(), main.findChild<QWidget*>("GrBoxView")) << button;
    }
}

// The status bar: rows and cells by the set passed in, the one-tool cell's
// colours by the configuration's set and the menu's state.
TEST_F(MainWindowStyle, TheStatusBarTakesItsRowsCellsAndTheOneToolState) {
    TMainForm main;
    OperatorScope shown(GuiOperator());
    InstallOneToolIndicator(true);
    Glob.ColourSet = DistinctSet(11);
    const TColourSet set = DistinctSet(2);
    for (const bool oneTool : {true, false}) {
        AllOneToolMnuChecked = oneTool;
        ApplyStyleToAllForms(set);
        QLabel* cell = Child<QLabel>(&main, "StatbarOneTool");
        EXPECT_EQ(Text(cell), Colour(Glob.ColourSet, oneTool ? CsField::LabInfoWarnTextCol : CsField::TextInactiveCol));
        EXPECT_EQ(Back(cell), Colour(Glob.ColourSet, oneTool ? CsField::LabInfoWarnBckCol : CsField::StatbarCol));
        EXPECT_EQ(PaintedFrameOf(cell).bevelWidth, CsValue(set, CsField::StatbarBorderIn));
    }
    InstallOneToolIndicator(false);
    AllOneToolMnuChecked = false;
    for (const char* row : {"StatbarHi", "StatBarLo"}) {
        QWidget* w = Child<QWidget>(&main, row);
        EXPECT_EQ(Back(w), Colour(set, CsField::StatbarCol)) << row;
        EXPECT_EQ(PaintedFrameOf(w).bevelWidth, CsValue(set, CsField::StatbarBorderOut)) << row;
    }
    for (const char* cell : {"StatbarWcsX", "StatbarMcsA", "StatbarTime1", "StatBarAnglepos2", "StatbarState"}) {
        QWidget* w = Child<QWidget>(&main, cell);
        EXPECT_EQ(Back(w), Colour(set, CsField::AxisValText1BckCol)) << cell;
        EXPECT_EQ(PaintedFrameOf(w).bevelWidth, CsValue(set, CsField::StatbarBorderIn)) << cell;
    }
    EXPECT_EQ(Text(Child<QLabel>(&main, "LabStatWCS")), Colour(set, CsField::LabDescCol));
    EXPECT_EQ(Text(Child<QLabel>(&main, "StatbarMCSCharY")), Colour(set, CsField::LabAxisCol));
    EXPECT_EQ(Text(Child<QLabel>(&main, "StatbarWCSPosX")), Colour(set, CsField::AxisValText1LocCol));
    EXPECT_EQ(Text(Child<QLabel>(&main, "StatbarMCSPosX")), Colour(set, CsField::AxisValText1GlobCol));
    EXPECT_EQ(Text(Child<QLabel>(&main, "StatbarTimeVal1")), Colour(set, CsField::LabNumCol));
}

// The preset list's four buttons are plain buttons with the OK, cancel and
// save pictures.
TEST_F(MainWindowStyle, ThePresetButtonsAreOrdinaryButtons) {
    const char* source = std::getenv("TOLVEX_TEST_SOURCE");
    const fs::path styles = fs::path(source ? source : "tests") / "lang" / "styles" / "Zelena";
    fs::create_directories(dir.File("Img/Zelena"));
    for (const auto& picture : fs::directory_iterator(styles))
        fs::copy_file(picture.path(), dir.File("Img/Zelena/") + picture.path().filename().string());
    Glob.ColourSet = DistinctSet(0);
    TPresetSelectDialog presets;
    const TColourSet set = DistinctSet(4);
    ApplyStyleToAllForms(set);
    for (TPictureButton* b : {presets.SbtnOk, presets.SbtnSave, presets.SbtnDelete, presets.SbtnCancel}) {
        EXPECT_EQ(b->palette().color(QPalette::Button), Colour(set, CsField::BtnCol)) << b->objectName().toStdString();
        EXPECT_EQ(Text(b->CaptionLabel()), Colour(set, CsField::BtnTextCol)) << b->objectName().toStdString();
    }
    EXPECT_TRUE(presets.SbtnOk->HasPicture());
    EXPECT_TRUE(presets.SbtnCancel->HasPicture());
    EXPECT_TRUE(test::LoggedWith("SaveBtn88x33.bmp")) << "the save picture is asked for (the fixture lacks it)";
    EXPECT_EQ(presets.LboxPresets->palette().color(QPalette::Base), Colour(set, CsField::VertMnuBckCol));
}

}  // namespace
}  // namespace tolvex
