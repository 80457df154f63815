// The configuration dialog as the operator uses it: the mechanics pages
// unlocked with the machine builder's password, every page and sub-page
// visited by a click on its tab, settings changed on the general, G-code,
// mechanics and tool-change pages, OK, the tool manager the change brings,
// and the program started again from the saved files.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QTableWidget>
#include <QLabel>
#include <QListWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "Journey.h"
#include "OperatorSteps.h"
#include "gui/mainwindow/MainForm.h"
#include "gui/mainwindow/PanelSet.h"
#include "machine/interrupt/ParkPosition.h"
#include "machine/sequences/MotionSequences.h"
#include "config/Glob.h"
#include "config/records/StaticCorrections.h"
#include "support/LogLines.h"
#include "tools/SpindleTool.h"
#include "tools/ToolMagFile.h"

namespace tolvex::test {
namespace {

// A setting the operator changes: its field and the value typed.
struct Change {
    const char* field;
    QString typed;
};
// One on the general page, one on "G kódy".
const Change kChanges[] = {{"EditZoomRatio", "3"}, {"EditGCLaserOn", "M71"}};
// The mechanics pages are the machine builder's: the shipped set-up keeps
// them locked, and his password (as he tells it) opens them.
const char* const kBuildersPassword = "tolvex";
// On "Mechanika": X's travel limit (shipped 200 mm; the demo jobs reach
// X 110), in the axis grid's row of X and its column "Limit".
constexpr int kRowX = 2, kColLimit = 2;
const char* const kLimitX = "190";
// On "Automatika": four magazine positions, tool 1 in the first.
constexpr int kMagazinePlaces = 4;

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
    // The control's page shown and the control brought into sight as the
    // operator scrolls.
    static void BringIntoSight(QWidget* control) {
        ClickTabsTo(control);
        for (QWidget* p = control->parentWidget(); p; p = p->parentWidget())
            if (auto* scroll = qobject_cast<QScrollArea*>(p)) scroll->ensureWidgetVisible(control);
    }
    // The field on its page, in sight.
    static QLineEdit* Field(QWidget* dialog, const char* name) {
        auto* edit = dialog->findChild<QLineEdit*>(name);
        if (!edit) return nullptr;
        BringIntoSight(edit);
        return edit->isVisible() ? edit : nullptr;
    }
    static QTableWidget* MechGrid(QWidget* d) { return d->findChild<QTableWidget*>("StrGridMech"); }
    static QString CellText(QTableWidget* grid, int row, int col) {
        const QTableWidgetItem* item = grid ? grid->item(row, col) : nullptr;
        return item ? item->text().trimmed() : QString("(missing)");
    }
    // X's limit as a number ("190" and "190.0" alike).
    static QString LimitXShown(QWidget* d) {
        bool number = false;
        const double limit = CellText(MechGrid(d), kRowX, kColLimit).toDouble(&number);
        return number ? QString::number(limit) : CellText(MechGrid(d), kRowX, kColLimit);
    }
    // The mechanics page can be changed (its page and sub-pages enabled).
    static bool MechanicsUnlocked(QWidget* d) {
        QWidget* page = d->findChild<QWidget*>("TabSheetMechanika");
        return page && page->isEnabled();
    }
    // Picks the list's item as the operator does: a click opens the list,
    // the arrow keys go to the item and Enter takes it.
    static bool Choose(QComboBox* box, int index) {
        if (!box || index < 0 || index >= box->count()) return false;
        QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        QAbstractItemView* list = box->view();
        if (!WaitUntil([list] { return list->isVisible(); }, 2000)) return false;
        for (int i = box->currentIndex(); i < index; ++i) QTest::keyClick(list, Qt::Key_Down);
        for (int i = box->currentIndex(); i > index; --i) QTest::keyClick(list, Qt::Key_Up);
        QTest::keyClick(list, Qt::Key_Return);
        return WaitUntil([list] { return !list->isVisible(); }, 2000) && box->currentIndex() == index;
    }
    // A check box set by a click on it, on its page brought into sight;
    // whether it shows the state wanted.
    static bool SetTicked(QWidget* d, const char* name, bool ticked) {
        auto* box = d->findChild<QAbstractButton*>(name);
        if (!box) return false;
        BringIntoSight(box);
        if (box->isChecked() != ticked) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        return box->isChecked() == ticked;
    }
    static bool Tick(QWidget* d, const char* name) { return SetTicked(d, name, true); }
    // The lock button, then its password box answered with the builder's
    // password; `then` runs in the dialog once the box has gone.
    void UnlockThen(std::function<bool(QWidget*)> then) {
        answers->When("YarvilConfigDialog", [](QWidget* d) {
            return QApplication::activeModalWidget() == d && ClickSoon(d, "BtnLock");
        });
        answers->When("FormHeslo", [](QWidget* box) {
            EXPECT_TRUE(InsideScreen(box));
            return TypeInto(box, "Edit", kBuildersPassword) && ClickSoon(box, "BitBtnOK");
        });
        // The lock opens once the password box's loop has ended.
        answers->When("YarvilConfigDialog",
                      [then](QWidget* d) { return QApplication::activeModalWidget() == d && MechanicsUnlocked(d) && then(d); });
    }
    // X's limit on the mechanics grid: a click on its cell opens the keypad.
    void TypeLimitX(std::function<bool(QWidget*)> then) {
        answers->When("SetDialog", [](QWidget* keypad) {
            EXPECT_TRUE(InsideScreen(keypad));
            return TypeInto(keypad, "EditSet", kLimitX) && ClickSoon(keypad, "SbtnOk");
        });
        answers->When("YarvilConfigDialog", [then](QWidget* d) {
            if (QApplication::activeModalWidget() != d) return false;
            // The keypad's value reaches the cell once its window's loop has ended.
            return LimitXShown(d) == kLimitX && then(d);
        });
    }
    static bool ClickLimitX(QWidget* d) {
        QTableWidget* grid = MechGrid(d);
        if (!grid) return false;
        BringIntoSight(grid);
        return ClickCellSoon(grid, kRowX, kColLimit);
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
            // A row's caption ("Lab" and its control's name) greys with its
            // control, or a greyed setting reads as one to change.
            for (QLabel* label : page->findChildren<QLabel*>()) {
                const QString name = label->objectName();
                QWidget* control = name.startsWith("Lab") ? page->findChild<QWidget*>(name.mid(3)) : nullptr;
                if (control && label->isEnabled() != control->isEnabled())
                    faults.push_back(caption.toStdString() + ": " + name.toStdString() +
                                     (label->isEnabled() ? " stands settable beside" : " stands greyed beside") +
                                     " its control");
            }
        };
        for (int i = 0; i < pages->count(); ++i) {
            QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(i).center());
            if (pages->currentIndex() != i) faults.push_back(pages->tabText(i).toStdString() + ": the click did not show it");
            QWidget* page = pages->widget(i);
            auto* inner = page->findChild<QTabWidget*>();
            // A page whose sub-pages are all hidden ("YKC" without built-in
            // drivers) shows the form's ground, not an empty white pane.
            if (inner && inner->parentWidget() == page) {
                bool anyShown = false;
                for (int j = 0; j < inner->count(); ++j) anyShown = anyShown || inner->isTabVisible(j);
                const QColor centre = page->grab().toImage().pixelColor(page->width() / 2, page->height() / 2);
                if (!anyShown && centre != dialog->palette().color(QPalette::Window))
                    faults.push_back(pages->tabText(i).toStdString() + ": an empty pane, not the form's ground");
                if (!anyShown) continue;
            }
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
                // The page shows the machine builder's help file, and the
                // shipped set-up has none.
                if (inner->widget(j)->objectName() == "TabDIOHelp") continue;
                look(inner->widget(j), pages->tabText(i) + " / " + inner->tabText(j));
            }
        }
        return faults;
    }
    // Opens the dialog from the machine menu and waits for the answers armed.
    void OpenTheDialog() {
        ASSERT_TRUE(ChooseMenu(Window(), "Stroj", QString::fromUtf8("Nastavení stroje")));
        ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("YarvilConfigDialog"); })) << Describe();
        EXPECT_TRUE(answers->unexpected.empty()) << Describe();
    }
    // Opens the dialog from the machine menu; `step` runs in it, then `button`.
    void InTheDialog(std::function<void(QWidget*)> step, const char* button) {
        answers->When("YarvilConfigDialog", [step, button](QWidget* d) {
            if (QApplication::activeModalWidget() != d) return false;
            step(d);
            return ClickSoon(d, button);
        });
        OpenTheDialog();
    }
    // The settings as the dialog shows them: the fields, X's limit and
    // automatic tool change.
    std::vector<QString> Shown() {
        std::vector<QString> texts;
        InTheDialog(
            [&texts](QWidget* d) {
                for (const Change& c : kChanges) {
                    QLineEdit* edit = Field(d, c.field);
                    texts.push_back(edit ? edit->text().trimmed() : QString("(missing)"));
                }
                texts.push_back(LimitXShown(d));
                auto* atc = d->findChild<QAbstractButton*>("ChBoxAutomatChange");
                texts.push_back(!atc ? "(missing)" : atc->isChecked() ? "ATC on" : "ATC off");
                // The tool in the magazine's first place, which its own
                // state files keep.
                texts.push_back("place 1: " + CellText(d->findChild<QTableWidget*>("StrGRidToolNumPos"), 1, 1));
            },
            "SbtnCancel");
        return texts;
    }
    // The fields typed over; the shipped set-up saves them on OK (its box
    // ticked).
    void Type(QWidget* d) {
        auto* saveOnOk = d->findChild<QAbstractButton*>("ChBoxAutoSaveCFGChange");
        EXPECT_TRUE(saveOnOk && saveOnOk->isChecked()) << "the check box for saving on OK";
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

// Unlocked, every page visited, a value changed on the general, G-code and
// mechanics pages and automatic tool change switched on with a magazine of
// four places (tool 1 in the first), OK: the tool manager's menu item is
// there and the manager shows the magazine, also with a job whose tool no
// place holds loaded; the files keep the values, and
// the program started again shows them in the dialog, tool 1 in the first
// place too (the shipped set-up has no tool-release input).
TEST_F(ConfigJourney, UnlockedEveryPageChangesOkTheToolManagerAndTheValuesAfterARestart) {
    ASSERT_TRUE(StartToReady()) << Describe();
    ASSERT_FALSE(MenuItem(Window(), QString::fromUtf8("Nástroje"), QString::fromUtf8("Správce nástrojů"))->isVisible());
    std::vector<std::string> faults;
    bool inside = false, lockedAtFirst = false;
    answers->When("YarvilConfigDialog", [&](QWidget* d) {
        if (QApplication::activeModalWidget() != d) return false;
        inside = InsideScreen(d);
        lockedAtFirst = !MechanicsUnlocked(d);
        return true;
    });
    UnlockThen([&](QWidget* d) {
        faults = VisitEveryPage(d);
        Type(d);
        EXPECT_TRUE(Tick(d, "ChBoxAutomatChange"));
        auto* places = d->findChild<QComboBox*>("CboxMaxToolPos");
        if (places) BringIntoSight(places);
        EXPECT_TRUE(Choose(places, kMagazinePlaces));
        return ClickLimitX(d);
    });
    TypeLimitX([](QWidget* d) {
        auto* magazine = d->findChild<QTableWidget*>("StrGRidToolNumPos");
        if (!magazine) return false;
        BringIntoSight(magazine);
        return ClickCellSoon(magazine, 1, 1);
    });
    answers->When("SetTextDialog", [](QWidget* keyboard) {
        EXPECT_TRUE(InsideScreen(keyboard));
        auto* edit = keyboard->findChild<QLineEdit*>("EditSet");
        if (edit) edit->selectAll();
        return TypeInto(keyboard, "EditSet", "1") && ClickSoon(keyboard, "SbtnOk");
    });
    answers->When("YarvilConfigDialog", [](QWidget* d) {
        return QApplication::activeModalWidget() == d &&
               CellText(d->findChild<QTableWidget*>("StrGRidToolNumPos"), 1, 1) == "1" && ClickSoon(d, "SbtnOk");
    });
    OpenTheDialog();
    EXPECT_TRUE(inside);
    EXPECT_TRUE(lockedAtFirst);
    for (const std::string& f : faults) ADD_FAILURE() << f;
    // What the files keep, as another program would read them.
    const std::string cfg = FileText(ProgFile("Default.cfg"));
    for (const char* line : {"\n  ZoomInRatio=3", "\n  LimitX=190", "\n  AutomatickaVymena=TRUE", "\n  MaxToolPos=4"})
        EXPECT_NE(cfg.find(line), std::string::npos) << line;
    EXPECT_NE(FileText(ProgFile("Gcode.gcfg")).find("LaserOn='M71'"), std::string::npos);
    EXPECT_TRUE(WaitUntil([this] { return Ready(); }, 5000)) << Describe();

    // The tool manager, from its menu item, closed by its button and by Esc.
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "Esc" : "OK");
        std::vector<QString> rows;
        bool managerInside = false;
        answers->When("ToolMagDialog", [&](QWidget* w) {
            if (QApplication::activeModalWidget() != w) return false;
            managerInside = InsideScreen(w);
            auto* grid = w->findChild<QTableWidget*>("StrGRidToolNumPos");
            for (int r = 0; grid && r < grid->rowCount(); ++r)
                rows.push_back(CellText(grid, r, 0) + " " + CellText(grid, r, 1));
            if (esc) {
                KeySoon(w, Qt::Key_Escape);
                return true;
            }
            return ClickSoon(w, "SbtnOk");
        });
        ASSERT_TRUE(ChooseMenu(Window(), QString::fromUtf8("Nástroje"), QString::fromUtf8("Správce nástrojů")));
        ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("ToolMagDialog"); })) << Describe();
        EXPECT_TRUE(managerInside);
        // Place 1 holds T1, places 2..4 are free ("Volná").
        ASSERT_EQ(rows.size(), 4u);
        EXPECT_EQ(rows[0], "1 T1");
        for (size_t p = 1; p < rows.size(); ++p) EXPECT_TRUE(rows[p].startsWith(QString::number(p + 1) + " ")) << rows[p].toStdString();
        EXPECT_TRUE(WaitUntil([this] { return Ready(); }, 10000)) << Describe();
        EXPECT_TRUE(MenuEnabled(Window(), QString::fromUtf8("Nástroje")));
    }
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();

    // A program naming T7, which no place holds: the load says so, and the
    // lock box then says why the machine stays still; the manager, where
    // the operator registers that tool, still opens, lists it as missing and
    // closes by OK, and the lock box says it again. Each box is answered by
    // its own text: the program shows its one box again at once.
    std::vector<QString> said;
    const auto answerSaying = [this, &said](const char* words) {
        answers->When("TolvMsgDialog", OkToMessageSaying(said, words));
    };
    answers->OpenFile(WriteJob("Missing.nc", "G21 G90\nT7 M6\nG0 X1 Y1 Z3\nG1 X5 F600\nG0 Z3\nM30\n"));
    answerSaying("T7 není v zásobníku");
    answerSaying("Chybí nástroj T7");
    ASSERT_TRUE(ChooseMenu(Window(), "Soubor", QString::fromUtf8("Načíst 3D"))) << Describe();
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven(); })) << Describe();
    EXPECT_EQ(said.size(), 2u) << Describe();
    EXPECT_EQ(LabelText(Window().PanelSet, "LbMaxX").trimmed(), "5.000");
    std::vector<QString> missing;
    answers->When("ToolMagDialog", [&missing](QWidget* w) {
        if (QApplication::activeModalWidget() != w) return false;
        auto* grid = w->findChild<QTableWidget*>("StrGRidToolNumPos");
        for (int r = 0; grid && r < grid->rowCount(); ++r)
            if (CellText(grid, r, 0) == QString::fromUtf8("chybí")) missing.push_back(CellText(grid, r, 1));
        return ClickSoon(w, "SbtnOk");
    });
    answerSaying("Chybí nástroj T7");
    ASSERT_TRUE(ChooseMenu(Window(), QString::fromUtf8("Nástroje"), QString::fromUtf8("Správce nástrojů")));
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("ToolMagDialog"); })) << Describe();
    EXPECT_EQ(missing, std::vector<QString>{"T7"});
    EXPECT_EQ(said.size(), 3u) << Describe();
    EXPECT_TRUE(WaitUntil([this] { return Ready(); }, 10000)) << Describe();
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();

    // The program started again in the same folder, as a new process starts
    // it, shows them in the dialog.
    ASSERT_TRUE(StartAgainToReady()) << Describe();
    EXPECT_EQ(Shown(), (std::vector<QString>{"3", "M71", kLimitX, "ATC on", "place 1: 1"}));
    EXPECT_TRUE(MenuItem(Window(), QString::fromUtf8("Nástroje"), QString::fromUtf8("Správce nástrojů"))->isVisible());
}

