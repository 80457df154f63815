/*
 * Runs real dialogs through their style entries and checks what the controls look like afterwards.
 * Forms() pairs each class name with a factory, Walk() styles a dialog with the fixture's set, and
 * the tests then read palettes, pixmaps and the system log. A control that an entry names but the
 * form lacks shows up only as a log line, so the log counts as a result here. Pictures are
 * single-colour files written to the style's folder, and they must be there before the walk that
 * loads them.
 */
#include <QCheckBox>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <gtest/gtest.h>

#include "gui/app/FormCreation.h"
#include "gui/cam/GenParamDialog.h"
#include "gui/cam/ToolDialog.h"
#include "gui/cam/ViewDialog.h"
#include "gui/comm/AutoDetectDialog.h"
#include "gui/comm/ComStatDialog.h"
#include "config/Glob.h"
#include "gui/dialogs/ConfirmDialog.h"
#include "gui/dialogs/FormIgnore.h"
#include "gui/dialogs/LocalDialog.h"
#include "gui/dialogs/MessageDialog.h"
#include "gui/dialogs/SetDialog.h"
#include "gui/dialogs/SetTextDialog.h"
#include "gui/dialogs/TimeDialog.h"
#include "gui/dialogs/TolvMsgDialog.h"
#include "gui/app/EndDialog.h"
#include "gui/job/DxfInputDialog.h"
#include "gui/job/EditGcodeDialog.h"
#include "gui/job/HPInputDialog.h"
#include "gui/job/LengthDialog.h"
#include "lang/StyleEntries.h"
#include "gui/kit/FormStyle.h"
#include "gui/kit/StyleAppliers.h"
#include "gui/machine/OutRetryDialog.h"
#include "gui/settings/PlcEventPropDialog.h"
#include "gui/stats/StatsDialog.h"
#include "support/FormTest.h"
#include "support/TempProgDir.h"
#include "gui/tools/AtcRetryDialog.h"
#include "gui/tools/NewToolDialog.h"
#include "gui/tools/ToolMagDialog.h"
#include "gui/tools/ToolMeaDialog.h"
#include "gui/settings/YarvilConfigDialog.h"
#include "gui/mainwindow/SpindleCheckDialog.h"

