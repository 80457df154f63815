/*
 * Checks that a colour set reaches real Qt widgets. The fixture tests put a small style in a
 * temporary program folder or fill a set by hand, run the start-up step, a walk over all forms or
 * a single entry, and then read palettes, pictures and the log. Two further tests use the data
 * folder named by TOLVEX_TEST_DATA: one compares snapshots of the forms after two styling
 * sequences, the other checks picture files. The tests share Glob and the style remembered by the
 * last walk, so ForgetAppliedStyle has to run between them.
 */
#include "gui/kit/FormStyle.h"

#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <functional>
#include <utility>
#include <vector>

#include "app/ProgramServices.h"
#include "gui/app/FormCreation.h"
#include "gui/kit/FormRegistry.h"
#include "gui/kit/QtOperator.h"
#include "config/AxisAType.h"
#include "config/Glob.h"
#include "config/StylePaths.h"
#include "config/StyleStep.h"
#include "gui/dialogs/ConfirmDialog.h"
#include "gui/dialogs/FormHeslo.h"
#include "gui/dialogs/SetDialog.h"
#include "lang/StyleEntries.h"
#include "lang/StyleFile.h"
#include "gui/kit/StyleAppliers.h"
#include "gui/settings/PlcEditorPage.h"
#include "support/FormTest.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

namespace fs = std::filesystem;

// The tests' second style, "Zelena", with its few pictures, copied into the
// test's program folder.
void CopyFixtureStyle(const test::TempProgDir& dir) {
    // Without the variable the path is relative, so the tests then have to be started from the
    // folder that holds "tests".
    const char* source = std::getenv("TOLVEX_TEST_SOURCE");
    const fs::path styles = fs::path(source ? source : "tests") / "lang" / "styles";
    // Makes Img and Img/Zelena in one call; copy_file creates no folders, so this has to come
    // first. copy_file also throws when its target exists, so one program folder takes this copy
    // only once.
    fs::create_directories(dir.File("Img/Zelena"));
    fs::copy_file(styles / "Zelena.ysf", dir.File("Img/Zelena.ysf"));
    for (const auto& picture : fs::directory_iterator(styles / "Zelena"))
        fs::copy_file(picture.path(), dir.File("Img/Zelena/") + picture.path().filename().string());
}

// Reads the style from the source tree and not from the copy in the program folder, so the
// expected values do not depend on the loading under test. The set starts zeroed, so a field the
// file does not fill stays 0.
TColourSet FixtureSet() {
    const char* source = std::getenv("TOLVEX_TEST_SOURCE");
    TColourSet set{};
    ReadStyleFile(std::string(source ? source : "tests") + "/lang/styles/Zelena.ysf", set);
    return set;
}

// What a walk may give a control: its colours, font, ground, sheet, picture,
// painted frame and (for a grid) its cells' grounds.
struct Look {
    // Object name and class joined by a colon; it also tells in a failure message which control
    // differed.
    QString name;
    QPalette palette;
    QFont font;
    bool fills = false;
    QString sheet;
    // Kept as QImage because that type compares by pixels, while QPixmap has no such comparison.
    QImage picture;
    PaintedFrame frame;
    std::vector<QColor> cells;

    bool operator==(const Look& o) const {
        // QFont's own comparison leaves out the resolve mask, so it is compared separately: two
        // fonts may look alike while one sets an attribute itself and the other inherits it from
        // its parent.
        return name == o.name && palette == o.palette && font == o.font &&
               font.resolveMask() == o.font.resolveMask() && fills == o.fills && sheet == o.sheet &&
               picture == o.picture && frame.present == o.frame.present && frame.raised == o.frame.raised &&
               frame.bevelWidth == o.frame.bevelWidth && frame.borderWidth == o.frame.borderWidth &&
               frame.highlight == o.frame.highlight && frame.shadow == o.frame.shadow && cells == o.cells;
    }
};

