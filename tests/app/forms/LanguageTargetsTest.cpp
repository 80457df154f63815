#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <set>
#include <QMenu>
#include <QWidget>
#include <string>
#include <vector>

#include "gui/app/FormCreation.h"
#include "app/ProgramServices.h"
#include "gui/kit/QtOperator.h"
#include "gui/dialogs/ConfirmDialog.h"
#include "lang/FormTextKeys.h"
#include "lang/LanguageSections.h"
#include "manual/MpgPanel.h"
#include "gui/manual/DrillDialog.h"
#include "gui/manual/MpgDialog.h"
#include "gui/mainwindow/joblist/JobListDialog.h"
#include "gui/tools/ToolMagDialog.h"
#include "base/AppState.h"
#include "gui/settings/YarvilConfigDialog.h"
#include "cam/CamLanguageKeys.h"
#include "comm/checks/CommLanguageKeys.h"
#include "dialogs/DialogLanguageKeys.h"
#include "job/readers/JobLanguageKeys.h"
#include "machine/MachineLanguageKeys.h"
#include "manual/ManualLanguageKeys.h"
#include "plc/PlcLanguageKeys.h"
#include "stats/StatsLanguageKeys.h"
#include "support/TempProgDir.h"
#include "tools/ToolsLanguageKeys.h"
#include "settings/style/ConfigDialogLanguageKeys.h"
#include "mainwindow/window/MainLanguageKeys.h"