namespace tolvex {
namespace {

using Make = std::function<std::unique_ptr<QWidget>()>;

// Returns a factory, not a dialog, so the table can be built without creating a widget and each
// test gets a fresh form. The lambda's unique_ptr<T> converts to unique_ptr<QWidget>, whose
// virtual destructor deletes the whole dialog.
template <class T>
Make Of() {
    return [] { return std::make_unique<T>(); };
}

// Every form whose entry is filed here; the walk names their controls.
const std::vector<std::pair<const char*, Make>>& Forms() {
    // Built on the first call and kept, so the returned reference stays valid. The name must be
    // the one FindFormEntry knows the form by. A dialog left out of this table is skipped by both
    // tests that loop over it.
    static const std::vector<std::pair<const char*, Make>> forms = {
        {"TTolvMsgDialog", Of<TTolvMsgDialog>()},       {"TAutoDetectDialog", Of<TAutoDetectDialog>()},
        {"TPlcEventPropDialog", Of<TPlcEventPropDialog>()}, {"TMessageDialog", Of<TMessageDialog>()},
        {"TConfirmDialog", Of<TConfirmDialog>()},       {"TLocalDialog", Of<TLocalDialog>()},
        {"TEndDialog", Of<TEndDialog>()},               {"TSetDialog", Of<TSetDialog>()},
        {"TSetTextDialog", Of<TSetTextDialog>()},       {"THPInputDialog", Of<THPInputDialog>()},
        {"TFormIgnore", Of<TFormIgnore>()},             {"TTimeDialog", Of<TTimeDialog>()},
        {"TComStatDialog", Of<TComStatDialog>()},       {"TDxfInputDialog", Of<TDxfInputDialog>()},
        {"TEditGcodeDialog", Of<TEditGcodeDialog>()},   {"TToolDialog", Of<TToolDialog>()},
        {"TNewToolDialog", Of<TNewToolDialog>()},       {"TToolMagDialog", Of<TToolMagDialog>()},
        {"TToolMeaDialog", Of<TToolMeaDialog>()},       {"TSpindleCheckDialog", Of<TSpindleCheckDialog>()},
        {"TViewDialog", Of<TViewDialog>()},             {"TGenParamDialog", Of<TGenParamDialog>()},
        {"TOutRetryDialog", Of<TOutRetryDialog>()},     {"TAtcRetryDialog", Of<TAtcRetryDialog>()},
        {"TStatsDialog", Of<TStatsDialog>()},           {"TLengthDialog", Of<TLengthDialog>()},
        {"TYarvilConfigDialog", Of<TYarvilConfigDialog>()},
    };
    return forms;
}

// A picture of one colour, so a test can tell which file a holder shows.
void Picture(const test::TempProgDir& dir, const std::string& name, QColor colour, int w = 8, int h = 8) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(colour);
    // A failed ASSERT leaves only this helper, not the calling test, which goes on and then fails
    // at its colour check. The folder has to exist already; SetUp creates it.
    ASSERT_TRUE(image.save(QString::fromStdString(dir.File("Img/Stin/" + name)), "BMP"));
}

// A missing holder or one without a picture gives an invalid QColor, which equals no real colour,
// so the caller's comparison fails instead of crashing. One pixel is enough because the pictures
// are of one colour.
QColor Shown(const QLabel* holder) {
    return holder && !holder->pixmap().isNull() ? holder->pixmap().toImage().pixelColor(1, 1) : QColor();
}

// Asks for the role the widget itself draws its text with, so labels and check boxes can be read
// alike. The widget must not be null: callers pass findChild results straight in.
QColor Text(const QWidget* w) { return w->palette().color(w->foregroundRole()); }

class StyleEntriesForms : public testing::Test {
protected:
    void SetUp() override {
        Glob.GuiStyle = "Stin";
        std::filesystem::create_directories(dir.File("Img/Stin"));
        // The colours all differ, so a control styled by the wrong key shows. With red in the
        // lowest byte, LabDescCol 0x00FFFF reads back as yellow and LabNumBckCol 0x000080 as dark
        // red, QColor(0x80, 0, 0).
        SetCsValue(set, CsField::FormCol, 0x202020);
        SetCsValue(set, CsField::PanelCol, 0x303030);
        SetCsValue(set, CsField::LabDescCol, 0x00FFFF);
        SetCsValue(set, CsField::LabNumCol, 0x00FF00);
        SetCsValue(set, CsField::LabNumBckCol, 0x000080);
        SetCsValue(set, CsField::VertMnuBckCol, 0x400040);
        SetCsValue(set, CsField::VertMnuItemsCol, 0x80FF80);
        SetCsValue(set, CsField::TabEditCol, 0x102030);
        SetCsValue(set, CsField::LabAxisCol, 0xFF00FF);
        SetCsValue(set, CsField::LabAxisBold, 1);
        SetCsValue(set, CsField::BtnImg, 1);
        // Assigned after the keys above, so that code reading the global set and code given the
        // set by Walk() see the same values.
        Glob.ColourSet = set;
    }
    void TearDown() override { ForgetAppliedStyle(); }

    // The class name comes from the caller and is not derived from the form, so a wrong name would
    // style the form by another entry. Piece 1 is also the one the lookup in the first test asks
    // for.
    void Walk(QWidget* form, const char* className) { StyleFormPiece(form, className, 1, set); }