// Takes a snapshot of the form and all widgets below it, in findChildren order. Two forms built
// the same way give lists of the same order, which lets the walk test compare them index by index.
std::vector<Look> LooksOf(QWidget* form) {
    QList<QWidget*> all = form->findChildren<QWidget*>();
    // findChildren leaves out the widget it is called on, so the form itself is put in front.
    all.prepend(form);
    std::vector<Look> looks;
    for (QWidget* w : all) {
        Look l{w->objectName() + ":" + w->metaObject()->className(), w->palette(), w->font(),
               w->autoFillBackground(), w->styleSheet(), {}, PaintedFrameOf(w), {}};
        // A label without a picture gives a null image, and two null images compare equal.
        if (auto* label = qobject_cast<QLabel*>(w)) l.picture = label->pixmap().toImage();
        if (auto* grid = qobject_cast<QTableWidget*>(w))
            for (int r = 0; r < grid->rowCount(); ++r)
                for (int c = 0; c < grid->columnCount(); ++c)
                    if (const QTableWidgetItem* item = grid->item(r, c)) l.cells.push_back(item->background().color());
        looks.push_back(std::move(l));
    }
    return looks;
}

// Every form of the walk, made anew, as each control looks after `style`.
std::vector<std::pair<std::string, std::vector<Look>>> EveryFormStyled(const std::function<void()>& style) {
    // The style of an earlier walk is dropped before the forms are made, since a form created
    // after a walk takes that walk's style at once and would not start plain.
    ForgetAppliedStyle();
    CreateForms(1, 64);
    style();
    std::vector<std::pair<std::string, std::vector<Look>>> forms;
    // A form may have several steps in the walk order; only the step with piece 1 adds it, so it
    // is recorded once. Forms that FormByName does not find are left out.
    for (const WalkStep& step : StyleWalkOrder())
        if (QWidget* form = FormByName(step.form.c_str()); form && step.piece == 1)
            forms.emplace_back(step.form, LooksOf(form));
    // The snapshots are values, so they outlive the forms. Destroying the forms and dropping the
    // style lets the next call start from the same state.
    DestroyForms();
    ForgetAppliedStyle();
    return forms;
}

// Names the fixture style as the configured one but copies no files; a test that needs the files
// calls CopyFixtureStyle itself. TearDown drops the applied style so that forms made by later
// tests start plain.
class FormStyle : public testing::Test {
protected:
    void SetUp() override { Glob.GuiStyle = "Zelena"; }
    void TearDown() override { ForgetAppliedStyle(); }

    test::FormTestState state;
    test::TempProgDir dir;
};

// The start-up's style step with the program's wiring: the configured style
// becomes the active set and every open form takes it.
TEST_F(FormStyle, TheConfiguredStyleReadAtStartUpRestylesAnOpenForm) {
    CopyFixtureStyle(dir);
    const TColourSet fixture = FixtureSet();
    // A set left at zero by a failed read would make the colour checks below meaningless, so the
    // test stops here.
    ASSERT_NE(CsValue(fixture, CsField::FormCol), 0);
    TConfirmDialog dialog;
    dialog.show();
    // Taken before the step runs, to show later that the window colour really changed and was not
    // the fixture's colour from the start.
    const QColor before = dialog.palette().color(QPalette::Window);
    {
        // The inner block ends the operator scope, and the services are reset inside it, so the
        // checks below see only what the step left in Glob, the log and the dialog.
        OperatorScope keep(GuiOperator());
        InstallProgramServices(GuiOperator());
        EXPECT_TRUE(LoadStyleStep());
        ResetProgramServices();
    }
    EXPECT_EQ(Glob.ColourSet, fixture);
    EXPECT_TRUE(test::Logged("Sys:Load style=Zelena"));
    const QColor form = QtColour(CsValue(fixture, CsField::FormCol));
    EXPECT_NE(form, before);
    EXPECT_EQ(dialog.palette().color(QPalette::Window), form);
    EXPECT_EQ(dialog.SbtnOk->palette().color(QPalette::Button), QtColour(CsValue(fixture, CsField::OkBtnCol)));
    EXPECT_EQ(dialog.SbtnCancel->palette().color(QPalette::Button), QtColour(CsValue(fixture, CsField::CancBtnCol)));
    // The caption is a label of its own inside the button, so its text colour is checked there and
    // not on the button's palette.
    EXPECT_EQ(dialog.SbtnOk->CaptionLabel()->palette().color(QPalette::WindowText),
              QtColour(CsValue(fixture, CsField::OkBtnTextCol)));
    EXPECT_TRUE(dialog.SbtnOk->HasPicture());
    EXPECT_EQ(PaintedFrameOf(dialog.SbtnOk).bevelWidth, CsValue(fixture, CsField::BtnBevel));
    // the warning frame is no control of the entry: it keeps its own look
    EXPECT_FALSE(dialog.ShWarning->styleSheet().isEmpty());
}