// The shipped set-up checks that a program names its tool before it moves.
// Switched off on the G-code page and OK, the next load takes such a
// program.
TEST_F(ConfigJourney, TheFirstMoveCheckSwitchedOffHoldsForTheNextLoad) {
    ASSERT_TRUE(StartToReady()) << Describe();
    InTheDialog([](QWidget* d) { EXPECT_TRUE(SetTicked(d, "ChBoxGCCheckFirstMove", false)); }, "SbtnOk");
    ASSERT_TRUE(WaitUntil([this] { return Ready(); }, 5000)) << Describe();
    ASSERT_TRUE(LoadJob("Načíst 3D", WriteJob("Early.nc", "G0 Z3\nT1 M6\nG0 X1 Y2 Z3\nG1 X5 F10\n"))) << Describe();
    EXPECT_TRUE(answers->messages.empty()) << answers->messages.front().toStdString();
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
    EXPECT_EQ(LabelText(Window().PanelSet, "LbMaxX").trimmed(), "5.000");
}

// Cancel after changes on every kind of page, the mechanics unlocked: the
// files stay as they were and the dialog shows what it showed before.
TEST_F(ConfigJourney, CancelChangesNothing) {
    ASSERT_TRUE(StartToReady()) << Describe();
    // The extents box as the operator left it: its switch's coordinates
    // stay across the dialog, and the switch's next press turns them.
    const QString extentsCaption = LabelText(&Window(), "LbLocGlob");
    const std::vector<QString> before = Shown();
    const std::string cfg = FileText(ProgFile("Default.cfg"));
    const std::string gcodes = FileText(ProgFile("Gcode.gcfg"));
    UnlockThen([this](QWidget* d) {
        Type(d);
        EXPECT_TRUE(Tick(d, "ChBoxAutomatChange"));
        return ClickLimitX(d);
    });
    TypeLimitX([](QWidget* d) { return ClickSoon(d, "SbtnCancel"); });
    OpenTheDialog();
    EXPECT_EQ(FileText(ProgFile("Default.cfg")), cfg);
    EXPECT_EQ(FileText(ProgFile("Gcode.gcfg")), gcodes);
    EXPECT_EQ(Shown(), before);
    EXPECT_TRUE(WaitUntil([this] { return Ready(); }, 5000)) << Describe();
    EXPECT_EQ(LabelText(&Window(), "LbLocGlob"), extentsCaption);
    ASSERT_TRUE(Press(&Window(), "SBtnLocGlob"));
    EXPECT_TRUE(WaitUntil([&] { return LabelText(&Window(), "LbLocGlob") != extentsCaption; }))
        << extentsCaption.toStdString();
}