    test::FormTestState state;
    test::TempProgDir dir;
    TColourSet set{};
};

// Every control an entry names is on its form under that name (the
// configuration dialog's pages still come page by page, so its entry may
// name controls it lacks).
TEST_F(StyleEntriesForms, EveryNamedControlIsOnItsForm) {
    for (const auto& [name, make] : Forms()) {
        // A form without an entry would have no names to check, so this comes before the walk.
        ASSERT_TRUE(FindFormEntry(name, 1)) << name;
        // Shrinking the log to 0 and back to 1000 empties it, so the lines read below belong to
        // this form alone.
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(1000);
        std::unique_ptr<QWidget> form = make();
        Walk(form.get(), name);
        // Only lines about style entries count. The picture folder is empty in this test, so
        // complaints about missing pictures are expected and ignored.
        for (const std::string& line : test::SysLines())
            EXPECT_EQ(line.find("Err:Style entry"), std::string::npos) << line;
    }
}

// A name is one word whatever the case of its letters: an entry that writes
// a form's name in another case still styles that control (the tool
// manager's legend caption "LabToolsMan", named "LabToolsman" by its entry).
TEST_F(StyleEntriesForms, AControlNamedInAnotherCaseIsStyled) {
    TToolMagDialog magazine;
    // findChild compares names exactly, so the test has to use the form's own spelling. The lookup
    // under test is the one inside the walk.
    auto* manual = magazine.findChild<QLabel*>("LabToolsMan");
    ASSERT_TRUE(manual);
    Walk(&magazine, "TToolMagDialog");
    EXPECT_EQ(Text(manual), QColor(0xFF, 0xFF, 0));
    EXPECT_EQ(Text(magazine.findChild<QLabel*>("LabToolsUsed")), QColor(0xFF, 0xFF, 0));
}

// So no two controls of a form may share a name in any case: the lookup
// could take the other one.
TEST_F(StyleEntriesForms, NoTwoControlsOfAFormDifferOnlyInCase) {
    for (const auto& [name, make] : Forms()) {
        std::unique_ptr<QWidget> form = make();
        // Compared with an empty vector instead of asking for empty(), so that a failure prints
        // the clashing names.
        EXPECT_EQ(test::NamesDifferingOnlyInCase(*form), std::vector<std::string>{}) << name;
    }
}

TEST_F(StyleEntriesForms, TheEntryDialogsShowTheirOwnDisplayBackgrounds) {
    // The two backgrounds differ only in width, 230 against 710, so their colours tell which file
    // each dialog loaded.
    Picture(dir, "Display230x55.bmp", Qt::red);
    Picture(dir, "Display710x55.bmp", Qt::blue);
    TSetDialog number;
    TSetTextDialog text;
    Walk(&number, "TSetDialog");
    Walk(&text, "TSetTextDialog");
    EXPECT_EQ(Shown(number.findChild<QLabel*>("ImgDisp")), QColor(Qt::red));
    EXPECT_EQ(Shown(text.findChild<QLabel*>("ImgDisp")), QColor(Qt::blue));
    // SetUp gives this key no value, so the expected colour is read from the set.
    EXPECT_EQ(number.EditSet->palette().color(QPalette::Base), QtColour(CsValue(set, CsField::EditInputBckCol)));
}

// On the form's dark ground, a check box that takes no click must not show
// the white box of one that does (the layers of a job that has no such tool).
TEST_F(StyleEntriesForms, ASwitchedOffCheckBoxLooksSwitchedOff) {
    TViewDialog dialog;
    Walk(&dialog, "TViewDialog");
    auto* on = dialog.findChild<QCheckBox*>("CheckBox2");
    auto* off = dialog.findChild<QCheckBox*>("CheckBox4");
    ASSERT_TRUE(on && off);
    // Both boxes are left unchecked, so no check mark covers the centre pixel and being enabled is
    // the only difference between them.
    on->setEnabled(true);
    off->setEnabled(false);
    on->setChecked(false);
    off->setChecked(false);
    const auto boxCentre = [](QCheckBox* box) {
        QStyleOptionButton option;
        option.initFrom(box);
        // The style knows where it draws the box inside the widget, so the pixel is taken from
        // there, clear of the caption. grab() renders the widget without the dialog being shown.
        const QRect indicator = box->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &option, box);
        return box->grab().toImage().pixelColor(indicator.center());
    };
    const QColor takesAClick = boxCentre(on), takesNone = boxCentre(off);
    // Lightness runs from 0 to 255: against a white box at 255 the other must be below 195. The
    // absolute value lets either of the two be the darker one.
    EXPECT_GT(std::abs(takesAClick.lightness() - takesNone.lightness()), 60)
        << takesAClick.name().toStdString() << " and " << takesNone.name().toStdString();
}