TEST_F(FormStyle, AFormMadeAfterAWalkTakesTheSameStyleAndOneWithoutEntryKeepsItsLook) {
    CopyFixtureStyle(dir);
    const TColourSet fixture = FixtureSet();
    // Sets the active set by hand, since this test does not go through LoadStyleStep.
    Glob.ColourSet = fixture;
    TFormHeslo heslo;
    const QPalette hesloBefore = heslo.palette();
    ApplyStyleToAllForms(fixture);
    EXPECT_EQ(heslo.palette(), hesloBefore);

    // Made after the walk and styled by no call here: the colours and pictures checked below come
    // from the style the walk left behind.
    TSetDialog set;
    EXPECT_EQ(set.palette().color(QPalette::Window), QtColour(CsValue(fixture, CsField::FormCol)));
    EXPECT_EQ(set.EditSet->palette().color(QPalette::Base), QtColour(CsValue(fixture, CsField::EditInputBckCol)));
    auto* display = set.findChild<QLabel*>("ImgDisp");
    ASSERT_TRUE(display);
    EXPECT_FALSE(display->pixmap().isNull());
    EXPECT_TRUE(set.Key('7')->HasPicture());

    ForgetAppliedStyle();
    // The counterpart: once the style is forgotten, the same dialog comes up without the fixture's
    // form colour.
    TSetDialog plain;
    EXPECT_NE(plain.palette().color(QPalette::Window), QtColour(CsValue(fixture, CsField::FormCol)));
}

// The walk hands the set to the owner-drawn PLC list.
TEST_F(FormStyle, ThePlcListTakesTheColoursOfTheWalk) {
    TPlcEditorPage page;
    // A copy, so the walk cannot change it along with the page.
    const PlcListStyle before = page.ListStyle;
    TColourSet set{};
    SetCsValue(set, CsField::VertMnuSelBckCol, 0x123456);
    SetCsValue(set, CsField::VertMnuItemsBold, 0);
    ApplyStyleToAllForms(set);
    EXPECT_NE(page.ListStyle.SelBckCol, before.SelBckCol);
    // The set keeps red in the lowest byte and the list wants it in the highest, so the outer
    // bytes change places: 0x123456 becomes 0x563412.
    EXPECT_EQ(page.ListStyle.SelBckCol, 0x563412u);
    EXPECT_FALSE(page.ListStyle.ItemsBold);
}

// The walk's core-side entry: a form of the test's own with the conditions.
class StyleEntryRun : public FormStyle {
protected:
    // Only the most derived SetUp is called by the test framework, so the base's has to be called
    // by hand.
    void SetUp() override {
        FormStyle::SetUp();
        form.setObjectName("TestForm");
        for (const char* name : {"RefStatX", "RefStatY", "RefStatZ", "RefStatA", "LabA", "LabB", "LabC"}) {
            auto* label = new QLabel(&form);
            label->setObjectName(name);
        }
        // Each field gets a colour of its own, so a label's colour tells which style it took. Red
        // is the lowest byte: 0xFF0000 is blue, 0x0000FF red, 0x00FFFF yellow.
        SetCsValue(set, CsField::LabNumCol, 0x00FF00);
        SetCsValue(set, CsField::LabOkTextCol, 0xFF0000);
        SetCsValue(set, CsField::LabErrTextCol, 0x0000FF);
        SetCsValue(set, CsField::LabDescCol, 0x00FFFF);
        SetCsValue(set, CsField::LabAxisCol, 0xFF00FF);
        SetCsValue(set, CsField::TextInactiveCol, 0x808080);
    }
    // The label has to exist, as the result of findChild is used unchecked.
    QColor Text(const char* name) {
        return form.findChild<QLabel*>(name)->palette().color(QPalette::WindowText);
    }
    QWidget form;
    TColourSet set{};
};

