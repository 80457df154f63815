#include "gui/settings/YarvilConfigDialog.h"

#include <QAbstractSpinBox>
#include <QGroupBox>
#include <QScrollArea>
#include <QScrollBar>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QTableWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "app/ProgramServices.h"
#include "gui/kit/QtOperator.h"
#include "base/StartVars.h"
#include "config/CfgPassword.h"
#include "lang/NamedTexts.h"
#include "support/TempProgDir.h"
#include "settings/dialog/ConfigLock.h"

#include "base/runstate/ConfigDialogState.h"
#include "config/ConfigFile.h"
#include "config/SetupBlock.h"
#include "dialogs/EntryDialogs.h"
#include "config/ConfigKeys.h"
#include "dialogs/MessageBox.h"
#include "job/program/GcodeCfg.h"
#include "gui/settings/PlcEditorPage.h"
#include "support/FormTest.h"
#include "support/ShippedTabColours.h"
#include "gui/kit/StyledTabs.h"
#include "support/ScriptedOperator.h"
#include "settings/ConfigWindowSteps.h"
#include "settings/dialog/ConfigDialogFrame.h"
#include "config/records/UsrPanelShape.h"

namespace tolvex {
namespace {

std::string Records() { return FormatMachinePart() + FormatSetupBlock(true); }

class ConfigDialogForm : public ::testing::Test {
protected:
    // OK writes the set-up log into the program folder's "Logs".
    void SetUp() override {
        std::filesystem::create_directories(dir.File("Logs"));
        dialog.FormShow();
    }

    QLineEdit* Edit(const char* name) { return qobject_cast<QLineEdit*>(dialog.Control(name)); }
    QComboBox* Combo(const char* name) { return qobject_cast<QComboBox*>(dialog.Control(name)); }
    QCheckBox* Check(const char* name) { return qobject_cast<QCheckBox*>(dialog.Control(name)); }
    void Choose(int page) {
        dialog.LboxTabs->setCurrentRow(page);
        dialog.LboxTabsClick();
    }