TEST_F(StyleEntriesForms, TheMessageBoxShowsCancelOnNoAndOkOnYesAndOk) {
    Picture(dir, "CancelBtn88x33.bmp", Qt::red);
    Picture(dir, "OkBtn88x33.bmp", Qt::green);
    TTolvMsgDialog box;
    Walk(&box, "TTolvMsgDialog");
    EXPECT_EQ(Shown(box.findChild<QLabel*>("ImgNo")), QColor(Qt::red));
    EXPECT_EQ(Shown(box.findChild<QLabel*>("ImgYes")), QColor(Qt::green));
    EXPECT_EQ(Shown(box.findChild<QLabel*>("ImgOk")), QColor(Qt::green));
    // the one button of the plain message is an OK whatever its name
    TMessageDialog message;
    Walk(&message, "TMessageDialog");
    // The red cancel picture is in the folder too, so choosing the file by the holder's name would
    // show red here.
    EXPECT_EQ(Shown(message.findChild<QLabel*>("ImgCancel")), QColor(Qt::green));
}

TEST_F(StyleEntriesForms, StatisticsLabelsOfLbTakeTheNumberStyleButTheGraphScales) {
    TStatsDialog stats;
    const char* scales[] = {"LbPos0", "LbPosLim", "LbSpdSetMax", "LbSpdSetMin", "LbSpdCalcMin", "LbSpdCalcmax"};
    std::map<std::string, QColor> own;
    for (const char* n : scales) {
        auto* label = stats.findChild<QLabel*>(n);
        ASSERT_TRUE(label) << n;
        // Read before the walk, since afterwards there would be no telling a colour that was kept
        // from one that was applied.
        own[n] = Text(label);
    }
    Walk(&stats, "TStatsDialog");
    int numbers = 0;
    for (QLabel* label : stats.findChildren<QLabel*>()) {
        const std::string name = label->objectName().toStdString();
        // Finding "Lb" at position 0 is a prefix test. It is case sensitive, and names starting
        // with "Lab" do not pass it.
        if (name.rfind("Lb", 0) != 0) continue;
        if (own.count(name)) {
            EXPECT_EQ(Text(label), own[name]) << name;
            EXPECT_FALSE(label->autoFillBackground()) << name;
            continue;
        }
        ++numbers;
        EXPECT_EQ(Text(label), QColor(0, 0xFF, 0)) << name;
        EXPECT_EQ(label->palette().color(QPalette::Window), QColor(0x80, 0, 0)) << name;
    }
    // Guards against the loop passing because it met hardly any labels.
    EXPECT_GT(numbers, 50);
    // a caption beside the values describes them
    for (QLabel* label : stats.findChildren<QLabel*>())
        if (label->text() == "Statistika od") { EXPECT_EQ(Text(label), QColor(0xFF, 0xFF, 0)); }
    // This name starts with "Lab", so the loop above skipped it, yet it takes the number colour as
    // well.
    EXPECT_EQ(Text(stats.findChild<QLabel*>("LabPcharDateVal")), QColor(0, 0xFF, 0));
}