namespace tolvex {
namespace {

std::vector<const FormKeyTable*> AllTables() {
    std::vector<const FormKeyTable*> all;
    for (const auto* list : {&DialogLanguageKeys(), &CommLanguageKeys(), &CamLanguageKeys(), &JobLanguageKeys(),
                             &MachineLanguageKeys(), &PlcLanguageKeys(), &ManualLanguageKeys(), &ToolsLanguageKeys(),
                             &StatsLanguageKeys(), &MainLanguageKeys(), &ConfigDialogLanguageKeys()})
        all.insert(all.end(), list->begin(), list->end());
    return all;
}

bool HasControl(QWidget* form, const QString& name) {
    for (QWidget* w : form->findChildren<QWidget*>())
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0) return true;
    for (QMenu* m : form->findChildren<QMenu*>())
        for (QAction* a : m->actions())
            if (a->objectName().compare(name, Qt::CaseInsensitive) == 0) return true;
    return false;
}

// Keys whose control a form does not have yet ("form: key -> control"),
// each group under the reason it waits. A key of a file written for the
// form changes nothing until the control is there; one that finds its
// control now fails, so that it leaves the list.
const std::set<std::string> kWaiting = {};

// Forms whose tables wait for the form itself.
const std::set<std::string> kNotBuilt = {"TCfgManDialog"};

std::vector<std::string> MissingTargets(QWidget* form, const FormKeyTable& t) {
    std::vector<std::string> missing;
    for (const FormKey& k : t.keys) {
        if (k.kind == FormKeyKind::FormCaption || k.kind == FormKeyKind::Named) continue;
        std::vector<std::string> targets(k.targets.begin(), k.targets.end());
        if (targets.empty()) {
            std::string n = k.key;
            if (k.kind == FormKeyKind::Hint && n.rfind("Hint", 0) == 0) n = n.substr(4);
            targets.push_back(n);
        }
        for (const std::string& n : targets)
            if (!HasControl(form, QString::fromStdString(n)))
                missing.push_back(std::string(t.form) + ": " + k.key + " -> " + n);
    }
    return missing;
}

class LanguageTargets : public testing::Test {
protected:
    void SetUp() override { CreateForms(1, 64); }
    void TearDown() override { DestroyForms(); }
    test::TempProgDir dir;
    OperatorScope scope{GuiOperator()};
};

// Every table's form is built (but those listed as not built yet) and every
// key finds its control, but those on the waiting list, which still miss
// theirs.
TEST_F(LanguageTargets, EveryKeyOfABuiltFormFindsItsControl) {
    std::set<std::string> found;
    for (const FormKeyTable* t : AllTables()) {
        QWidget* form = FormByName(t->form);
        if (!form || kNotBuilt.count(t->form)) {
            EXPECT_TRUE(!form && kNotBuilt.count(t->form)) << t->section << " " << t->form
                                                           << (form ? " is built now: take it off the list" : " is not built");
            continue;
        }
        for (const std::string& m : MissingTargets(form, *t)) {
            EXPECT_TRUE(kWaiting.count(m)) << t->section << " " << m;
            found.insert(m);
        }
    }
    for (const std::string& w : kWaiting) EXPECT_TRUE(found.count(w)) << "finds its control now, take it off the list: " << w;
}

// Every named text a section lists has its place in the program: a key that
// no dialog registered would read and change nothing. The configuration
// chooser's are not the file's to reach: the chooser shows while the main
// window is made, before the start-up reads the language file.
TEST_F(LanguageTargets, EveryNamedTextKeyHasItsText) {
    InstallProgramServices(GuiOperator());
    const std::set<std::string> beforeTheFile = {"StrMCfg", "StrPCfg", "StrNote"};
    int named = 0;
    for (const FormKeyTable* t : AllTables())
        for (const FormKey& k : t->keys) {
            if (k.kind != FormKeyKind::Named) continue;
            ++named;
            EXPECT_NE(NamedTextKnown(k.key), beforeTheFile.count(k.key) != 0) << t->section << " " << k.key;
        }
    ResetProgramServices();
    EXPECT_GT(named, 200);
}

// A language line through the program's wiring reaches the form's widgets:
// a caption on a picture button's label, the window caption, a caption by
// rule, and a tab sheet named apart (the dialog's side list takes it at the
// next opening).
TEST_F(LanguageTargets, LinesReachTheWidgets) {
    InstallProgramServices(GuiOperator());
    auto* confirm = qobject_cast<TConfirmDialog*>(FormByName("TConfirmDialog"));
    auto* config = qobject_cast<TYarvilConfigDialog*>(FormByName("TYarvilConfigDialog"));
    ASSERT_TRUE(confirm && config);

    ApplySectionLine("[ConfirmDg]", "BITBTNYES", "Yes");
    ApplySectionLine("[ConfirmDg]", "LABOK", "No!");
    ApplySectionLine("[ConfirmDg]", "CONFIRMDIALOG", "Question");
    ApplySectionLine("[YarvilConfigDg]", "CHBOXUSEGL", "3D view");
    ApplySectionLine("[YarvilConfigDg]", "TABSHEETEXIO", "Digital I/O units");
    ApplySectionLine("[YarvilConfigDg]", "BITBTNOK", "Fine");
    ResetProgramServices();

    EXPECT_EQ(confirm->SbtnOk->Caption(), "Yes");
    EXPECT_EQ(confirm->windowTitle(), "Question");
    auto* useGl = config->findChild<QCheckBox*>("ChBoxUseGL");
    ASSERT_NE(useGl, nullptr);
    EXPECT_EQ(useGl->text(), "3D view");
    EXPECT_EQ(config->SbtnOk->Caption(), "Fine");
    const int extIo = config->PageControl->indexOf(config->findChild<QWidget*>("TabSheetExtIO"));
    EXPECT_EQ(config->PageControl->tabText(extIo), "Digital I/O units");
}

// The sections of the manual panels and the job list: a caption on a
// heading, on a step button and on a check box, and a named text that the
// hand-wheel panel shows at its next refresh.
TEST_F(LanguageTargets, PanelAndListLinesReachTheWidgets) {
    InstallProgramServices(GuiOperator());
    auto* mpg = qobject_cast<TMpg*>(FormByName("TMpg"));
    auto* drill = qobject_cast<TDrillDialog*>(FormByName("TDrillDialog"));
    auto* jobs = qobject_cast<TJobListdialog*>(FormByName("TJobListdialog"));
    auto* newJob = qobject_cast<TNewJobDialog*>(FormByName("TNewJobDialog"));
    ASSERT_TRUE(mpg && drill && jobs && newJob);
    const TMpgTexts saved = MpgTexts;

    ApplySectionLine("[MpgDg]", "LABMPGAIRBLOW", "Air");
    ApplySectionLine("[MpgDg]", "STRBTNOFF", "AUS");
    ApplySectionLine("[DrillDg]", "SBTNDRILLSTEP5", "10 mm");
    ApplySectionLine("[JoblistDg]", "CHBOXFULLPATH", "Whole paths");
    ApplySectionLine("[NewJobDg]", "CHBOXFIRSTTC", "First change");
    ResetProgramServices();

    auto* blow = mpg->findChild<QLabel*>("LabMpgblow");
    ASSERT_NE(blow, nullptr);
    EXPECT_EQ(blow->text(), "Air");
    mpg->Refresh();
    EXPECT_EQ(mpg->SbtnSpin->Caption(), "AUS");
    EXPECT_EQ(drill->stepButtons[4]->Caption(), "10 mm");
    EXPECT_EQ(jobs->ChBoxFullPath->text(), "Whole paths");
    EXPECT_EQ(newJob->ChBoxFirstTc->text(), "First change");
    MpgTexts = saved;
}

// The tool manager's captions that no named text fills keep the file's text
// through every opening.
TEST_F(LanguageTargets, ToolManagerKeepsItsCaptionsWhenItOpens) {
    InstallProgramServices(GuiOperator());
    auto* mag = qobject_cast<TToolMagDialog*>(FormByName("TToolMagDialog"));
    ASSERT_NE(mag, nullptr);
    const int mode = UiMode;
    ApplySectionLine("[ToolMagDg]", "SBTNNEWTOOL", "New tool");
    ApplySectionLine("[ToolMagDg]", "SBTNDELTOOL", "Remove tool");
    ApplySectionLine("[ToolMagDg]", "SBTNCHANGETOOL", "Change");
    ResetProgramServices();

    for (int opening = 0; opening < 2; ++opening) {
        mag->show();
        mag->hide();
        EXPECT_EQ(mag->SBtnNewTool->Caption(), "New tool") << opening;
        EXPECT_EQ(mag->SBtnDelTool->Caption(), "Remove tool") << opening;
        EXPECT_EQ(mag->SBtnChangeTool->Caption(), "Change") << opening;
    }
    UiMode = mode;
}

}  // namespace
}  // namespace tolvex
