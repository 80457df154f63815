// The configuration dialog as the operator uses it: every page and
// sub-page visited by a click on its tab, two settings changed on two
// pages, OK, and the program started again from the saved files.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <fstream>
#include <sstream>

#include "Journey.h"
#include "OperatorSteps.h"
#include "config/Glob.h"
#include "job/program/GcodeCfg.h"
#include "support/LogLines.h"
#include "gui/mainwindow/MainForm.h"

namespace tolvex::test {
namespace {

// A setting the operator changes: its field and the value typed.
struct Change {
    const char* field;
    QString typed;
};
// One on the general page, one on "G kódy". The mechanics pages are the
// machine builder's: the shipped set-up keeps them locked.
const Change kChanges[] = {{"EditZoomRatio", "3"}, {"EditGCLaserOn", "M71"}};

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool IsControl(const QWidget* w) {
    return qobject_cast<const QLabel*>(w) || qobject_cast<const QAbstractButton*>(w) ||
           qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractItemView*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w) || qobject_cast<const QSlider*>(w) ||
           qobject_cast<const QAbstractSpinBox*>(w) || w->inherits("tolvex::TPictureButton");
}

class ConfigJourney : public Journey {
protected:
    // Clicks the tab of `page` in its tab widget and every tab up to the
    // dialog's own pages, outermost first.
    static void ClickTabsTo(QWidget* control) {
        std::vector<std::pair<QTabWidget*, int>> tabs;
        for (QWidget* p = control; p; p = p->parentWidget())
            if (auto* t = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
                if (t->indexOf(p) >= 0) tabs.emplace_back(t, t->indexOf(p));
        for (auto it = tabs.rbegin(); it != tabs.rend(); ++it)
            QTest::mouseClick(it->first->tabBar(), Qt::LeftButton, {}, it->first->tabBar()->tabRect(it->second).center());
    }
    // The field on its page, brought into sight as the operator scrolls.
    static QLineEdit* Field(QWidget* dialog, const char* name) {
        auto* edit = dialog->findChild<QLineEdit*>(name);
        if (!edit) return nullptr;
        ClickTabsTo(edit);
        for (QWidget* p = edit->parentWidget(); p; p = p->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(p)) scroll->ensureWidgetVisible(edit);
        return edit->isVisible() ? edit : nullptr;
    }
    // What a visit of every page found wrong ("page: what").
    std::vector<std::string> VisitEveryPage(QWidget* dialog) {
        std::vector<std::string> faults;
        auto* pages = dialog->findChild<QTabWidget*>("PageControl");
        if (!pages) return {"no page control"};
        const QRect window = dialog->rect();
        const auto look = [&](QWidget* page, const QString& caption) {
            int controls = 0;
            for (QWidget* w : page->findChildren<QWidget*>()) {
                if (!IsControl(w) || !w->isVisible() || qobject_cast<QTabBar*>(w)) continue;
                ++controls;
                // What shows it: its scroll area's viewport, else the control itself.
                QWidget* shown = w;
                for (QWidget* p = w->parentWidget(); p && p != dialog; p = p->parentWidget())
                    if (auto* scroll = qobject_cast<QScrollArea*>(p)) shown = scroll->viewport();
                const QRect at(shown->mapTo(dialog, QPoint(0, 0)), shown->size());
                if (!window.contains(at))
                    faults.push_back(caption.toStdString() + ": " + w->objectName().toStdString() + " outside the window");
            }
            if (controls == 0) faults.push_back(caption.toStdString() + ": no control");
        };
        for (int i = 0; i < pages->count(); ++i) {
            QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(i).center());
            if (pages->currentIndex() != i) faults.push_back(pages->tabText(i).toStdString() + ": the click did not show it");
            QWidget* page = pages->widget(i);
            auto* inner = page->findChild<QTabWidget*>();
            // A locked page shows the sub-page in front only.
            if (!inner || inner->parentWidget() != page || !inner->isEnabled()) {
                look(page, pages->tabText(i));
                continue;
            }
            for (int j = 0; j < inner->count(); ++j) {
                // The pages of units the machine does not have cannot be chosen.
                if (!inner->isTabEnabled(j)) continue;
                QTest::mouseClick(inner->tabBar(), Qt::LeftButton, {}, inner->tabBar()->tabRect(j).center());
                if (inner->currentIndex() != j)
                    faults.push_back(inner->tabText(j).toStdString() + ": the click did not show it");
                // "YKC": the built-in drivers' settings show for a main unit
                // with drivers only; the simulated one has none.
                if (inner->widget(j)->objectName() == "TabSheetYkc33") continue;
                look(inner->widget(j), pages->tabText(i) + " / " + inner->tabText(j));
            }
        }
        return faults;
    }
    // Opens the dialog from the machine menu; `step` runs in it, then `button`.
    void InTheDialog(std::function<void(QWidget*)> step, const char* button) {
        answers->When("YarvilConfigDialog", [step, button](QWidget* d) {
            if (QApplication::activeModalWidget() != d) return false;
            step(d);
            return ClickSoon(d, button);
        });
        ASSERT_TRUE(ChooseMenu(Window(), "Stroj", QString::fromUtf8("Nastavení stroje")));
        ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("YarvilConfigDialog"); })) << Describe();
        EXPECT_TRUE(answers->unexpected.empty()) << Describe();
    }
    // The fields' texts as the dialog shows them.
    std::vector<QString> Shown() {
        std::vector<QString> texts;
        InTheDialog(
            [&texts](QWidget* d) {
                for (const Change& c : kChanges) {
                    QLineEdit* edit = Field(d, c.field);
                    texts.push_back(edit ? edit->text().trimmed() : QString("(missing)"));
                }
            },
            "SbtnCancel");
        return texts;
    }
    // The three fields typed over; the shipped set-up keeps changes for the
    // run only, so the operator also ticks their saving on OK.
    void Type(QWidget* d) {
        if (auto* save = d->findChild<QAbstractButton*>("ChBoxAutoSaveCFGChange")) {
            ClickTabsTo(save);
            for (QWidget* p = save->parentWidget(); p; p = p->parentWidget())
                if (auto* scroll = qobject_cast<QScrollArea*>(p)) scroll->ensureWidgetVisible(save);
            if (!save->isChecked()) QTest::mouseClick(save, Qt::LeftButton, {}, QPoint(8, save->height() / 2));
            EXPECT_TRUE(save->isChecked());
        } else {
            ADD_FAILURE() << "no check box for saving on OK";
        }
        for (const Change& c : kChanges) {
            QLineEdit* edit = Field(d, c.field);
            if (!edit) {
                ADD_FAILURE() << c.field << " not there to type into";
                continue;
            }
            edit->selectAll();
            QTest::keyClicks(edit, c.typed);
        }
    }
};