TEST_F(StyleEntriesForms, TheConfigurationDialogStylesByKindAndKeepsItsExceptions) {
    const char* excepted[] = {
        "ChBoxOverResetF",        "ChBoxOverResetS",         "ChBoxRapidFOver",          "ChBoxRefAfterMasterAxis",
        "ChBoxIndepZSetAnalog",   "ChBoxSenzStatUseA",       "ChBoxSenzStatUseZ",        "ChBoxSenzStatUseY",
        "ChBoxSenzStatUseX",      "ChBoxSenzMobUseX",        "ChBoxSenzMobUseY",         "ChBoxSenzMobUseZ",
        "ChBoxSenzMobUseA",       "ChBoxProbe3MeaX",         "ChBoxProbe3MeaY",          "ChBoxProbe3MeaZ",
        "ChBoxProbe4MeaX",        "ChBoxProbe4MeaY",         "ChBoxProbe4MeaZ",          "ChBoxIoClampOnIdleOpen",
        "ChBoxIoLubOnIdleOn",     "ChBoxIoLubOnWaitOn",      "ChBoxIoLubOnRunOn",        "ChBoxIoRotAxisLockOnIdleOpen",
        "ChBoxIoSPindleCCWOnIdleOpen"};
    TYarvilConfigDialog dialog;
    // Holds the text colour and weight of the excepted boxes before styling. Names not found on
    // the dialog are left out, and the count below keeps the comparison from becoming empty.
    std::map<std::string, std::pair<QColor, bool>> own;
    for (const char* n : excepted)
        if (auto* box = dialog.findChild<QCheckBox*>(n)) own[n] = {Text(box), box->font().bold()};
    EXPECT_GE(own.size(), 5u);
    QWidget* page = dialog.findChild<QWidget*>("TabSheetMisc");
    ASSERT_TRUE(page);
    auto* swatch = dialog.findChild<QFrame*>("ShapeGridColor");
    ASSERT_TRUE(swatch);
    // the colour its page gives it from the settings
    QPalette swatchPalette = swatch->palette();
    // No key in SetUp has this colour, so finding it again after the walk shows that the swatch
    // was left alone.
    swatchPalette.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    swatch->setPalette(swatchPalette);

    Walk(&dialog, "TYarvilConfigDialog");
    int described = 0;
    // Excepted boxes must look exactly as before. The others are only counted when they show the
    // description colour, because some take another role, as ChBoxProbe1MeaX does below. The
    // window() test leaves out boxes that belong to a separate window owned by the dialog.
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
        const std::string name = box->objectName().toStdString();
        if (own.count(name))
            EXPECT_EQ(std::make_pair(Text(box), box->font().bold()), own[name]) << name;
        else if (box->window() == &dialog && Text(box) == QColor(0xFF, 0xFF, 0))
            ++described;
    }
    EXPECT_GT(described, 50);
    EXPECT_EQ(Text(dialog.findChild<QCheckBox*>("ChBoxTouchPanel")), QColor(0xFF, 0xFF, 0));
    // one the entry names under another role takes that role alone
    auto* axis = dialog.findChild<QCheckBox*>("ChBoxProbe1MeaX");
    ASSERT_TRUE(axis);
    EXPECT_EQ(Text(axis), QColor(0xFF, 0, 0xFF));
    // Bold is a second sign of the axis role: SetUp switches on LabAxisBold and leaves LabDescBold
    // unset.
    EXPECT_TRUE(axis->font().bold());
    // pages stay pages and swatches keep their colours; the side list takes the menu's colours
    EXPECT_FALSE(PaintedFrameOf(page).present);
    EXPECT_EQ(swatch->palette().color(QPalette::Window), QColor(0x12, 0x34, 0x56));
    EXPECT_EQ(dialog.LboxTabs->palette().color(QPalette::Base), QColor(0x40, 0, 0x40));
    EXPECT_EQ(dialog.LboxTabs->palette().color(QPalette::Text), QColor(0x80, 0xFF, 0x80));
    // FormCol is 0x202020 and PanelCol 0x303030, so a dialog wrongly painted as a panel would fail
    // here.
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(0x20, 0x20, 0x20));
    EXPECT_TRUE(test::SysLinesWith("Err:Style entry").empty());
}

}  // namespace
}  // namespace tolvex