TEST_F(StyleEntryRun, ReferenceStatesTakeTheStyleOfTheirText) {
    // The match is case-sensitive: "N/A" takes the number style and "OK!" the OK colour, while
    // "n/a" and "Chyba" both fall to the error colour.
    const char* texts[] = {"N/A", "OK!", "n/a", "Chyba"};
    const char* names[] = {"RefStatX", "RefStatY", "RefStatZ", "RefStatA"};
    for (int i = 0; i < 4; ++i) form.findChild<QLabel*>(names[i])->setText(texts[i]);
    FormEntry entry{"TTest", 1, FormColour::None, {}};
    EntryLine refs;
    refs.step = EntryStep::RefStates;
    refs.controls = {Ctl("RefStatX"), Ctl("RefStatY"), Ctl("RefStatZ"), Ctl("RefStatA")};
    entry.lines.push_back(refs);
    StyleFormByEntry(&form, entry, set);
    EXPECT_EQ(Text("RefStatX"), QColor(Qt::green));
    EXPECT_TRUE(form.findChild<QLabel*>("RefStatX")->autoFillBackground());  // the number style's background
    EXPECT_EQ(Text("RefStatY"), QColor(Qt::blue));
    EXPECT_EQ(Text("RefStatZ"), QColor(Qt::red));
    EXPECT_EQ(Text("RefStatA"), QColor(Qt::red));
}

TEST_F(StyleEntryRun, EveryControlOfAKindButTheExceptionsAndTheAAxisByItsType) {
    FormEntry entry{"TTest", 1, FormColour::None,
                    {EveryOf(Applier::DescLabel, {Ctl("LabC"), Ctl("RefStatX")})}};
    // LabC is excepted from the rule over all labels, so its colour comes from this line alone.
    EntryLine a;
    a.step = EntryStep::AxisAOff;
    a.applier = Applier::AxisLabel;
    a.prop = DirectProp::FontColour;
    a.controls = {Ctl("LabC")};
    entry.lines.push_back(a);
    const QColor own = Text("RefStatX");

    Glob.AxisAType = AxisAFollowsY;
    // The A axis has no state of its own here, so LabC turns to TextInactiveCol, while the kind
    // rule colours LabA and RefStatY alike, whatever their names.
    StyleFormByEntry(&form, entry, set);
    EXPECT_EQ(Text("LabA"), QColor(Qt::yellow));
    EXPECT_EQ(Text("RefStatY"), QColor(Qt::yellow));
    EXPECT_EQ(Text("RefStatX"), own);
    EXPECT_EQ(Text("LabC"), QColor(0x80, 0x80, 0x80));

    Glob.AxisAType = AxisAOwn;
    // The same entry on the same form again: the axis style has to replace the grey left by the
    // first run.
    StyleFormByEntry(&form, entry, set);
    EXPECT_EQ(Text("LabC"), QColor(Qt::magenta));
    // Both runs found every control the entry names, so nothing was logged.
    EXPECT_TRUE(test::SysLines().empty());
}

