// What the operator types into a grid's cell is kept by the button that
// keeps the dialog's values, without Enter first: the picture buttons take
// no focus, so nothing else would commit the cell's open editor.
#include "gui/kit/OpenEditor.h"

#include <QFileDialog>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "base/runstate/ConfigDialogState.h"
#include "config/Glob.h"
#include "config/records/PlcRecord.h"
#include "dialogs/EntryDialogs.h"
#include "dialogs/MessageBox.h"
#include "gui/dialogs/LocalDialog.h"
#include "gui/kit/QtOperator.h"
#include "gui/manual/RefOffsetsDialog.h"
#include "gui/settings/YarvilConfigDialog.h"
#include "manual/WorkOffsetDialogs.h"
#include "support/FormTest.h"
#include "support/GridTyping.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

using test::OpenCell;

// What a case's dialog kept, and whether the typing reached the editor.
struct Kept {
    bool typed = false;
    bool closed = false;
    std::string value;
};

// The number a record holds, as the cell would show it.
std::string Number(long double v) { return std::to_string(static_cast<double>(v)).substr(0, 5); }

// "Referenční body" with the six G54..G59 rows: G56's X, OK.
Kept WorkOffsets(OpenCell how, const QString& typed) {
    test::FormTestState state;
    Glob.RefoffsetsUse = 1;
    Glob.RefBodG[20].Pos.X = 0;
    TRefOffsetsDialog form;
    OperatorScope scope(GuiOperator());
    Kept kept;
    test::WhenModal([&] {
        kept.typed = test::TypeIntoCell(form.StrGridOffsets, 2, 1, typed, how);
        QTest::mouseClick(form.SbtnOk, Qt::LeftButton);
    });
    RefOffsetsCommand(nullptr);
    kept.closed = !form.isVisible() && form.result() == MrOk;
    kept.value = Number(Glob.RefBodG[20].Pos.X);
    return kept;
}

// The local reference point's Z (a click on a cell opens the keypad, so the
// editor comes from the keyboard), OK.
Kept LocalPoint(OpenCell how, const QString& typed) {
    test::FormTestState state;
    Glob.RefBodLoc = {1, 2, 3, 4};
    QWidget main;
    main.setGeometry(0, 0, 1024, 738);
    TLocalDialog form(&main);
    OperatorScope scope(GuiOperator());
    Kept kept;
    test::WhenModal([&] {
        kept.typed = test::TypeIntoCell(form.StrGrid, 2, 1, typed, how);
        QTest::mouseClick(form.SbtnOk, Qt::LeftButton);
    });
    form.Ask(Question{});
    kept.closed = !form.isVisible() && form.result() == MrYes;
    kept.value = Number(Glob.RefBodLoc.Z);
    return kept;
}

// The settings dialog shown on the page of the grid `name` (a click on its
// cells opens the keypad, so the editor comes from the keyboard).
class SettingsDialog {
public:
    SettingsDialog() : savedLock_(ConfigDialogState.SettingsLocked) {
        std::filesystem::create_directories(dir.File("Logs"));
        ConfigDialogState.SettingsLocked = 0;
        // The places are held within the travel.
        Glob.Limit[0] = {500, 400, -100, 360};
        dialog.show();
    }
    ~SettingsDialog() { ConfigDialogState.SettingsLocked = savedLock_; }
    QTableWidget* Grid(const char* name) {
        auto* grid = dialog.findChild<QTableWidget*>(name);
        // Its page from the side list, its sub-page by its tab.
        for (QWidget* p = grid; p && p->parentWidget(); p = p->parentWidget()) {
            auto* tabs = qobject_cast<QTabWidget*>(p->parentWidget()->parentWidget());
            const int page = tabs ? tabs->indexOf(p) : -1;
            if (page < 0) continue;
            if (tabs == dialog.PageControl) {
                dialog.LboxTabs->setCurrentRow(page);
                dialog.LboxTabsClick();
            } else {
                tabs->setCurrentIndex(page);
            }
        }
        return grid && grid->isVisible() ? grid : nullptr;
    }

    test::FormTestState state;
    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope{op};
    TYarvilConfigDialog dialog;

private:
    int savedLock_;
};