    test::FormTestState state;
    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope{op};
    TYarvilConfigDialog dialog;
};

TEST_F(ConfigDialogForm, ListsItsPagesByNameAndCaptionAndHostsThePlcPage) {
    ASSERT_EQ(dialog.PageControl->count(), ConfigPageCount);
    ASSERT_EQ(dialog.LboxTabs->count(), ConfigPageCount);
    for (int i = 0; i < ConfigPageCount; ++i) {
        EXPECT_EQ(dialog.PageControl->widget(i)->objectName().toStdString(), ConfigPages()[i].name);
        EXPECT_EQ(dialog.LboxTabs->item(i)->text(), QString::fromUtf8(ConfigPages()[i].caption));
    }
    auto* other = dialog.findChild<QTabWidget*>("PageControlOther");
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(other->tabText(1), QString::fromUtf8(" Systémové 1  "));
    EXPECT_EQ(dialog.PlcPage->parentWidget()->objectName(), "TabSheetPlc");
    EXPECT_EQ(Combo("CBoxIp2Adr")->itemText(8), QString::fromUtf8("Nepoužito"));
}

TEST_F(ConfigDialogForm, ShowsTheRecordsInItsWidgets) {
    Glob.ZoomInRatio = 2.5L;
    Glob.Ip2Adr = 'N';
    Glob.GLLimAlpha = 0.55L;
    Glob.TouchPanel = 1;
    dialog.FormShow();
    EXPECT_EQ(Edit("EditZoomRatio")->text(), "2.5");
    EXPECT_EQ(Combo("CBoxIp2Adr")->currentIndex(), 8);
    EXPECT_EQ(qobject_cast<QSlider*>(dialog.Control("TrBGLLimAlpha"))->value(), 5);
    EXPECT_TRUE(Check("ChBoxTouchPanel")->isChecked());
    EXPECT_EQ(dialog.Control("ShStateIp2")->property("color").toUInt(), 0xC0C0C0u);
}

TEST_F(ConfigDialogForm, CancelAfterEditsLeavesEveryRecordAsItWas) {
    const std::string before = Records();
    Edit("EditZoomRatio")->setText("9");
    Edit("EditPackLen")->setText("8");
    Check("ChBoxTouchPanel")->toggle();
    Combo("CBoxIp2Adr")->setCurrentIndex(3);
    Combo("CBoxPort")->setCurrentIndex(2);
    dialog.SbtnCancel->Click();
    EXPECT_EQ(dialog.result(), MrCancel);
    EXPECT_EQ(Records(), before);
    EXPECT_FALSE(dialog.Tim->isActive());
}

TEST_F(ConfigDialogForm, OkStaysOpenOnARefusedEntryShowsItAndClosesOnceItIsGood) {
    Choose(0);
    Edit("EditZoomRatio")->setText("4");
    Edit("EditPackLen")->setText("300");
    op.Then(MrOk, {}, MsgDialogName);
    dialog.setResult(0);
    dialog.SbtnOk->Click();
    EXPECT_EQ(dialog.result(), 0);
    EXPECT_EQ(dialog.PageControl->currentIndex(), PageKomunikace);
    EXPECT_NE(Glob.ZoomInRatio, 4);
    Edit("EditPackLen")->setText("8");
    dialog.SbtnOk->Click();
    EXPECT_EQ(dialog.result(), MrYes);
    EXPECT_EQ(Glob.ZoomInRatio, 4);
    EXPECT_EQ(Glob.PackLen, 8);
}

TEST_F(ConfigDialogForm, TheSideListSwitchesTheLiveTimerWithThePage) {
    Choose(4);
    EXPECT_TRUE(dialog.Tim->isActive());
    EXPECT_EQ(dialog.PageControl->currentWidget()->objectName(), "TabSheetVstupy");
    Choose(5);
    EXPECT_FALSE(dialog.Tim->isActive());
    Choose(16);
    EXPECT_TRUE(dialog.Tim->isActive());
    dialog.SbtnCancel->Click();
    EXPECT_FALSE(dialog.Tim->isActive());
    // It reopens on the page it was closed on, the timer running at once.
    dialog.FormShow();
    EXPECT_EQ(dialog.PageControl->currentIndex(), 16);
    EXPECT_EQ(dialog.LboxTabs->currentRow(), 16);
    EXPECT_TRUE(dialog.Tim->isActive());
    dialog.SbtnCancel->Click();
}

TEST_F(ConfigDialogForm, AnsweringTheSeamShowsTheAskedPage) {
    test::WhenModal([this] { dialog.SbtnCancel->Click(); });
    Question q;
    q.dialog = ConfigDialogName;
    q.value = "3";
    EXPECT_EQ(dialog.Ask(q).result, MrCancel);
    EXPECT_EQ(dialog.PageControl->currentIndex(), PageKomunikace);
}

// Every run starts locked: the guarded pages are greyed and the caption says
// so; the lock button with the password typed in lower case opens them.
TEST_F(ConfigDialogForm, TheLockGreysTheGuardedPagesUntilThePasswordOpensIt) {
    Glob.CfgHeslo = HashCfgPassword("Frezka7");
    dialog.FormShow();
    QWidget* link = dialog.PageControl->widget(PageKomunikace);
    EXPECT_FALSE(link->isEnabled());
    EXPECT_FALSE(Combo("CBoxPort")->isEnabled());
    EXPECT_TRUE(dialog.PageControl->widget(0)->isEnabled());
    EXPECT_EQ(dialog.windowTitle().toStdString(), StrYarvilConfigDialogLock);

    op.Then(HesloOkResult, "frezka7", PasswordDialogName);
    dialog.BtnLock->Click();
    EXPECT_TRUE(link->isEnabled());
    EXPECT_TRUE(Combo("CBoxPort")->isEnabled());
    EXPECT_EQ(dialog.windowTitle().toStdString(), StrYarvilConfigDialogUnlock);
    // The next opening keeps it open; the button closes it again.
    dialog.FormShow();
    EXPECT_TRUE(link->isEnabled());
    dialog.BtnLock->Click();
    EXPECT_FALSE(link->isEnabled());
    EXPECT_TRUE(op.Done());
}

// The machine pages' grids show the records as cells; a value typed into a
// mechanics cell goes back on OK, and each radio pair keeps to itself.
TEST_F(ConfigDialogForm, TheMachinePagesGridsAndRadioPairsReachTheRecords) {
    ConfigDialogState.SettingsLocked = 0;
    Glob.IntrEnableMaskIp2 = 0x8000;
    Glob.MpgOffType = 1;
    Glob.StepsPerMmIp1 = {80, 80, 80, 10};
    Glob.MaxSpeedValue = 500000;
    dialog.FormShow();
    auto* inputs = qobject_cast<QTableWidget*>(dialog.Control("StrGridVstupy2"));
    ASSERT_NE(inputs, nullptr);
    EXPECT_EQ(inputs->item(16, 4)->text(), "1");
    EXPECT_EQ(inputs->item(0, 2)->text(), QString::fromUtf8("Jméno"));
    EXPECT_EQ(inputs->editTriggers(), QAbstractItemView::NoEditTriggers);
    auto* mech = qobject_cast<QTableWidget*>(dialog.Control("StrGridMech"));
    ASSERT_NE(mech, nullptr);
    EXPECT_EQ(mech->rowCount(), 5);
    EXPECT_EQ(qobject_cast<QTableWidget*>(dialog.Control("StrGridMech3"))->rowCount(), 6);
    EXPECT_EQ(mech->item(2, 0)->text(), "X");
    EXPECT_FALSE(mech->item(2, 0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(mech->item(2, 1)->flags() & Qt::ItemIsEditable);
    mech->item(3, 7)->setText("33.5");
    auto* off2 = qobject_cast<QRadioButton*>(dialog.Control("RbtnMpgoff2"));
    auto* ctrl4 = qobject_cast<QRadioButton*>(dialog.Control("RbtnMpg4"));
    EXPECT_TRUE(off2->isChecked());
    ctrl4->click();
    EXPECT_TRUE(off2->isChecked());
    EXPECT_EQ(Combo("CboxAxisAType")->count(), 8);
    EXPECT_EQ(Combo("CboxRefOrigZ")->count(), 2);
    dialog.SbtnOk->Click();
    EXPECT_EQ(dialog.result(), MrYes);
    EXPECT_EQ(Glob.AxisMaxSpeedIp1[1], 33.5L);
    EXPECT_EQ(Glob.MpgOffType, 1);
    EXPECT_EQ(Glob.MpgCtrlType, 1);
    EXPECT_EQ(Glob.IntrEnableMaskIp2, 0x8000);
}

// The tool pages: radio groups show their item, a value no button stands
// for checks none, the grids and the sensors' reports are shown, and what
// the operator changes goes back through OK with its rules.
TEST_F(ConfigDialogForm, TheToolPagesShowTheRecordsAndTakeThemBack) {
    ConfigDialogState.SettingsLocked = 0;
    Glob.IndepZMulCmd = 1;
    Glob.IndepZCalType = 2;
    Glob.PathMode = 1;
    Glob.DynamicToolPos = 2;
    Glob.MaxToolPos = 3;
    Glob.RVymenaNastroje.ToolsInMag[1] = 3;
    Glob.RVymenaNastroje.ToolsInMag[3] = 7;
    Glob.RSens[SensMovable].SensProdDate = "01.02.2025";
    Glob.Limit[0] = {500, 400, -100, 360};
    dialog.FormShow();
    auto group = [this](const char* name) { return qobject_cast<QGroupBox*>(dialog.Control(name)); };
    auto buttons = [&](const char* name) { return group(name)->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly); };
    ASSERT_EQ(buttons("RGrIndepZMulCmd").size(), 2);
    EXPECT_TRUE(buttons("RGrIndepZMulCmd")[1]->isChecked());
    EXPECT_TRUE(buttons("RGrAtcDynToolPos")[1]->isChecked());
    EXPECT_FALSE(qobject_cast<QRadioButton*>(dialog.Control("RbtnCalOnStart"))->isChecked());
    EXPECT_FALSE(qobject_cast<QRadioButton*>(dialog.Control("RbtnCalOnTouch"))->isChecked());
    auto* tools = qobject_cast<QTableWidget*>(dialog.Control("StrGRidToolNumPos"));
    ASSERT_NE(tools, nullptr);
    EXPECT_EQ(tools->item(1, 1)->text(), "3");
    EXPECT_EQ(tools->item(1, 2)->text(), "N");
    EXPECT_EQ(tools->item(1, 4)->text(), "");
    EXPECT_EQ(qobject_cast<QLabel*>(dialog.Control("LabSens1Date"))->text(),
              QString::fromUtf8("Datum výroby:01.02.2025"));
    EXPECT_EQ(Combo("CboxMaxToolPos")->currentText(), "3");
    EXPECT_NE(dialog.Control("GrBoxSensUse"), nullptr);

    buttons("RGrPathMode")[0]->click();
    auto* positions = qobject_cast<QTableWidget*>(dialog.Control("StrGridChange"));
    ASSERT_NE(positions, nullptr);
    EXPECT_EQ(positions->item(65, 0)->text(), "Pos.64");
    positions->item(2, 1)->setText("600");
    Edit("EditIndepZLimity")->setText("-12.6");
    dialog.SbtnOk->Click();
    EXPECT_EQ(dialog.result(), MrYes);
    EXPECT_EQ(Glob.PathMode, 0);
    EXPECT_EQ(Glob.DynamicToolPos, 1);
    EXPECT_EQ(Glob.IndepZMulCmd, 1);
    EXPECT_EQ(Glob.IndepZLimit, 13);
    EXPECT_EQ(Glob.RVymenaNastroje.PosTool[1].X, 500);
    EXPECT_EQ(Glob.RVymenaNastroje.ToolsInMag[3], 7);
}

// Dynamic corrections are measured on the fixed sensor: without one the
// choice is greyed and static corrections are chosen, at the click on the
// sensor choice and at every page choice, and OK stores them.
TEST_F(ConfigDialogForm, DynamicCorrectionsNeedAFixedSensor) {
    ConfigDialogState.SettingsLocked = 0;
    Glob.RSens[SensMovable].Use = 0;
    Glob.RSens[SensFixed].Use = 1;
    Glob.CorrectionUsage = 1;
    dialog.FormShow();
    auto radio = [this](const char* name) { return qobject_cast<QRadioButton*>(dialog.Control(name)); };
    QRadioButton* dynamic = radio("RbtnAtcDynamicCorr");
    QRadioButton* fixedStatic = radio("RBtnAtcStaticCorr");
    ASSERT_NE(dynamic, nullptr);
    ASSERT_NE(fixedStatic, nullptr);
    EXPECT_TRUE(dynamic->isChecked());
    EXPECT_TRUE(dynamic->isEnabled());

    // The sensor choice clicked, OK at once.
    radio("RBtnNoSensor")->click();
    EXPECT_FALSE(dynamic->isEnabled());
    EXPECT_TRUE(fixedStatic->isChecked());
    EXPECT_FALSE(dynamic->isChecked());
    radio("RBtnPohybSens")->click();
    EXPECT_FALSE(dynamic->isEnabled());
    radio("RBtnObaSens")->click();
    EXPECT_TRUE(dynamic->isEnabled());
    EXPECT_TRUE(fixedStatic->isChecked()) << "a sensor chosen again leaves the choice as the operator made it";
    dynamic->click();
    radio("RBtnPevnySens")->click();
    EXPECT_TRUE(dynamic->isChecked());
    radio("RBtnNoSensor")->click();
    dialog.SbtnOk->Click();
    EXPECT_EQ(dialog.result(), MrYes);
    EXPECT_EQ(Glob.CorrectionUsage, 0);
    EXPECT_EQ(Glob.RSens[SensFixed].Use, 0);

    // A stored dynamic choice without a fixed sensor: the first page chosen
    // sets it right.
    Glob.CorrectionUsage = 1;
    dialog.FormShow();
    EXPECT_TRUE(dynamic->isChecked());
    Choose(0);
    EXPECT_FALSE(dynamic->isEnabled());
    EXPECT_TRUE(fixedStatic->isChecked());
}

// Without a link every unit is unknown, and Ip1's shape stays red.
TEST_F(ConfigDialogForm, TheCommunicationPageShowsThePoll) {
    EXPECT_EQ(Edit("EditVerIP")->text().toStdString(), StrUnknown);
    EXPECT_EQ(Edit("EditIpID")->text().toStdString(), StrUnknown);
    EXPECT_EQ(dialog.Control("ShStateIp")->property("color").toUInt(), 0x0000FFu);
}

// The file buttons: a save under a chosen name writes that file and leaves
// the dialog open; a load shows the file's values at once.
TEST_F(ConfigDialogForm, TheFileButtonsSaveAndLoadThroughTheirDialogs) {
    ConfigDialogState.SettingsLocked = 0;
    // The monitors as every start sets them up (the fixture leaves them
    // empty, which no file the program writes holds).
    for (const char* key : {"VmonPort", "VmonBaud", "PmonPort", "PmonBaud"}) ApplyDefault(*FindCfgKey(key), InitBy::Param);
    Edit("EditZoomRatio")->setText("6");
    test::WhenModal([this] {
        dialog.SaveDialog()->selectFile(QString::fromStdString(dir.File("Other.cfg")));
        static_cast<QDialog*>(dialog.SaveDialog())->accept();
    });
    dialog.BtnZapisCfg->Click();
    EXPECT_NE(dir.Read("Other.cfg").find("ZoomInRatio=6\r\n"), std::string::npos);
    EXPECT_TRUE(test::Logged("Sys:MachineParam Save=" + dir.File("Other.cfg")));

    Glob.ZoomInRatio = 2;
    Edit("EditZoomRatio")->setText("2");
    test::WhenModal([this] {
        dialog.OpenDialog()->selectFile(QString::fromStdString(dir.File("Other.cfg")));
        static_cast<QDialog*>(dialog.OpenDialog())->accept();
    });
    op.Then(MrOk, {}, MsgDialogName);  // the file names no style that the folder holds
    dialog.BtnCteniCfg->Click();
    EXPECT_EQ(Edit("EditZoomRatio")->text(), "6");
    EXPECT_EQ(Glob.ZoomInRatio, 6);
    EXPECT_TRUE(op.Done());
}

// The program's operator opens the dialog as the machine-settings command
// will, and OK applies through the wiring's main-window steps and saves the
// current configuration.
TEST_F(ConfigDialogForm, TheProgramOpensItAndOkSavesTheCurrentFile) {
    const TStartVars saved = StartVars;
    StartVars.CfgPath = dir.Path();
    StartVars.CfgName = "Mill.cfg";
    Glob.AutoSaveCfgChange = 1;
    int result = 0;
    {
        OperatorScope keep(GuiOperator());
        InstallProgramServices(GuiOperator());
        test::WhenModal([this] {
            Edit("EditZoomRatio")->setText("7");
            dialog.SbtnOk->Click();
        });
        result = AskConfigDialog();
        ResetProgramServices();
    }
    StartVars = saved;
    EXPECT_EQ(result, MrYes);
    EXPECT_EQ(Glob.ZoomInRatio, 7);
    EXPECT_NE(dir.Read("Mill.cfg").find("ZoomInRatio=7\r\n"), std::string::npos);
    EXPECT_TRUE(dir.Exists("Logs/Setup-" + Glob.ControllerId + ".log"));
    EXPECT_FALSE(test::LoggedWith("InitMainPanel not available"));
}

// The mechanics grids show every axis and every column whole, with no
// scroll bar over the last row: the axis letters' narrow column must not be
// widened past the grid's own width.
TEST_F(ConfigDialogForm, TheMechanicsGridsShowEveryAxisWhole) {
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    for (const char* name : {"StrGridMech", "StrGridMech2", "StrGridMech3"}) {
        auto* grid = dialog.findChild<QTableWidget*>(name);
        ASSERT_NE(grid, nullptr) << name;
        for (QWidget* p = grid; p && p != dialog.PageControl; p = p->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                if (tabs->indexOf(p) >= 0) tabs->setCurrentWidget(p);
        QCoreApplication::processEvents();
        const QModelIndex last = grid->model()->index(grid->rowCount() - 1, grid->columnCount() - 1);
        EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(last)))
            << name << ": the last axis' last column lies outside what the grid shows";
        EXPECT_FALSE(grid->verticalScrollBar()->isVisible()) << name;
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible()) << name;
    }
}

// Every control of every page and sub-page can be brought into sight inside
// the dialog, which fits a 1024 x 768 screen: a page holding more than the
// dialog shows scrolls to it.
TEST_F(ConfigDialogForm, EveryControlOfEveryPageCanBeBroughtIntoSight) {
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_LE(dialog.width(), 1024);
    EXPECT_LE(dialog.height(), 768 - 40);
    int seen = 0;
    for (QWidget* w : dialog.PageControl->findChildren<QWidget*>()) {
        const bool control = qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) ||
                             qobject_cast<QComboBox*>(w) || qobject_cast<QTableWidget*>(w) ||
                             qobject_cast<QRadioButton*>(w) || qobject_cast<QSlider*>(w);
        if (!control || w->objectName().isEmpty() || w->objectName().startsWith("qt_")) continue;
        if (qobject_cast<QComboBox*>(w->parentWidget()) || qobject_cast<QAbstractSpinBox*>(w->parentWidget())) continue;
        // Its page and sub-page in front.
        for (QWidget* p = w; p && p != dialog.PageControl; p = p->parentWidget())
            if (auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                if (tabs->indexOf(p) >= 0) tabs->setCurrentWidget(p);
        QScrollArea* scroll = nullptr;
        for (QWidget* p = w->parentWidget(); p && !scroll; p = p->parentWidget()) scroll = qobject_cast<QScrollArea*>(p);
        QCoreApplication::processEvents();
        if (!w->isVisibleTo(&dialog)) continue;  // a control its page hides
        // The whole control, as the operator scrolls to it: a scroll area
        // brings only an edit's cursor into sight of its own accord.
        if (scroll) {
            const QPoint at = w->mapTo(scroll->widget(), QPoint(0, 0));
            scroll->ensureVisible(at.x() + w->width() / 2, at.y() + w->height() / 2, (w->width() + 1) / 2,
                                  (w->height() + 1) / 2);
        }
        QCoreApplication::processEvents();
        // What shows of the page: its scroll area's viewport, else the page control.
        const QWidget* shown = scroll ? scroll->viewport() : static_cast<QWidget*>(dialog.PageControl);
        const QRect inDialog(w->mapTo(&dialog, QPoint(0, 0)), w->size());
        const QRect pages(shown->mapTo(&dialog, QPoint(0, 0)), shown->size());
        EXPECT_TRUE(dialog.rect().contains(pages));
        EXPECT_TRUE(pages.contains(inDialog.topLeft()) && (pages.contains(inDialog.bottomRight()) ||
                                                            w->width() > pages.width() || w->height() > pages.height()))
            << w->objectName().toStdString() << " in " << pages.x() << "," << pages.y() << " " << pages.width() << "x" << pages.height() << (scroll ? " scrolled" : " fixed") << " at " << inDialog.x() << "," << inDialog.y() << " "
            << inDialog.width() << "x" << inDialog.height();
        ++seen;
    }
    EXPECT_GT(seen, 500);
    dialog.SbtnCancel->Click();
}

// The page "G kódy" shows the G-code settings at every opening; OK takes a
// changed value back and, when the configuration saves itself on a change,
// writes it to Gcode.gcfg; Cancel leaves the record and the file alone.
TEST_F(ConfigDialogForm, TheGcodePageShowsTheSettingsAndOkSavesThem) {
    const RGcodeCfg saved = GcodeCfg;
    Glob.AutoSaveCfgChange = 1;
    const TStartVars savedStart = StartVars;
    StartVars.CfgPath = dir.Path();
    StartVars.CfgName = "Mill.cfg";
    GcodeCfg = RGcodeCfg{};
    GcodeCfg.NasobitelSouradnic = 25.4L;
    GcodeCfg.LaserOn = "M3";
    dialog.FormShow();
    QWidget* page = dialog.PageControl->widget(21);
    ASSERT_EQ(page->objectName(), "TabSheetGcodes");
    for (const char* name : {"EditGCCoordMul", "EditGCFeedMul", "EditGCRpmMul", "EditGCDwellMul", "EditGCLaserOn",
                             "EditGCLaserOff", "EditGCAirblowOn", "EditGCAirblowOff", "EditGCExt"}) {
        SCOPED_TRACE(name);
        ASSERT_NE(Edit(name), nullptr);
        EXPECT_TRUE(page->isAncestorOf(Edit(name)));
    }
    EXPECT_EQ(Edit("EditGCCoordMul")->text(), "25.4");
    EXPECT_EQ(Edit("EditGCLaserOn")->text(), "M3");
    EXPECT_EQ(Edit("EditGCExt")->text(), "*.nc");
    EXPECT_TRUE(Check("ChBoxGCCheckFirstMove")->isChecked());

    // Cancel: nothing taken, nothing written.
    Choose(21);
    Edit("EditGCFeedMul")->setText("60");
    Edit("EditGCAirblowOn")->setText("M7");
    dialog.SbtnCancel->Click();
    EXPECT_EQ(dialog.result(), MrCancel);
    EXPECT_EQ(GcodeCfg.NasobitelRychlosti, 1);
    EXPECT_EQ(GcodeCfg.OfukOn, "M13");
    EXPECT_FALSE(dir.Exists("Gcode.gcfg"));

    // The next opening shows the record again, not what Cancel dropped.
    dialog.FormShow();
    EXPECT_EQ(Edit("EditGCFeedMul")->text(), "1");
    Edit("EditGCFeedMul")->setText("60");
    Edit("EditGCRpmMul")->setText("-2");  // refused silently: keeps 1
    Edit("EditGCAirblowOn")->setText("M7");
    Edit("EditGCExt")->setText("*.nc;*.tap");
    Check("ChBoxGCCheckFirstMove")->setChecked(false);
    dialog.SbtnOk->Click();
    EXPECT_EQ(dialog.result(), MrYes);
    StartVars = savedStart;
    EXPECT_EQ(GcodeCfg.NasobitelRychlosti, 60);
    EXPECT_EQ(GcodeCfg.NasobitelOtacek, 1);
    EXPECT_EQ(GcodeCfg.NasobitelSouradnic, 25.4L);
    const std::string file = dir.Read("Gcode.gcfg");
    for (const char* line : {"NasobitelRychlosti='60'", "NasobitelOtacek='1'", "NasobitelSouradnic='25.4'",
                             "OfukOn='M7'", "Extenze='*.nc;*.tap'", "KontrolaPoVymene='FALSE'"}) {
        SCOPED_TRACE(line);
        EXPECT_NE(file.find(line), std::string::npos);
    }
    GcodeCfg = saved;
}

// The panel page: the user panel's switch shows and takes its setting; its
// two buttons open the editor on the idle and on the run panel.
TEST_F(ConfigDialogForm, ThePanelPageSwitchesTheUserPanelAndOpensItsEditor) {
    UsrPanelShape.MainPanelTolvUsrPanel = 1;
    dialog.FormShow();
    EXPECT_TRUE(Check("ChBoxTolvUsrPanel")->isChecked());
    std::vector<int> edited;
    InstallConfigWindowSteps({.EditUsrPanel = [&](int panel) {
        edited.push_back(panel);
        return true;
    }});
    for (const char* name : {"SbtnUsrPanelRun", "SbtnUsrPanelIdle"}) {
        auto* button = dialog.findChild<TPictureButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_TRUE(dialog.findChild<QWidget*>("TabPanelMain")->isAncestorOf(button));
        button->Click();
    }
    EXPECT_EQ(edited, (std::vector<int>{1, 0}));
    InstallConfigWindowSteps({});
}

// Every inner page control paints its tabs in the style's tab colours, the
// shown page's tab in the active ones with its caption 4 pixels in; the
// dialog's own page control shows no tabs (its page list stands for them).
TEST_F(ConfigDialogForm, InnerTabsArePaintedInTheStylesTabColours) {
    const TColourSet saved = Glob.ColourSet;
    test::UseShippedTabColours();
    int styled = 0;
    for (QTabWidget* pages : dialog.findChildren<QTabWidget*>()) {
        if (pages == dialog.PageControl) continue;
        EXPECT_NE(dynamic_cast<TStyledTabBar*>(pages->tabBar()), nullptr) << pages->objectName().toStdString();
        ++styled;
    }
    EXPECT_GE(styled, 12);
    auto* spindle = dialog.findChild<QTabWidget*>("pageControlSpindle");
    ASSERT_NE(spindle, nullptr);
    spindle->setCurrentIndex(0);
    QTabBar* bar = spindle->tabBar();
    const QImage image = bar->grab().toImage();
    const QRect active = bar->tabRect(0), other = bar->tabRect(1);
    EXPECT_EQ(image.pixelColor(active.right() - 1, active.bottom() - 1), test::ShippedColour("TabsActiveBckCol"));
    EXPECT_EQ(image.pixelColor(other.right() - 1, other.bottom() - 1), test::ShippedColour("TabsOtherBckCol"));
    EXPECT_GE(test::FirstColumnOf(image, active, test::ShippedColour("TabsActiveTextCol")), 0) << "the caption in the active text colour";
    const int ink = test::FirstColumnOf(image, active, test::ShippedColour("TabsActiveBckCol"), true);
    EXPECT_GE(ink, active.left() + 4);
    EXPECT_LT(ink, active.left() + 12);
    Glob.ColourSet = saved;
}

}  // namespace
}  // namespace tolvex