// The spindle holds T1, which the magazine's first place keeps; the
// operator gives the place another tool and OK: the program asks to take
// T1 out by hand, with the red warning of a collision. The warning and the
// text read whole inside the box, the warning below the text and above the
// buttons (it was cut at the box's edge).
TEST_F(ConfigJourney, TheToolRemovalBoxShowsItsWarningWhole) {
    SetCfg("AutomatickaVymena", "TRUE");
    SetCfg("MaxToolPos", std::to_string(kMagazinePlaces));
    TGlob g;
    g.MaxToolPos = kMagazinePlaces;
    g.RVymenaNastroje.ToolsInMag[1] = 1;
    TSpindleTool spindle;
    spindle.AktTool = 1;
    const std::string state = ToolMagFileText(g, spindle, TStaticCorrections{}, TStaticCorrections{});
    for (const char* name : ToolMagFileNames) dir.Write(name, state);
    ASSERT_TRUE(StartToReady()) << Describe();
    UnlockThen([](QWidget* d) {
        auto* magazine = d->findChild<QTableWidget*>("StrGRidToolNumPos");
        if (!magazine) return false;
        BringIntoSight(magazine);
        return ClickCellSoon(magazine, 1, 1);
    });
    bool typed = false;
    answers->When("SetTextDialog", [&typed](QWidget* keyboard) {
        auto* edit = keyboard->findChild<QLineEdit*>("EditSet");
        if (edit) edit->selectAll();
        typed = TypeInto(keyboard, "EditSet", "2") && ClickSoon(keyboard, "SbtnOk");
        return typed;
    });
    // OK takes the magazine's places: T1 is in none of them now.
    answers->When("YarvilConfigDialog", [&typed](QWidget* d) {
        return QApplication::activeModalWidget() == d && typed && ClickSoon(d, "SbtnOk");
    });
    std::vector<std::string> faults;
    QString warning, text;
    answers->When("TolvMsgDialog", [&](QWidget* box) {
        auto* warn = box->findChild<QLabel*>("LabMsgWarn");
        auto* body = box->findChild<QLabel*>("LabMsgText");
        if (!warn || !body || !warn->isVisible() || QApplication::activeModalWidget() != box) return false;
        warning = warn->text();
        text = body->text();
        for (QLabel* label : {warn, body}) {
            const QRect needs = label->fontMetrics().boundingRect(
                QRect(0, 0, label->width(), 100000), static_cast<int>(label->alignment()) | Qt::TextWordWrap,
                label->text());
            const QRect at(label->mapTo(box, QPoint(0, 0)), label->size());
            if (needs.height() > label->height() || !label->wordWrap())
                faults.push_back(label->objectName().toStdString() + " cuts its text");
            if (!box->rect().contains(at)) faults.push_back(label->objectName().toStdString() + " beyond the box");
        }
        const QRect warnAt(warn->mapTo(box, QPoint(0, 0)), warn->size());
        if (warnAt.intersects(QRect(body->mapTo(box, QPoint(0, 0)), body->size())))
            faults.push_back("the warning over the text");
        if (QWidget* ok = box->findChild<QWidget*>("SbtnOk"); !ok || ok->y() < warnAt.bottom())
            faults.push_back("the warning under the buttons");
        if (!InsideScreen(box)) faults.push_back("the box beyond the screen");
        return ClickSoon(box, "SbtnOk");
    });
    // The tool taken out, the dialog stays for the rest of its settings.
    answers->When("YarvilConfigDialog", [&warning](QWidget* d) {
        return QApplication::activeModalWidget() == d && !warning.isEmpty() && ClickSoon(d, "SbtnOk");
    });
    OpenTheDialog();
    EXPECT_EQ(warning, Said("[Messages]", "Msg411", "Varování: Pokud nástroj skutečně  nevyměníte, dojde ke kolizi"));
    // The translation ends its sentence with one full stop (the built-in
    // Czech text keeps its own two).
    if (!JourneyLanguage().empty()) EXPECT_FALSE(text.endsWith("..")) << text.toStdString();
    for (const std::string& f : faults) ADD_FAILURE() << f;
    EXPECT_TRUE(WaitUntil([this] { return Ready(); }, 10000)) << Describe();
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
}