// A rule over a kind passes over the controls the entry names elsewhere: a
// label that only gets a font colour keeps its bold; a rule by a name's
// prefix takes only those names.
TEST_F(StyleEntryRun, ARuleOverAKindLeavesTheNamedAndTheOtherNames) {
    // LabA starts bold so that a description style applied to it by mistake would show as lost
    // boldness.
    QFont bold = form.findChild<QLabel*>("LabA")->font();
    bold.setBold(true);
    form.findChild<QLabel*>("LabA")->setFont(bold);
    // The prefix rule stands before the line for LabA and still passes over it, so what counts is
    // the whole entry and not the order of its lines.
    const FormEntry entry{"TTest", 1, FormColour::None,
                          {EveryNamed(Applier::DescLabel, "Lab", false),
                           DirectOf(DirectProp::FontColour, CsField::LabNumCol, {Ctl("LabA")})}};
    StyleFormByEntry(&form, entry, set);
    EXPECT_TRUE(form.findChild<QLabel*>("LabA")->font().bold());
    EXPECT_EQ(Text("LabA"), QColor(Qt::green));
    EXPECT_EQ(Text("LabB"), QColor(Qt::yellow));
    EXPECT_FALSE(form.findChild<QLabel*>("LabB")->font().bold());
    EXPECT_NE(Text("RefStatX"), QColor(Qt::yellow));
}

TEST_F(StyleEntryRun, AGrowingFormsMissingControlIsNotLogged) {
    StyleFormByEntry(&form, Growing({"TTest", 1, FormColour::Form, {Styled(Applier::NumLabel, {Ctl("LabZ")})}}), set);
    EXPECT_TRUE(test::SysLinesWith("Err:Style entry").empty());
}

TEST_F(StyleEntryRun, AControlAnEntryNamesButTheFormLacksIsLogged) {
    StyleFormByEntry(&form, FormEntry{"TTest", 1, FormColour::Form, {Styled(Applier::NumLabel, {Ctl("LabZ")})}},
                     set);
    // The message carries the entry's name, TTest, and not the widget's object name, TestForm.
    EXPECT_TRUE(test::Logged("Err:Style entry of TTest: no control LabZ"));
}

// A name a form holds twice means the control findChild gives: one among
// the form's own controls before one deeper down, and of two deeper down
// the one in the earlier container, however deep each lies.
TEST_F(StyleEntryRun, ANameHeldTwiceStylesTheControlFindChildGives) {
    // deepLabel lies four levels below the form and laterLabel two, so a search level by level
    // would find laterLabel first. findChild looks through the direct children and then goes down
    // each child in turn, which gives deepLabel.
    auto* outer = new QWidget(&form);
    auto* deep = new QWidget(new QWidget(outer));
    auto* later = new QWidget(&form);
    auto* deepLabel = new QLabel(deep);
    deepLabel->setObjectName("LabTwice");
    auto* laterLabel = new QLabel(later);
    laterLabel->setObjectName("LabTwice");
    auto* nested = new QLabel(outer);
    nested->setObjectName("LabA");  // under the form's own LabA
    const FormEntry entry{"TTest", 1, FormColour::None, {Styled(Applier::NumLabel, {Ctl("LabTwice"), Ctl("LabA")})}};
    // Pins down Qt's own search order first, so that a failure further down points to the styling.
    ASSERT_EQ(form.findChild<QLabel*>("LabTwice"), deepLabel);
    StyleFormByEntry(&form, entry, set);
    EXPECT_EQ(deepLabel->palette().color(QPalette::WindowText), QColor(Qt::green));
    EXPECT_NE(laterLabel->palette().color(QPalette::WindowText), QColor(Qt::green));
    EXPECT_EQ(Text("LabA"), QColor(Qt::green));
    EXPECT_NE(nested->palette().color(QPalette::WindowText), QColor(Qt::green));
}

TEST_F(StyleEntryRun, TheSingleBlockPictureFollowsTheSetting) {
    CopyFixtureStyle(dir);
    QImage down(3, 3, QImage::Format_RGB32);
    down.fill(Qt::red);
    // Saved after the fixture copy, which creates the folder; QImage does not create one. Plain
    // red makes the pressed picture easy to tell from any other.
    down.save(QString::fromStdString(dir.File("Img/Zelena/SingleBlockBtn_down48x48.bmp")), "BMP");
    auto* holder = new QLabel(&form);
    holder->setObjectName("ImgSingleBlock");
    EntryLine line;
    line.step = EntryStep::SingleBlock;
    line.controls = {Ctl("ImgSingleBlock")};
    const FormEntry entry{"TTest", 1, FormColour::None, {line}};
    Glob.GcodeStep = 1;
    StyleFormByEntry(&form, entry, set);
    EXPECT_EQ(holder->pixmap().toImage().pixelColor(1, 1), QColor(Qt::red));
    Glob.GcodeStep = 0;
    // The label still holds the red picture from the first run, so this also shows that switching
    // the setting off replaces it.
    StyleFormByEntry(&form, entry, set);
    EXPECT_NE(holder->pixmap().toImage().pixelColor(1, 1), QColor(Qt::red));
}