TEST_F(ConfigJourney, EveryPageThenTwoChangesOkAndTheyAreReadAgainAfterARestart) {
    ASSERT_TRUE(StartToReady()) << Describe();
    std::vector<std::string> faults;
    bool inside = false;
    InTheDialog(
        [&](QWidget* d) {
            inside = InsideScreen(d);
            faults = VisitEveryPage(d);
            Type(d);
        },
        "SbtnOk");
    EXPECT_TRUE(inside);
    for (const std::string& f : faults) ADD_FAILURE() << f;
    // What the files keep, as another program would read them.
    const std::string cfg = FileText(ProgFile("Default.cfg"));
    EXPECT_NE(cfg.find("\n  ZoomInRatio=3"), std::string::npos);
    EXPECT_NE(FileText(ProgFile("Gcode.gcfg")).find("LaserOn='M71'"), std::string::npos);
    EXPECT_TRUE(WaitUntil([this] { return Ready(); }, 5000)) << Describe();

    // The program started again in the same folder reads them back. (A
    // second start in one process does not get past the start-up's panels
    // to homing, so the values are read where the start-up put them.)
    CloseProgram();
    ASSERT_TRUE(StartProgram()) << Describe();
    ASSERT_TRUE(WaitUntil([] { return LoggedWith("Sys:Init Panels"); })) << Describe();
    EXPECT_EQ(static_cast<double>(Glob.ZoomInRatio), 3.0);
    EXPECT_EQ(GcodeCfg.LaserOn, "M71");
}

TEST_F(ConfigJourney, CancelChangesNothing) {
    ASSERT_TRUE(StartToReady()) << Describe();
    const std::vector<QString> before = Shown();
    const std::string cfg = FileText(ProgFile("Default.cfg"));
    const std::string gcodes = FileText(ProgFile("Gcode.gcfg"));
    InTheDialog([this](QWidget* d) { Type(d); }, "SbtnCancel");
    EXPECT_EQ(FileText(ProgFile("Default.cfg")), cfg);
    EXPECT_EQ(FileText(ProgFile("Gcode.gcfg")), gcodes);
    EXPECT_EQ(Shown(), before);
    EXPECT_TRUE(WaitUntil([this] { return Ready(); }, 5000)) << Describe();
}

}  // namespace
}  // namespace tolvex::test
