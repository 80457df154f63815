#include <QCoreApplication>
#include <gtest/gtest.h>

#include "gui/kit/QtOperator.h"
#include "base/AppState.h"
#include "base/StartVars.h"
#include "config/Glob.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "job/CorpusGolden.h"
#include "job/program/GcodeCfg.h"
#include "job/program/NcProgram.h"
#include "machine/session/RunState.h"
#include "support/TempProgDir.h"
#include "gui/mainwindow/MainForm.h"
#include "gui/mainwindow/PanelSet.h"
#include "mainwindow/jobfiles/JobFileDialogs.h"
#include "job/program/LoadedJob.h"

namespace tolvex {
namespace {

// Every question without its form gets its safe answer; what the core shows
// reaches the window.
class QuietOperator final : public Operator {
public:
    Answer Ask(const Question& q) override { return GuiOperator().Ask(q); }
    void ProcessMessages() override { GuiOperator().ProcessMessages(); }
    void Show(Display what, const std::string& text) override { GuiOperator().Show(what, text); }
};

// A new user opens a real G-code program from the file menu: the program is
// in memory, its extents are on the panel and its notes can be opened.
TEST(MainFileMenu, AProgramOpenedFromTheMenuReachesThePanel) {
    const auto files = test::CorpusFiles("gcode");
    if (files.empty()) GTEST_SKIP() << "no corpus";
    std::string file;
    for (const auto& f : files)
        if (f.filename() == "straightcoding_circles_with_R.nc") file = f.string();
    ASSERT_FALSE(file.empty());
    test::TempProgDir dir;
    dir.Write("Int/.keep", "");
    dir.Write("Logs/.keep", "");
    SaveGcodeCfg();
    QuietOperator quiet;
    OperatorScope scope(quiet);
    StartVars.CfgPath = dir.Path();
    Glob.PortDetect = 0;
    UiMode = UiIdle;
    Glob.MainPanelMinMax = 1;
    {
        TMainForm form;
        GuiOperator().RegisterAsk(OpenDialogName, [&](const Question& q) {
            EXPECT_EQ(q.text, "Otevřít 3D soubor");
            return Answer{MrOk, file, {"1"}};
        });
        EXPECT_FALSE(form.NotesMNU.isEnabled());
        form.Load3DMnu.trigger();
        QCoreApplication::processEvents();
        EXPECT_FALSE(NcLineList.Empty());
        EXPECT_EQ(LoadedJob.JobFileName, file);
        EXPECT_TRUE(form.NotesMNU.isEnabled());
        EXPECT_FALSE(form.PanelSet->maxLabels[0]->text().isEmpty());
        EXPECT_NE(form.PanelSet->maxLabels[0]->text(), form.PanelSet->minLabels[0]->text());
    }
    NcLineList.Clear();
    StartVars = TStartVars{};
    ResetRunState();
}

}  // namespace
}  // namespace tolvex