// The start styles the message box alone with the built-in style and then
// every form once with the configured one; every control of every form
// looks as when every form took the built-in style first.
TEST(FormStyleWalk, OneWalkAfterTheMessageBoxLooksAsTwoWalks) {
    const char* data = std::getenv("TOLVEX_TEST_DATA");
    ASSERT_NE(data, nullptr);
    test::FormTestState state;
    Glob.ProgDir = std::string(data) + "/";
    Glob.GuiStyle = "dezazaverazir";
    TColourSet configured{};
    ASSERT_TRUE(ReadStyleFile(Glob.ProgDir + "Img/dezazaverazir.ysf", configured).empty());
    OperatorScope scope(GuiOperator());
    const auto once = EveryFormStyled([&] {
        // Only the message box gets the built-in style before the walk. If some control kept a
        // trace of the built-in style that the configured walk does not overwrite, the second
        // sequence would show it as a difference.
        ApplyStyleToForm("TTolvMsgDialog", ShippedColourSet());
        ApplyStyleToAllForms(configured);
    });
    const auto twice = EveryFormStyled([&] {
        ApplyStyleToAllForms(ShippedColourSet());
        ApplyStyleToAllForms(configured);
    });
    ASSERT_EQ(once.size(), twice.size());
    // Keeps the comparison from passing on an empty or nearly empty list of forms.
    ASSERT_GT(once.size(), 50u);
    for (size_t f = 0; f < once.size(); ++f) {
        // Has to hold before the loop, which uses one index for both lists.
        ASSERT_EQ(once[f].second.size(), twice[f].second.size()) << once[f].first;
        for (size_t i = 0; i < once[f].second.size(); ++i)
            EXPECT_TRUE(once[f].second[i] == twice[f].second[i])
                << once[f].first << ": " << once[f].second[i].name.toStdString();
    }
}

// The shipped style holds every picture the program asks for, each of the
// size its name tells.
TEST(ShippedStyle, ItsPicturesLoadInTheSizesOfTheirNames) {
    const char* data = std::getenv("TOLVEX_TEST_DATA");
    ASSERT_TRUE(data);
    const fs::path folder = fs::path(data) / "Img" / "dezazaverazir";
    int count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const QImage picture(QString::fromStdString(entry.path().string()));
        ASSERT_FALSE(picture.isNull()) << name;
        ++count;
        // The last x is taken as the sign between width and height: in
        // "SingleBlockBtn_down48x48.bmp" it stands at 21.
        const size_t x = name.rfind('x');
        if (x == std::string::npos) continue;  // the parameter dialogs' pictures
        // Steps back over the digits before the x, from 21 to 19 in that example, so the width is
        // the two characters "48". If no digit stands there, the x belongs to a word and the size
        // check is skipped, though the picture is already counted.
        size_t digits = x;
        while (digits > 0 && std::isdigit(static_cast<unsigned char>(name[digits - 1]))) --digits;
        if (digits == x) continue;
        EXPECT_EQ(picture.width(), std::stoi(name.substr(digits, x - digits))) << name;
        // stoi stops at the first character that is no digit, so "48.bmp" gives 48.
        EXPECT_EQ(picture.height(), std::stoi(name.substr(x + 1))) << name;
    }
    // Counts every file in the folder, also those without a size in their name, so adding or
    // removing a picture means changing this number.
    EXPECT_EQ(count, 132);
}

}  // namespace
}  // namespace tolvex
