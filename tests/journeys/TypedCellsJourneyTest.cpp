// Values typed into a grid's cell and kept by OK without Enter, as an
// operator does: the work-offset table's G56 and the settings dialog's
// tool-change place. OK is a picture button that never takes the focus, so
// the cell's editor is still open when it is clicked.
#include <QApplication>
#include <QTableWidget>
#include <QTimer>
#include <fstream>
#include <sstream>

#include "Journey.h"
#include "OperatorSteps.h"
#include "config/Glob.h"
#include "gui/mainwindow/MainForm.h"
#include "support/GridTyping.h"

namespace tolvex::test {
namespace {

using TypedCellsJourney = Journey;

// G56 is the third row of the table of G54..G59; X its first coordinate.
constexpr int kRowG56 = 2, kColX = 1;
// The first tool's place on "Výměna": row 2 ("Pos.1"), column X.
constexpr int kRowPos1 = 2;

// Types into the cell a moment later, from the event loop, as the operator
// does in a dialog the program shows modally, then clicks `button`.
bool TypeIntoCellThenClickSoon(QWidget* dialog, const char* grid, int row, int column, const QString& text,
                               OpenCell how, const char* button, bool& typed) {
    auto* g = dialog->findChild<QTableWidget*>(grid);
    if (!g || !g->isVisible()) return false;
    QPointer<QTableWidget> target = g;
    QTimer::singleShot(0, g, [target, row, column, text, how, &typed] {
        if (target) typed = TypeIntoCell(target, row, column, text, how);
    });
    return ClickSoon(dialog, button);
}

QString Cell(QWidget* dialog, const char* grid, int row, int column) {
    auto* g = dialog->findChild<QTableWidget*>(grid);
    const QTableWidgetItem* item = g ? g->item(row, column) : nullptr;
    return item ? item->text().trimmed() : QString("(missing)");
}

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// "Referenční body" with the six work offsets: G56's X double-clicked,
// 7,5 typed, OK. The table opened again shows it, and the machine works in
// it.
TEST_F(TypedCellsJourney, AWorkOffsetTypedAndOkIsKept) {
    SetCfg("RefoffsetsUse", "1");
    ASSERT_TRUE(StartToReady()) << Describe();
    bool typed = false;
    answers->When("RefOffsetsDialog", [&typed](QWidget* d) {
        return QApplication::activeModalWidget() == d &&
               TypeIntoCellThenClickSoon(d, "StrGridOffsets", kRowG56, kColX, "7,5", OpenCell::DoubleClick, "SbtnOk",
                                         typed);
    });
    ASSERT_TRUE(ChooseMenu(Window(), "Stroj", QString::fromUtf8("Referenční body"))) << Describe();
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("RefOffsetsDialog"); })) << Describe();
    EXPECT_TRUE(typed);
    EXPECT_EQ(Glob.RefBodG[20].Pos.X, 7.5L);

    QString shown;
    answers->When("RefOffsetsDialog", [&shown](QWidget* d) {
        if (QApplication::activeModalWidget() != d) return false;
        shown = Cell(d, "StrGridOffsets", kRowG56, kColX);
        return ClickSoon(d, "SbtnCancel");
    });
    ASSERT_TRUE(ChooseMenu(Window(), "Stroj", QString::fromUtf8("Referenční body"))) << Describe();
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("RefOffsetsDialog"); })) << Describe();
    EXPECT_EQ(shown.toDouble(), 7.5) << shown.toStdString();
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
}

// The settings dialog, unlocked with the machine builder's password: on
// "Výměna" the first tool's X place is typed into its cell (a click on the
// cell opens the keypad; the keyboard opens the cell itself), OK. The
// configuration file keeps it.
TEST_F(TypedCellsJourney, AToolChangePlaceTypedIntoItsCellAndOkIsSaved) {
    ASSERT_TRUE(StartToReady()) << Describe();
    answers->When("YarvilConfigDialog", [](QWidget* d) {
        return QApplication::activeModalWidget() == d && ClickSoon(d, "BtnLock");
    });
    answers->When("FormHeslo", [](QWidget* box) { return TypeInto(box, "Edit", "tolvex") && ClickSoon(box, "BitBtnOK"); });
    bool typed = false;
    answers->When("YarvilConfigDialog", [&typed](QWidget* d) {
        if (QApplication::activeModalWidget() != d) return false;
        auto* grid = d->findChild<QTableWidget*>("StrGridChange");
        if (!grid || !grid->isEnabled()) return false;
        ClickTabsTo(grid);
        return TypeIntoCellThenClickSoon(d, "StrGridChange", kRowPos1, kColX, "123", OpenCell::Typing, "SbtnOk", typed);
    });
    ASSERT_TRUE(ChooseMenu(Window(), "Stroj", QString::fromUtf8("Nastavení stroje"))) << Describe();
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("YarvilConfigDialog"); })) << Describe();
    EXPECT_TRUE(typed);
    EXPECT_EQ(Glob.RVymenaNastroje.PosTool[1].X, 123);
    const std::string cfg = FileText(ProgFile("Default.cfg"));
    EXPECT_NE(cfg.find("\n  PosTool1X=123"), std::string::npos);
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
}

}  // namespace
}  // namespace tolvex::test