// The shipped set-up keeps what the operator sets: a zoom step confirmed
// with OK is in the file at once; a work zero jogged in the reference-point
// dialog is written when the program ends. File, Exit, a new start: both
// are there.
TEST_F(ConfigJourney, ASettingAndAWorkZeroAreKeptAcrossExitAndANewStart) {
    ASSERT_TRUE(StartToReady()) << Describe();
    const QString shippedZoom = Shown().front();
    ASSERT_NE(shippedZoom, "3");
    InTheDialog(
        [](QWidget* d) {
            QLineEdit* edit = Field(d, "EditZoomRatio");
            ASSERT_TRUE(edit);
            edit->selectAll();
            QTest::keyClicks(edit, "3");
        },
        "SbtnOk");
    EXPECT_NE(FileText(ProgFile("Default.cfg")).find("\n  ZoomInRatio=3"), std::string::npos);
    ASSERT_TRUE(WaitUntil([this] { return Ready(); }, 5000)) << Describe();

    // The work zero: the reference column, to its point, +X by 10 mm, OK.
    int64_t startX = 0;
    answers->When("RefBodDialog", [](QWidget* d) { return ClickSoon(d, "SBtnRefBodAktive"); });
    answers->When("RefBodDialog", [](QWidget* d) { return ClickSoon(d, "SbtnNaPolohu"); });
    answers->When("RefBodDialog", [this](QWidget* d) {
        return AxesStand() && !MoveRunning && Control(d, "SbtnXplus") && Control(d, "SbtnXplus")->isEnabled() &&
               ClickSoon(d, "SBtn10mm");
    });
    answers->When("RefBodDialog", [this, &startX](QWidget* d) {
        startX = UnitCounts()[0];
        return ClickSoon(d, "SbtnXplus");
    });
    answers->When("RefBodDialog", [this, &startX](QWidget* d) {
        return AxesStand() && !MoveRunning && UnitCounts()[0] - startX == 10 * 80 && ClickSoon(d, "SbtnOk");
    });
    ASSERT_TRUE(Press(Window().PanelSet, "SbtnChangeGlob")) << Describe();
    ASSERT_TRUE(WaitUntil([this] { return answers->AllGiven() && !Showing("RefBodDialog"); }, 60000)) << Describe();
    const QString workZeroX = LabelText(Window().PanelSet, "LbRefBodGlobX").trimmed();
    EXPECT_EQ(workZeroX.toDouble(), startX / 80.0 + 10) << Describe();
    ASSERT_TRUE(WaitUntil([this] { return Ready(); }, 5000)) << Describe();

    ASSERT_TRUE(ChooseMenu(Window(), "Soubor", "Konec")) << Describe();
    ASSERT_TRUE(WaitUntil([this] { return !Window().isVisible(); }, 30000)) << Describe();
    EXPECT_TRUE(answers->unexpected.empty()) << Describe();
    ASSERT_TRUE(StartAgainToReady()) << Describe();
    EXPECT_EQ(LabelText(Window().PanelSet, "LbRefBodGlobX").trimmed(), workZeroX);
    EXPECT_EQ(Shown().front(), "3");
}