// "Výměna": the first tool's X place, OK.
Kept ToolChangeOk(OpenCell how, const QString& typed) {
    SettingsDialog s;
    Glob.RVymenaNastroje.PosTool[1].X = 0;
    Kept kept;
    kept.typed = test::TypeIntoCell(s.Grid("StrGridChange"), 2, 1, typed, how);
    QTest::mouseClick(s.dialog.SbtnOk, Qt::LeftButton);
    kept.closed = !s.dialog.isVisible() && s.dialog.result() == MrYes;
    kept.value = Number(Glob.RVymenaNastroje.PosTool[1].X);
    return kept;
}

// "PLC": the first parameter's value, OK.
Kept PlcParameterOk(OpenCell how, const QString& typed) {
    SettingsDialog s;
    const std::string saved = RPlc.ParamValues[1];
    Kept kept;
    kept.typed = test::TypeIntoCell(s.Grid("StrGridPlcPar"), 0, 1, typed, how);
    QTest::mouseClick(s.dialog.SbtnOk, Qt::LeftButton);
    kept.closed = !s.dialog.isVisible() && s.dialog.result() == MrYes;
    kept.value = RPlc.ParamValues[1];
    RPlc.ParamValues[1] = saved;
    return kept;
}

// "Výměna": the first tool's X place, saved into a file of its own by the
// save button (the dialog stays open).
Kept ToolChangeSaved(OpenCell how, const QString& typed) {
    SettingsDialog s;
    Kept kept;
    kept.typed = test::TypeIntoCell(s.Grid("StrGridChange"), 2, 1, typed, how);
    const std::string file = s.dir.File("Other.cfg");
    test::WhenModal([&] {
        s.dialog.SaveDialog()->selectFile(QString::fromStdString(file));
        static_cast<QDialog*>(s.dialog.SaveDialog())->accept();
    });
    QTest::mouseClick(s.dialog.BtnZapisCfg, Qt::LeftButton);
    kept.closed = true;
    const std::string text = s.dir.Read("Other.cfg");
    const size_t at = text.find("PosTool1X=");
    kept.value = at == std::string::npos ? "(not written)" : text.substr(at + 10, text.find('\r', at) - at - 10);
    return kept;
}

struct Case {
    const char* dialog;
    OpenCell how;
    const char* typed;
    std::function<Kept(OpenCell, const QString&)> run;
    const char* kept;
};

const Case kCases[] = {
    {"work offsets", OpenCell::DoubleClick, "7,5", WorkOffsets, "7.500"},
    {"work offsets", OpenCell::F2, "-12.25", WorkOffsets, "-12.2"},
    {"local point", OpenCell::F2, "2,5", LocalPoint, "2.500"},
    {"local point", OpenCell::Typing, "6", LocalPoint, "6.000"},
    {"settings, tool change", OpenCell::Typing, "123", ToolChangeOk, "123.0"},
    {"settings, tool change", OpenCell::F2, "45.5", ToolChangeOk, "45.50"},
    {"settings, PLC", OpenCell::F2, "42", PlcParameterOk, "42"},
    {"settings, saved", OpenCell::Typing, "321", ToolChangeSaved, "321"},
};

TEST(OpenEditor, TheKeepingButtonTakesWhatTheOpenCellHolds) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(std::string(c.dialog) + ", " + test::OpenCellName(c.how) + ", " + c.typed);
        const Kept kept = c.run(c.how, QString::fromUtf8(c.typed));
        EXPECT_TRUE(kept.typed) << "the editor did not take the keys";
        EXPECT_TRUE(kept.closed);
        EXPECT_EQ(kept.value, c.kept);
    }
}

// The button a grid's value goes through need not be OK: any click of a
// picture button commits the window's open editor, and with no editor open
// it finds nothing to commit.
TEST(OpenEditor, ACommitFindsOnlyTheOpenEditorOfItsOwnWindow) {
    QWidget window, other;
    QTableWidget grid(2, 2, &window);
    grid.setItem(0, 0, new QTableWidgetItem("old"));
    window.show();
    other.show();
    EXPECT_FALSE(CommitOpenEditor(&window));
    ASSERT_TRUE(test::TypeIntoCell(&grid, 0, 0, "new", OpenCell::DoubleClick));
    EXPECT_FALSE(CommitOpenEditor(&other));
    EXPECT_EQ(grid.item(0, 0)->text(), "old");
    EXPECT_TRUE(CommitOpenEditor(&window));
    EXPECT_EQ(grid.item(0, 0)->text(), "new");
    EXPECT_EQ(grid.indexWidget(grid.currentIndex()), nullptr) << "the editor closed";
    EXPECT_FALSE(CommitOpenEditor(&window));
}

}  // namespace
}  // namespace tolvex