// On "Vzhled" the operator copies the style under a name typed without
// extension: the copy is listed under that name, with its pictures beside
// it; chosen and OK, the dialog opens on it next time.
TEST_F(ConfigJourney, ACopiedStyleIsListedUnderItsNameAndChosen) {
    ASSERT_TRUE(StartToReady()) << Describe();
    answers->When("YarvilConfigDialog", [](QWidget* d) {
        if (QApplication::activeModalWidget() != d) return false;
        auto* copy = d->findChild<QWidget*>("SbtnStyleSaveAs");
        if (copy) BringIntoSight(copy);
        return ClickSoon(d, "SbtnStyleSaveAs");
    });
    answers->OpenFile("Kopie");
    QStringList listed;
    answers->When("YarvilConfigDialog", [&listed](QWidget* d) {
        auto* styles = d->findChild<QListWidget*>("ListBoxStyles");
        if (QApplication::activeModalWidget() != d || !styles) return false;
        listed.clear();
        for (int i = 0; i < styles->count(); ++i) listed << styles->item(i)->text();
        if (styles->currentItem() && styles->currentItem()->text() == "Kopie") return ClickSoon(d, "SbtnOk");
        // The click previews the style and fills the list anew; the next
        // look finds it chosen.
        const QList<QListWidgetItem*> copy = styles->findItems("Kopie", Qt::MatchExactly);
        if (!copy.isEmpty())
            QTest::mouseClick(styles->viewport(), Qt::LeftButton, {}, styles->visualItemRect(copy.front()).center());
        return false;
    });
    OpenTheDialog();
    EXPECT_TRUE(listed.contains("Kopie")) << listed.join(", ").toStdString();
    EXPECT_TRUE(std::filesystem::exists(ProgFile("Img/Kopie.ysf")));
    const std::filesystem::path pictures(ProgFile("Img/Kopie"));
    EXPECT_TRUE(std::filesystem::is_directory(pictures) && !std::filesystem::is_empty(pictures));
    ASSERT_TRUE(WaitUntil([this] { return Ready(); }, 5000)) << Describe();

    QString chosen;
    InTheDialog(
        [&chosen](QWidget* d) {
            auto* styles = d->findChild<QListWidget*>("ListBoxStyles");
            chosen = styles && styles->currentItem() ? styles->currentItem()->text() : QString("(none)");
        },
        "SbtnCancel");
    EXPECT_EQ(chosen, "Kopie");
}

// "Nastavit Baud" on the communication page, unlocked: the rate chosen in
// the list beside it goes into the main unit's EEPROM once the operator
// says yes to the question, and the unit restarts at it. The restarted
// unit counts from 0: the operator reads that the machine is not homed,
// and so do the state line and the homing labels, never Ready.
TEST_F(ConfigJourney, TheBaudButtonStoresTheChosenRateInTheUnit) {
    ASSERT_TRUE(StartToReady()) << Describe();
    sim.ClearLog();
    bool clicked = false;
    UnlockThen([&clicked](QWidget* d) {
        auto* rates = d->findChild<QComboBox*>("CBoxBaud");
        auto* set = d->findChild<QWidget*>("BtnSetBaud");
        if (!rates || !set) return false;
        BringIntoSight(set);
        if (!set->isVisible() || !set->isEnabled() || !Choose(rates, rates->findText("9600"))) return false;
        clicked = ClickSoon(d, "BtnSetBaud");
        return clicked;
    });
    QString asked;
    answers->When("ConfirmDialog", [&asked](QWidget* box) {
        if (auto* text = box->findChild<QLabel*>("LabInfo")) asked = text->text();
        return ClickSoon(box, "SbtnOk");
    });
    // The restart's message comes while the dialog's own loop runs the button.
    std::vector<QString> said;
    answers->Always("TolvMsgDialog", OkToMessageSaying(said, "Jednotka byla restartována, stroj nemá referenci."));
    answers->When("YarvilConfigDialog", [](QWidget* d) {
        return QApplication::activeModalWidget() == d && ClickSoon(d, "SbtnCancel");
    });
    OpenTheDialog();
    ASSERT_TRUE(clicked) << Describe();
    EXPECT_TRUE(asked.contains("9600")) << asked.toStdString();
    EXPECT_EQ(said.size(), 1u) << Describe();
    EXPECT_TRUE(WaitUntil([this] { return StateLineText(Window()).contains(QString::fromUtf8("[Bez reference]")); }))
        << Describe();
    EXPECT_FALSE(StateLineText(Window()).contains(QString::fromUtf8("Připraven"))) << Describe();
    EXPECT_FALSE(Homed()) << Describe();
    const std::vector<std::string> ran = sim.Executed();
    const auto count = [&ran](const std::string& part) {
        return std::count_if(ran.begin(), ran.end(), [&part](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_EQ(count("EWB0,0C"), 1);
    EXPECT_EQ(count("EWBF,0C"), 1);
    EXPECT_EQ(count("0J"), 1);
    EXPECT_TRUE(Logged("Sys:Set baud End")) << Describe();
}

// A start whose homing fails (the link loses Y's input mask for good, as in
// the homing journey): the change page's "Přeparkovat" is refused with the
// lock's not-homed message and the machine stays where it stands, since its
// park lies in machine coordinates that are not known yet.
TEST_F(ConfigJourney, TheParkButtonRefusesAMachineThatFailedToHome) {
    for (int i = 0; i < 20; ++i) sim.Inject(sim::Fault{sim::Fault::Lose, 0, {}, "0SW0,02"});
    std::vector<QString> said;
    answers->When("TolvMsgDialog", OkToMessageSaying(said, "Chyba komunikace"), Answers::kMachineWaitMs);
    answers->When("TolvMsgDialog", OkToMessageSaying(said, "Reference stroje se nezdařila"));
    ASSERT_TRUE(StartProgram());
    ASSERT_TRUE(WaitUntil([&] { return answers->AllGiven() && AxesStand(); }, Answers::kMachineWaitMs))
        << Describe();
    sim.ClearFaults();
    // The button moves nothing where the machine already stands at the park.
    ASSERT_FALSE(IsAtParkPosition()) << Describe();
    const std::array<int64_t, 4> before = UnitCounts();
    const size_t blocks = UnitBlocks().size();

    bool clicked = false;
    answers->When("YarvilConfigDialog", [&clicked](QWidget* d) {
        auto* park = d->findChild<QWidget*>("BtnNewPark");
        if (QApplication::activeModalWidget() != d || !park) return false;
        BringIntoSight(park);
        clicked = park->isVisible() && park->isEnabled() && ClickSoon(d, "BtnNewPark");
        return clicked;
    });
    answers->When("TolvMsgDialog", OkToMessageSaying(said, "Strojem není možné hýbat dokud"));
    answers->When("YarvilConfigDialog", [](QWidget* d) {
        return QApplication::activeModalWidget() == d && ClickSoon(d, "SbtnCancel");
    });
    OpenTheDialog();
    ASSERT_TRUE(clicked) << Describe();
    EXPECT_EQ(said.size(), 3u) << Describe();
    EXPECT_EQ(UnitCounts(), before) << "the machine moved";
    EXPECT_EQ(UnitBlocks().size(), blocks);
    EXPECT_TRUE(Logged("Err:machine lock (Ref not OK)")) << Describe();
}

// A PLC file damaged in its event properties is told at the start with
// its name and cause and kept beside itself. OK, with the PLC's autosave,
// asks before it writes what was read over it: no leaves the file as it
// is, yes writes it; the last good copy stays the backup either way.
TEST_F(ConfigJourney, ADamagedPlcFileIsWrittenOverOnlyByTheOperatorsYes) {
    const std::string good =
        "Tolvex SwPlcCfg File v1.1\r\nEventList=2\r\n Start\r\n UserEvent64\r\nEndEventList\r\n"
        "Start\r\n\r\nEndStart\r\nUserEvent64\r\nSleep=10\r\n\r\nEndUserEvent64\r\n"
        "Params\r\nEndParams\r\nEventProperties\r\n FALSE,FALSE,FALSE,FALSE,FALSE\r\n"
        " TRUE,TRUE,TRUE,FALSE,FALSE\r\nEndEventProperties\r\n";
    std::string damaged = good;
    const std::string whole = " TRUE,TRUE,TRUE,FALSE,FALSE\r\n";
    damaged.replace(damaged.find(whole), whole.size(), " TRUE,TRUE\r\n");
    dir.Write("Mill.pcfg", damaged);
    dir.Write("Mill.pcfg.bak", good);
    SetCfg("PLCCFG", "Mill.pcfg");
    SetCfg("PlcAutoSave", "TRUE");
    std::vector<std::string> told;
    answers->When("TolvMsgDialog", OkToEveryMessage(told));
    ASSERT_TRUE(StartToReady()) << Describe();
    ASSERT_EQ(told.size(), 1u) << Describe();
    std::string text = told[0];
    std::erase(text, '\r');
    std::erase(text, '\n');
    for (const char* part :
         {"Mill.pcfg", "Nastavení vlastností událostí PLC poškozeno.", "Mill.pcfg.damaged", "Mill.pcfg.bak"})
        EXPECT_NE(text.find(part), std::string::npos) << part << " in " << told[0];
    EXPECT_EQ(FileText(ProgFile("Mill.pcfg.damaged")), damaged);

    // The dialog stays in front, saving, after the question is answered.
    answers->Always("YarvilConfigDialog", [](QWidget*) { return true; });
    for (const bool yes : {false, true}) {
        SCOPED_TRACE(yes ? "yes" : "no");
        QString asked;
        answers->When("YarvilConfigDialog", [](QWidget* d) {
            return QApplication::activeModalWidget() == d && ClickSoon(d, "SbtnOk");
        });
        answers->When("ConfirmDialog", [&asked, yes](QWidget* box) {
            if (auto* label = box->findChild<QLabel*>("LabInfo")) asked = label->text();
            return ClickSoon(box, yes ? "SbtnOk" : "SbtnCancel");
        });
        OpenTheDialog();
        EXPECT_TRUE(asked.contains("Mill.pcfg")) << asked.toStdString();
        EXPECT_EQ(FileText(ProgFile("Mill.pcfg")) == damaged, !yes);
        EXPECT_EQ(FileText(ProgFile("Mill.pcfg.bak")), good);
    }
    EXPECT_NE(FileText(ProgFile("Mill.pcfg")).find("EndEventProperties"), std::string::npos);
    EXPECT_TRUE(WaitUntil([this] { return Ready(); }, 5000)) << Describe();
}

// A start event with a number its command can never read ("Sleep=") is told
// at the start with the file, the line and the cause, and the file is kept
// aside. The event then fails where the line runs: its box answers Return
// (try again, the same failure), and "Ukončit, nehýbat" ends the program.
TEST_F(ConfigJourney, AStartEventThatCannotRunIsToldAndItsBoxEndsTheProgram) {
    const std::string text =
        "Tolvex SwPlcCfg File v1.1\r\nEventList=2\r\n Start\r\n UserEvent64\r\nEndEventList\r\n"
        "Start\r\nSleep=\r\n\r\nEndStart\r\nUserEvent64\r\n\r\nEndUserEvent64\r\n"
        "Params\r\nEndParams\r\nEventProperties\r\n TRUE,FALSE,FALSE,FALSE,FALSE\r\n"
        " FALSE,FALSE,FALSE,FALSE,FALSE\r\nEndEventProperties\r\n";
    dir.Write("Mill.pcfg", text);
    SetCfg("PLCCFG", "Mill.pcfg");
    std::vector<std::string> told;
    answers->Always("TolvMsgDialog", OkToEveryMessage(told));
    answers->When("OutRetryDialog", [](QWidget* d) {
        KeySoon(d, Qt::Key_Return);
        return true;
    });
    answers->Click("OutRetryDialog", "SbtnoutEnd");
    StartProgram();
    EXPECT_TRUE(WaitUntil([this] { return !Window().isVisible(); }, 20000)) << Describe();
    EXPECT_TRUE(answers->AllGiven()) << Describe();
    EXPECT_EQ(answers->Seen("OutRetryDialog"), 2) << "Return tried the event again";
    ASSERT_FALSE(told.empty()) << Describe();
    std::string box = told[0];
    std::erase(box, '\r');
    std::erase(box, '\n');
    for (const char* part : {"Mill.pcfg", "řádek 7: Sleep= (chybí hodnota)", "Mill.pcfg.damaged"})
        EXPECT_NE(box.find(part), std::string::npos) << part << " in " << told[0];
    EXPECT_EQ(FileText(ProgFile("Mill.pcfg.damaged")), text);
    // Counted from this start's failed event on: the system log's ring is
    // laid out anew at each start, so lines of earlier starts come and go.
    const std::vector<std::string> lines = SysLines();
    const auto event = std::find_if(lines.rbegin(), lines.rend(), [](const std::string& l) {
        return l.find("StartPlcEvent:0-Start") != std::string::npos;
    });
    ASSERT_NE(event, lines.rend()) << Describe();
    const auto count = [&](const std::string& part) {
        return std::count_if(lines.rbegin(), event, [&](const std::string& l) { return l.find(part) != std::string::npos; });
    };
    EXPECT_EQ(count("Sys:End Tolvex"), 1) << Describe();
    // The start-up went no further than its stop: no output came on.
    EXPECT_EQ(count("Sys:Output=MCover On"), 0) << Describe();
}

}  // namespace
}  // namespace tolvex::test
