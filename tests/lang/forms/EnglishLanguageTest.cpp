#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <tuple>
#include <set>
#include <string>
#include <vector>

#include "app/ProgramServices.h"
#include "gui/app/FormCreation.h"
#include "gui/kit/QtOperator.h"
#include "base/MsgTable.h"
#include "base/TextHelpers.h"
#include "cam/CamLanguageKeys.h"
#include "comm/checks/CommLanguageKeys.h"
#include "comm/link/UnitCaptions.h"
#include "config/ConfigFile.h"
#include "config/Glob.h"
#include "config/StyleStep.h"
#include "dialogs/DialogLanguageKeys.h"
#include "gui/kit/FormStyle.h"
#include "gui/kit/PictureButton.h"
#include "gui/kit/StyleAppliers.h"
#include "gui/mainwindow/MainForm.h"
#include "gui/mainwindow/PanelSet.h"
#include "job/readers/JobLanguageKeys.h"
#include "lang/CzechLanguage.h"
#include "lang/DioFuncNames.h"
#include "lang/FormTextKeys.h"
#include "lang/LanguageFile.h"
#include "lang/LanguageLines.h"
#include "lang/LanguageSections.h"
#include "lang/MStatNames.h"
#include "lang/OutRetryTexts.h"
#include "machine/MachineLanguageKeys.h"
#include "manual/ManualLanguageKeys.h"
#include "plc/PlcLanguageKeys.h"
#include "stats/StatsLanguageKeys.h"
#include "support/FormTest.h"
#include "support/TempProgDir.h"
#include "tools/ToolsLanguageKeys.h"
#include "settings/style/ConfigDialogLanguageKeys.h"
#include "gui/settings/YarvilConfigDialog.h"
#include "mainwindow/common/MainTexts.h"
#include "base/AppState.h"
#include "base/runstate/MagazineState.h"
#include "comm/link/LinkState.h"
#include "config/records/CycleToolCheckSettings.h"
#include "config/records/PlcRecord.h"
#include "job/program/LoadedJob.h"
#include "machine/MachineFlags.h"
#include "machine/sequences/UnitSetUp.h"
#include "mainwindow/common/MachineLock.h"
#include "mainwindow/window/OneToolIndicator.h"
#include "mainwindow/window/MainLanguageKeys.h"

namespace tolvex {
namespace {

namespace fs = std::filesystem;

// The shipped English language file against the program itself: it sets
// every key the program reads (and no key the program does not know), and
// every caption it sets fits its control in the shipped style at the shipped
// size. A failure lists the missing keys with the built-in text they replace,
// which is also how the list is drawn up for a translator.

std::string ShippedData() {
    const char* data = std::getenv("TOLVEX_TEST_DATA");
    return std::string(data ? data : "data") + "/";
}

std::vector<const FormKeyTable*> AllTables() {
    std::vector<const FormKeyTable*> all;
    for (const auto* list : {&DialogLanguageKeys(), &CommLanguageKeys(), &CamLanguageKeys(), &JobLanguageKeys(),
                             &MachineLanguageKeys(), &PlcLanguageKeys(), &ManualLanguageKeys(), &ToolsLanguageKeys(),
                             &StatsLanguageKeys(), &MainLanguageKeys(), &ConfigDialogLanguageKeys()})
        all.insert(all.end(), list->begin(), list->end());
    return all;
}

QWidget* FormOf(const char* cls) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (QString(w->metaObject()->className()) == QString("tolvex::") + cls) return w;
    return nullptr;
}

std::vector<QWidget*> Named(QWidget* form, const std::string& name) {
    std::vector<QWidget*> found;
    if (!form) return found;
    for (QWidget* w : form->findChildren<QWidget*>())
        if (w->objectName().compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0) found.push_back(w);
    return found;
}

QTabWidget* TabsOf(QWidget* page) {
    auto* stack = qobject_cast<QStackedWidget*>(page->parentWidget());
    auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
    return tabs && tabs->indexOf(page) >= 0 ? tabs : nullptr;
}

// The part of a picture button (its picture, its caption label) is the
// button's business: the file names the button.
bool PartOfButton(QWidget* w) { return qobject_cast<TPictureButton*>(w->parentWidget()) != nullptr; }

bool ShowsCaption(QWidget* w) {
    return !PartOfButton(w) && (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                                qobject_cast<QGroupBox*>(w) || qobject_cast<TPictureButton*>(w) || TabsOf(w));
}

QString CaptionOf(QWidget* w) {
    if (auto* b = qobject_cast<TPictureButton*>(w)) return b->Caption();
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return b->text();
    if (auto* g = qobject_cast<QGroupBox*>(w)) return g->title();
    if (QTabWidget* tabs = TabsOf(w)) return tabs->tabText(tabs->indexOf(w));
    return {};
}

QString MenuText(QWidget* form, const std::string& name) {
    for (QAction* a : form->findChildren<QAction*>())
        if (a->objectName().compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0) return a->text();
    for (QMenu* m : form->findChildren<QMenu*>())
        for (QAction* a : m->actions())
            if (a->objectName().compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0) return a->text();
    return {};
}

// A key the program reads: its section, the key as the file writes it and
// the text it replaces (what the program shows without a language file).
struct ProgramKey {
    std::string section;
    std::string key;
    std::string builtIn;
    bool required = true;  // an empty message may stay out of the file
};

std::string Id(const std::string& section, const std::string& key) {
    return UpperCaseStr(section) + " " + UpperCaseStr(key);
}

std::string FirstText(QWidget* form, const FormKey& k) {
    if (!form) return {};
    if (k.kind == FormKeyKind::FormCaption) return form->windowTitle().toStdString();
    if (k.kind == FormKeyKind::Menu) return MenuText(form, k.key).toStdString();
    std::string target = k.targets.empty() ? k.key : k.targets.front();
    if (k.kind == FormKeyKind::Hint && k.targets.empty() && target.rfind("Hint", 0) == 0) target = target.substr(4);
    for (QWidget* w : Named(form, target))
        return (k.kind == FormKeyKind::Hint ? w->toolTip() : CaptionOf(w)).toStdString();
    return {};
}

// Every key of the program's tables, with the built-in texts of the forms
// as they stand now (before the language file).
std::vector<ProgramKey> ProgramKeys() {
    std::vector<ProgramKey> keys;
    std::set<std::string> seen;
    auto add = [&](ProgramKey k) {
        if (seen.insert(Id(k.section, k.key)).second) keys.push_back(std::move(k));
    };
    for (const FormKeyTable* t : AllTables()) {
        QWidget* form = FormOf(t->form);
        std::set<std::string> targets;
        for (const FormKey& k : t->keys) {
            add({t->section, k.key, FirstText(form, k)});
            targets.insert(UpperCaseStr(k.key));
            for (const char* target : k.targets) targets.insert(UpperCaseStr(target));
        }
        if (!t->captionsByRule || !form) continue;
        // A caption by rule: every control of a captioned kind whose caption
        // is a word (a number or a sign is the program's to fill in).
        for (QWidget* w : form->findChildren<QWidget*>()) {
            const std::string name = w->objectName().toStdString();
            // A file dialog's labels are Qt's, in a window of their own.
            if (name.empty() || w->objectName().startsWith("qt_") || w->window() != form || !ShowsCaption(w))
                continue;
            const QString caption = CaptionOf(w);
            if (std::none_of(caption.begin(), caption.end(), [](QChar c) { return c.isLetter(); })) continue;
            if (targets.count(UpperCaseStr(name))) continue;
            add({t->section, name, caption.toStdString()});
        }
    }
    for (const auto& [key, index] : MainTextKeys())
        add({"[MainForm]", key, MainTexts[static_cast<size_t>(index)]});
    for (const auto& [key, text] : OutRetryHeadings()) add({"[OutRetryDg]", key, *text});
    for (const auto& [key, caption] : AddressLabelCaptions()) add({"[YarvilConfigDg]", key, caption});
    for (int n = 1; n <= MStatCount; ++n) add({"[MStats]", "MStat" + std::to_string(n), MStatNames[n]});
    for (int n = 1; n <= MsgTableSize; ++n) add({"[Messages]", "Msg" + std::to_string(n), Msg(n), !Msg(n).empty()});
    for (int n = 0; n < DioFuncCount; ++n)
        add({"[DIoFuncList]", "Func" + std::to_string(n), DioFuncNames[static_cast<size_t>(n)]});
    return keys;
}

// The file's keys by the program's own line reader, with their sections.
std::map<std::string, std::string> FileKeys(const std::string& path) {
    std::ifstream in(path);
    std::map<std::string, std::string> keys;
    std::string section;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const LangLine l = ReadLangLine(line);
        if (IsSectionKey(l.key)) {
            section = l.key;
            continue;
        }
        if (!l.key.empty() && line.find('=') != std::string::npos) keys[Id(section, l.key)] = l.value;
    }
    return keys;
}

// How wide a control's caption may be, and how wide it is, in pixels.
struct Fit {
    int needed = 0;
    int room = 0;
};

Fit FitOf(QWidget* w) {
    const QString text = CaptionOf(w);
    if (auto* b = qobject_cast<TPictureButton*>(w)) {
        QLabel* l = b->CaptionLabel();
        return {l->fontMetrics().horizontalAdvance(text), l->contentsRect().width()};
    }
    const int advance = w->fontMetrics().horizontalAdvance(text);
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->wordWrap()) {
            const QRect r = l->fontMetrics().boundingRect(l->contentsRect(), Qt::TextWordWrap, text);
            return {r.height(), l->contentsRect().height()};
        }
        return {advance, l->contentsRect().width()};
    }
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        const bool radio = qobject_cast<QRadioButton*>(w);
        const int mark = w->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth,
                                                 nullptr, w);
        const int gap = w->style()->pixelMetric(
            radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr, w);
        return {mark + gap + advance, w->width()};
    }
    if (qobject_cast<QAbstractButton*>(w)) return {advance + 4, w->width()};
    if (qobject_cast<QGroupBox*>(w)) return {advance + 8, w->width()};
    // Tabs side by side: the whole bar fits. A dialog that hides its bar
    // lists its pages itself.
    if (QTabWidget* tabs = TabsOf(w))
        return tabs->tabBar()->isHidden() ? Fit{} : Fit{tabs->tabBar()->sizeHint().width(), tabs->width()};
    return {};
}

// Whatever the forms ask while they are made and styled gets the answer
// that changes nothing.
struct QuietOperator final : Operator {
    Answer Ask(const Question& q) override { return {q.safeResult, {}}; }
    void ProcessMessages() override {}
    void Show(Display, const std::string&) override {}
};

// Lays a form out as it shows, page by page of every page control (a page
// gets its size only while it is the current one); what is laid out keeps
// its geometry when its page is left.
void LayOut(QWidget* form, QWidget* parent) {
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || w->isWindow()) continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            const int was = tabs->currentIndex();
            for (int t = 0; t < tabs->count(); ++t) {
                tabs->setCurrentIndex(t);
                form->grab();
                LayOut(form, tabs->widget(t));
            }
            tabs->setCurrentIndex(was);
        } else {
            LayOut(form, w);
        }
    }
}

std::string Print(const std::string& s) { return "\"" + s + "\""; }
// A text the operator reads: its form, the control that shows it and the text.
struct ShownText {
    std::string form;
    std::string control;
    QString text;
    bool hint = false;  // a control's hint (tooltip)
};

// Czech shows in its accented letters; an English text has none.
bool LooksCzech(const QString& text) {
    static const QString accented = QString::fromUtf8("áčďéěíňóřšťúůýžÁČĎÉĚÍŇÓŘŠŤÚŮÝŽ");
    return std::any_of(text.begin(), text.end(), [](QChar c) { return accented.contains(c); });
}

// The nearest name: an unnamed control is told by its kind under its named parent.
std::string WidgetPath(const QObject* o) {
    std::string path;
    for (; o; o = o->parent()) {
        if (!o->objectName().isEmpty()) return o->objectName().toStdString() + path;
        path = std::string("/") + o->metaObject()->className() + path;
    }
    return path;
}

// Every text a form shows: its window caption, the captions of its controls,
// every tab, the items of its lists, the fixed cells and headers of its grids
// and its menus. Edits, memos and the cells an operator types hold data.
std::vector<ShownText> ShownTexts(QWidget* form) {
    std::vector<ShownText> shown;
    const std::string name = FormClassName(form);
    auto add = [&](const QObject* o, const QString& text) {
        if (!text.isEmpty()) shown.push_back({name, WidgetPath(o), text});
    };
    add(form, form->windowTitle());
    for (QWidget* w : form->findChildren<QWidget*>()) {
        if (w->window() != form || w->objectName().startsWith("qt_")) continue;
        if (!w->toolTip().isEmpty()) shown.push_back({name, WidgetPath(w), w->toolTip(), true});
        if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
            for (int i = 0; i < tabs->count(); ++i) add(tabs->widget(i), tabs->tabText(i));
        } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < combo->count(); ++i) add(w, combo->itemText(i));
        } else if (auto* list = qobject_cast<QListWidget*>(w)) {
            for (int i = 0; i < list->count(); ++i) add(w, list->item(i)->text());
        } else if (auto* grid = qobject_cast<QTableWidget*>(w)) {
            for (int c = 0; c < grid->columnCount(); ++c)
                if (auto* h = grid->horizontalHeaderItem(c)) add(w, h->text());
            for (int r = 0; r < grid->rowCount(); ++r)
                if (auto* h = grid->verticalHeaderItem(r)) add(w, h->text());
            // The cells an operator cannot type into are the grid's own headings.
            for (int r = 0; r < grid->rowCount(); ++r)
                for (int c = 0; c < grid->columnCount(); ++c)
                    if (auto* item = grid->item(r, c); item && !(item->flags() & Qt::ItemIsEditable))
                        add(w, item->text());
        } else if (auto* b = qobject_cast<TPictureButton*>(w)) {
            add(w, b->Caption());
        } else if (!PartOfButton(w) && (qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                                        qobject_cast<QGroupBox*>(w))) {
            add(w, CaptionOf(w));
        }
    }
    for (QAction* a : form->findChildren<QAction*>()) {
        // A file dialog's own actions are Qt's, in a window of their own.
        const QObject* o = a->parent();
        while (o && !qobject_cast<const QFileDialog*>(o)) o = o->parent();
        if (!o) add(a, a->text());
    }
    for (QMenu* m : form->findChildren<QMenu*>()) {
        add(m, m->title());
        for (QAction* a : m->actions()) add(a, a->text());
    }
    return shown;
}


// The named texts of every section as they stand, by key.
std::map<std::string, std::string> NamedTextsNow() {
    std::map<std::string, std::string> texts;
    for (const FormKeyTable* t : AllTables())
        for (const FormKey& k : t->keys)
            if (k.kind == FormKeyKind::Named && NamedTextKnown(k.key)) texts[k.key] = NamedTextValue(k.key);
    return texts;
}
std::map<std::string, std::string>& BuiltInNamedTexts() {
    static std::map<std::string, std::string> texts;
    return texts;
}

class EnglishLanguage : public testing::Test {
protected:
    void SetUp() override {
        fs::copy(ShippedData() + "Img", dir.File("Img"), fs::copy_options::recursive);
        FileToParam(ShippedData() + "Default.cfg");
        Glob.ProgDir = dir.Path();
        Glob.UseGL = 0;  // offscreen there is no GL context
        for (const auto& heading : OutRetryHeadings()) headings.push_back(*heading.second);
        ResetTextTables();
        CreateForms(1, 64);
        OperatorScope keep(GuiOperator());
        InstallProgramServices(GuiOperator());
        if (BuiltInNamedTexts().empty()) BuiltInNamedTexts() = NamedTextsNow();
        LoadStyleStep();
        ResetProgramServices();
    }
    // The other tests of the program read the built-in texts, the named
    // texts (which the dialogs take when they are made) among them.
    void TearDown() override {
        {
            OperatorScope keep(GuiOperator());
            InstallProgramServices(GuiOperator());
            for (const auto& [key, text] : BuiltInNamedTexts()) SetNamedText(key, text);
            ResetProgramServices();
        }
        DestroyForms();
        ResetTextTables();
        InitMainTexts();
        ResetAddressLabelCaptions();
        for (size_t i = 0; i < headings.size(); ++i) *OutRetryHeadings()[i].second = headings[i];
    }

    // Loads the file through the program's own start-up step.
    LanguageFileResult Load() {
        fs::create_directories(dir.File("Language"));
        fs::copy_file(English(), dir.File(LanguageFileName), fs::copy_options::overwrite_existing);
        OperatorScope keep(GuiOperator());
        InstallProgramServices(GuiOperator());
        const LanguageFileResult result = LoadLanguageFile(dir.Path());
        ResetProgramServices();
        return result;
    }
    static std::string English() { return ShippedData() + "languages/en/LangTolvMill.ini"; }

    test::FormTestState state;
    QuietOperator quiet;
    OperatorScope scope{quiet};
    test::TempProgDir dir;
    std::vector<std::string> headings;
};

TEST_F(EnglishLanguage, SetsEveryKeyTheProgramReadsAndNoOther) {
    const std::vector<ProgramKey> program = ProgramKeys();
    ASSERT_GT(program.size(), 1000u);
    const std::map<std::string, std::string> file = FileKeys(English());
    ASSERT_FALSE(file.empty()) << English();

    std::set<std::string> known;
    for (const ProgramKey& k : program) {
        known.insert(Id(k.section, k.key));
        if (k.required && !file.count(Id(k.section, k.key)))
            ADD_FAILURE() << "missing " << k.section << " " << k.key << "=" << k.builtIn;
    }
    for (const auto& [id, value] : file)
        EXPECT_TRUE(known.count(id)) << "no table knows " << id << "=" << value;
    // A text longer than its table's entries would lose its end on the screen.
    for (const auto& [id, value] : file) {
        const size_t capacity = id.rfind("[MSTATS] ", 0) == 0        ? MStatCapacity
                                : id.rfind("[DIOFUNCLIST] ", 0) == 0 ? DioFuncCapacity
                                : id.rfind("[MESSAGES] ", 0) == 0    ? MsgCapacity
                                                                     : 255;
        EXPECT_LE(static_cast<size_t>(QString::fromStdString(value).size()), capacity) << id << "=" << Print(value);
    }
    // A translated text is not the built-in one left in place.
    for (const ProgramKey& k : program) {
        const auto it = file.find(Id(k.section, k.key));
        if (it == file.end() || k.builtIn.empty()) continue;
        const bool czech = std::any_of(it->second.begin(), it->second.end(), [](char c) { return c & 0x80; });
        EXPECT_FALSE(czech) << k.section << " " << k.key << "=" << Print(it->second);
    }
}

// A sentence ends with one full stop ("empty.." read as a slip on the
// tool-removal box); an ellipsis keeps its three.
TEST_F(EnglishLanguage, NoTextEndsInTwoFullStops) {
    const std::map<std::string, std::string> file = FileKeys(English());
    ASSERT_GT(file.size(), 1000u);
    for (const auto& [id, value] : file) {
        const std::string text = Trim(value);
        const bool doubled = text.size() >= 2 && text.ends_with("..") && !text.ends_with("...");
        EXPECT_FALSE(doubled) << id << "=" << Print(value);
    }
}

TEST_F(EnglishLanguage, EveryCaptionFitsItsControl) {
    ASSERT_EQ(Load(), LanguageFileResult::Loaded);
    const std::map<std::string, std::string> file = FileKeys(English());
    int checked = 0;
    for (const FormKeyTable* t : AllTables()) {
        QWidget* form = FormOf(t->form);
        if (!form) continue;
        form->grab();
        LayOut(form, form);
        std::vector<std::string> names;
        std::set<std::string> taken;
        for (const FormKey& k : t->keys) {
            taken.insert(UpperCaseStr(k.key));
            if (k.kind != FormKeyKind::Caption) continue;
            if (k.targets.empty()) names.push_back(k.key);
            for (const char* target : k.targets) names.push_back(target);
        }
        if (t->captionsByRule)
            for (const auto& [id, value] : file) {
                const std::string prefix = UpperCaseStr(t->section) + " ";
                if (id.rfind(prefix, 0) == 0 && !taken.count(id.substr(prefix.size())))
                    names.push_back(id.substr(prefix.size()));
            }
        for (const std::string& name : names)
            for (QWidget* w : Named(form, name)) {
                if (!ShowsCaption(w)) continue;
                const Fit fit = FitOf(w);
                ++checked;
                EXPECT_LE(fit.needed, fit.room) << t->section << " " << name << " "
                                                << Print(CaptionOf(w).toStdString());
            }
    }
    EXPECT_GT(checked, 300);
}

// The file reaches the screen: a menu, a window caption, a caption, a state
// name and a message read English once it is loaded, and the file loads
// without a fault.
TEST_F(EnglishLanguage, ReachesTheScreen) {
    ASSERT_EQ(Load(), LanguageFileResult::Loaded);
    QWidget* main = FormOf("TMainForm");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(MenuText(main, "SouborMnu"), "File");
    EXPECT_EQ(FormOf("TRefBodDialog")->windowTitle(), "Work zero position");
    // A label of the machining parameters, named as the file names it.
    const std::vector<QWidget*> rapid = Named(FormOf("TToolDialog"), "LabDepthByRapid");
    ASSERT_EQ(rapid.size(), 1u);
    EXPECT_EQ(CaptionOf(rapid.front()), "Rapid down to");
    EXPECT_EQ(MStatNames[10], "Ready");
    EXPECT_EQ(Msg(9), "Nothing to machine");
    EXPECT_EQ(DioFuncNames[6], "Lubrication");
}


// The cause box on the main window names each cause of the lock in English:
// the last six had no key, and the reference measurement the cyclic tool
// check waits for read "Výchozí měření" in the English run.
TEST_F(EnglishLanguage, TheLockCausesBoxNamesEveryCauseInEnglish) {
    ASSERT_EQ(Load(), LanguageFileResult::Loaded);
    QWidget* main = FormOf("TMainForm");
    ASSERT_NE(main, nullptr);
    OperatorScope shown(GuiOperator());
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        const char* text;  // as the shipped English file words it
    } const cases[] = {
        {"layer tool", [] { LayerToolsOk = false; BadToolLayer = 3; }, "Layer setting T3"},
        {"clamps", [] { ClampsOk = false; BadToolLayer = 5; }, "Clamp error T5"},
        {"wear reference", [] { CycleToolCheckSettings = {1, 5, 0.1L, 0}; }, "Reference measurement"},
        {"tool worn", [] { CycleToolCheckSettings = {1, 5, 0.1L, -10000}; }, "Tool worn"},
        {"disk", [] { DiskOk = false; }, "HDD (space/write)"},
        {"RAM", [] { RamOk = false; }, "Not enough RAM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LinkOpen = UnitSetUpOk = MachineHomed = IpolIdOk = true;
        PlcCfgOk = MagStatusOk = 1;
        DynCorrOk = InputStabOk = DiskOk = RamOk = true;
        JobToolsAvailable = LayerToolsOk = ClampsOk = JobListOk = true;
        CycleToolCheckSettings = {};
        LoadedJob.MinMaxOk = 1;
        LoadedJob.JobFileName = "job.nc";
        c.breakIt();
        ASSERT_TRUE(ShowLockCause());
        const std::vector<QWidget*> cause = Named(main, "LabIntr");
        ASSERT_EQ(cause.size(), 1u);
        EXPECT_EQ(CaptionOf(cause.front()).toStdString(), c.text);
    }
}

// A job beyond the travel: the extents' box says so under its rows, in
// English and whole (the English message is longer than the Czech).
TEST_F(EnglishLanguage, TheExtentsWarningReadsWhole) {
    ASSERT_EQ(Load(), LanguageFileResult::Loaded);
    auto* main = qobject_cast<TMainForm*>(FormOf("TMainForm"));
    ASSERT_NE(main, nullptr);
    Glob.Limit[0] = {200, 150, -50, 0};
    LoadedJob.DrawingLoaded = true;
    LoadedJob.ExtentsWcsMin = {10, 10, -1, 0};
    LoadedJob.ExtentsWcsMax = {250, 10, 0, 0};
    main->resize(1024, 738);
    main->PanelSet->ShowMinMax(false);
    main->grab();
    QLabel* warning = main->PanelSet->LabWarning;
    EXPECT_FALSE(warning->isHidden());
    EXPECT_EQ(warning->text().toStdString(), "Machine paths outside the machine travel");
    const QRect room = warning->contentsRect();
    const QRect needs = warning->fontMetrics().boundingRect(room, static_cast<int>(warning->alignment()) | Qt::TextWordWrap,
                                                            warning->text());
    EXPECT_LE(needs.width(), room.width());
    EXPECT_LE(needs.height(), room.height());
    // inside its box
    EXPECT_TRUE(warning->parentWidget()->rect().contains(warning->geometry()));
}

// The first column of a cell's picture, between its bevel's rows, whose
// pixels are not all alike: where the ink of its text begins (a bevel's
// column is one colour from top to bottom).
int FirstInkColumn(const QImage& picture, int bevel) {
    for (int x = 0; x < picture.width(); ++x)
        for (int y = bevel + 1; y < picture.height() - bevel; ++y)
            if (picture.pixel(x, y) != picture.pixel(x, bevel)) return x;
    return picture.width();
}

// The status bar's one-tool cell shows "Join layers: NO" whole, its first
// letter inside the cell's bevel: the text once began on the bevel's own
// column, and its "J" read as "oin layers: NO".
TEST_F(EnglishLanguage, TheOneToolCellShowsItsWholeTextInsideItsBevel) {
    ASSERT_EQ(Load(), LanguageFileResult::Loaded);
    QWidget* main = FormOf("TMainForm");
    ASSERT_NE(main, nullptr);
    OperatorScope shown(GuiOperator());
    ShowOneToolIndicator(false);
    main->resize(1024, 738);
    main->grab();
    const std::vector<QWidget*> cells = Named(main, "StatbarOneTool");
    ASSERT_EQ(cells.size(), 1u);
    auto* cell = qobject_cast<QLabel*>(cells.front());
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->text().toStdString(), "Join layers: NO");
    const int bevel = PaintedFrameOf(cell).bevelWidth;
    ASSERT_GT(bevel, 0) << "the shipped style gives the cell its bevel";
    const QRect needs = cell->fontMetrics().boundingRect(cell->contentsRect(), static_cast<int>(cell->alignment()),
                                                         cell->text());
    EXPECT_TRUE(cell->contentsRect().contains(needs)) << needs.x() << " " << needs.width();
    EXPECT_GT(FirstInkColumn(cell->grab().toImage(), bevel), bevel) << "the text starts on the bevel";
}

// Texts the language file cannot reach: the section names no key for them
// (a list's fixed items, a control the section does not list, the menu
// items outside the main window's list), or the dialog writes them itself
// at each opening whatever the file holds (the configuration dialog's inner
// tabs). Each entry names its controls; with a text, only that item.
struct BuiltInOnly {
    const char* form;
    std::vector<const char*> controls;
    const char* why;
    const char* text = nullptr;
};

const std::vector<BuiltInOnly>& BuiltInOnlyTexts() {
    static const std::vector<BuiltInOnly> texts = {
        {"TYarvilConfigDialog",
         {"TabSheetInMain", "TabSheetInAux1", "TabSheetInAux2", "TabSheetSpinMain", "TabSheetSpinAux1",
          "TabSheetSpinAux2", "TabSheetOutsMain", "TabSheetOutsAux1", "TabSheetOutsAux2", "TabSheetMechMain",
          "TabSheetMechAux1", "TabSheetMechAux2", "TabSheetNezavZbasic", "TabSheetNezavZLogic", "TabProbeSetting",
          "TabProbeParamSetting", "TabDIOCfg", "TabPlcCfg", "TabPlcEvents", "TabPlcParam", "TabSheetOtherUsr",
          "TabSheetOtherSys1", "TabSheetOtherSys2", "TabSheetMachineLock"},
         "inner tabs: the opening writes their captions"},
        {"TYarvilConfigDialog",
         {"CBoxDioDisabAlter", "CBoxImedPlcLogFlush", "CboxImedPlcLogSave", "CboxImedSysLogFlush",
          "CboxImedSysLogSave", "CBoxScaleType", "CboxAirblowStartDwellType", "CboxAirblowStartDwellType2",
          "CboxAirblowStartDwellType3", "CboxChlazStartDwellType", "CboxChlazStartDwellType2",
          "CboxChlazStartDwellType3", "CboxSpinStartDwellType", "CboxSpinStartDwellType2", "CboxSpinStartDwellType3",
          "CboxSpinStopDwellType", "CboxSpinStopDwellType2", "CboxSpinStopDwellType3", "CboxIndepZCalAdr",
          "CboxIndepZOkAdr", "CboxProbeColision", "CboxProbeNoTouch", "CboxProbeUsrIntr", "CboxrefOffsetsUse"},
         "fixed items of lists no named text fills"},
        {"TYarvilConfigDialog", {"CboxAxisAType"}, "the A axis's kind no named text names", "Vyhrazená (pouze z PLC)"},
        {"TYarvilConfigDialog", {"CboxIndepZControl"}, "the two kinds no named text names", "2 stavový (1 vstup)"},
        {"TYarvilConfigDialog", {"CboxIndepZControl"}, "the two kinds no named text names", "3 stavový (2 vstupy)"},
        {"TYarvilConfigDialog", {"LabSens1MeaCnt", "LabSens2MeaCnt", "LabSens1Date", "LabSens2Date"},
         "the setters' reports, of texts the section does not list"},
        {"TStatsDialog", {"StrGridErrList"}, "the error list's headers have no key"},
        {"TStatsDialog", {"LbPcharScale"}, "a value with its unit"},
        {"TStatsDialog", {"LabPCharMinErr", "LabPcharMaxErr", "LabPcharScale"},
         "the probe plot's own captions, written at every drawing"},
        {"TMainForm", {"RefoffsetsMNU"}, "a menu item outside the key list"},
        {"TAtcRetryDialog", {"LabAtcUnloadInfo", "LabAtcLoadInfo"}, "each opening writes them from named texts"},
        {"TMessageDialog", {"MessageDialog"}, "each opening writes the caption from a named text"},
        {"TEditGcodeDialog", {"EditGcodeDialog"}, "each opening writes the caption from a named text"},
        {"TCtrlInputCheckDialog", {"StrGridVstupyCtrl"}, "the grid's headings have no key"},
        {"TDrillDialog", {"LabDrillSpindleSpeed"}, "no key"},
        {"TDrillParamDialog", {"SbtnEndRetract", "SbtnEndtraverse"}, "no key"},
        {"TMpgRefBodSet", {"LabToolHeight"}, "no key"},
        {"TNewJobDialog", {"SbtnCancel"}, "no key"},
        {"TNewToolDialog", {"LabSpindleOver", "LabWear"}, "no key"},
        {"TPlcEventPropDialog", {"RbtnQuit", "RbtnIntr", "ChBoxAlwaysRun", "LabAlwaysRun"}, "no key"},
        {"TRefBodDialog", {"Labinfo"}, "no key"},
        {"TToolDialog",
         {"ToolDialog", "RBtnLayPassage", "RBtnPotvrzeni", "ChBoxLayNoRetreat", "RBtnLayCoolOff", "ChBoxLayCoolCross",
          "RBtnLayRapidFeedRate", "RBtnLayPlungeRate", "TabZapich", "TabVystupy", "LabToolLaserTime",
          "LabToolCoolantType", "LabToolChlazTime", "ChBoxToolCoolCross", "LabToolofukCount", "LabToolOfukTime",
          "RbtnToolTang", "RbtnToolSpiral", "GrBoxToolTang", "LabTangRad", "LabTangAngle", "ChBoxTgOut",
          "ChBoxFromCenter", "LabToolRampAngle", "LabToolRampLength", "GrBoxToolSpiral", "LabToolSpiralPitch",
          "LabToolSpiralAngle", "ChBoxToolSpiralLeft", "LabToolMaxSpindlePower", "LabToolMaxSpindleSpeed", "LabToolN",
          "RbtnToolBothMill", "RbtnToolClimbMill", "RbtnToolConvMill", "LabMatNastroje", "LabToolTNum",
          "LabToolDSpodni", "LabToolR", "LabToolU", "LabToolV", "LabToolDhorni", "LabToolBrit", "LabToolPocetBritu",
          "SbtnSaveset", "SbtnOpenSet", "SbtnSpolpar", "RBtnLayObject", "RBtnLayCoolAir",
          "RBtnLayCoolAerosol", "RBtnLayCoolLiquid", "ChBoxLayAirClearingUse", "TabInfoGeo", "TabRezPod",
          "ChBoxToolofukuse", "RbtnToolVert", "RbtnToolRamp", "RbtnToolFeedpercent", "RbtnToolFeedTime",
          "GrBoxToolVert", "ChBoxTgIn", "GrBoxToolRamp", "ChBoxToolSpiralUpward", "LabToolVc"},
         "the window caption and controls the section lists no key for"},
        {"TLocalDialog", {"StrGrid", "BtnNull"}, "no key: the grid's hint and the clearing button"},
        {"TNewJobDialog", {"ChBoxShowNotes"}, "no key"},
        {"TNewToolDialog", {"LabFeedOver"}, "no key"},
        {"TMpgRefBodSet", {"LabRefbodSetPos", "ToolHeight"}, "no key (the heading, a hint the section does not list)"},
        {"TJogDialog", {"labjogprobe"}, "no key"},
        {"TMpg", {"LabMpgRefBodSet"}, "no key"},
        {"TDrillDialog",
         {"SbtnDrillStep6", "SbtnDrillStart", "LabDrillFeed", "SbtnFeedSet", "SbtnDrillSpindleSet", "LabDrillPos",
          "LabDrillRefBodSet"},
         "the section keys only the first five steps"},
        {"TJobListdialog", {"SbtnAddjob", "SbtnEditJob", "SbtnDelJob", "SbtnLoadJob", "SbtnSavejob"},
         "hints the section does not list"},
        {"TOutRetryDialog", {"OutRetryDialog"}, "the program's name", "Tolvex"},
        {"TYarvilConfigDialog",
         {"GrBoxSpinTest/QLabel", "GrBoxSpinTest2/QLabel", "GrBoxSpinTest3/QLabel",
          "qt_scrollarea_viewport/QWidget/QLabel"},
         "unit labels without a name a key could take",
         "ot/min"},
        {"TYarvilConfigDialog", {"StrGridVstupy", "StrGridVstupy2", "StrGridVstupy3"},
         "the input grids' last headings have no named text", "Krit."},
        {"TYarvilConfigDialog", {"CBoxPort", "CBoxGuiType", "ListBoxStyles"},
         "the link's kinds, the screens' and the styles' names"},
        {"TYarvilConfigDialog", {"BtnSetBaud"}, "a hint the section does not list", "Jen pokud nejsou použity jumpery"},
    };
    return texts;
}

// The entries that excused a text, so that one no text needs is told.
std::set<size_t>& UsedBuiltInOnly() {
    static std::set<size_t> used;
    return used;
}

bool IsBuiltInOnly(const ShownText& t) {
    const std::vector<BuiltInOnly>& texts = BuiltInOnlyTexts();
    for (size_t i = 0; i < texts.size(); ++i) {
        const BuiltInOnly& b = texts[i];
        if (t.form != b.form || (b.text && t.text != QString::fromUtf8(b.text))) continue;
        for (const char* c : b.controls)
            if (t.control == c) {
                UsedBuiltInOnly().insert(i);
                return true;
            }
    }
    // The main window's caption carries the configuration's note, the operator's own text.
    return t.form == "TMainForm" && t.control == "MainForm" && !Glob.CfgNote.empty() &&
           t.text.endsWith(QString::fromStdString(" (" + Glob.CfgNote + ")")) &&
           !LooksCzech(t.text.chopped(static_cast<int>(QString::fromStdString(Glob.CfgNote).size()) + 3));
}

// Windows the language file has no section for: no key names their texts,
// so they keep their built-in Czech. src/lang/README.md names them.
const std::set<std::string>& WindowsWithoutSection() {
    static const std::set<std::string> forms = {
        "TAnaInCfgDialog",     "TAnaInLinDialog",         "TAutoDetectDialog",       "TCalProbeDialog",
        "TComStatDialog",      "TErrLogDialog",           "TFormHeslo",              "TFormPosition",
        "TInputLedCfgDialog",  "TPlasmaSetDialog",        "TPlcDebugDialog",         "TPresetSelectDialog",
        "TProbe1ParamDialog",  "TProbe3ParamDialog",      "TProbe4ParamDialog",      "TProbeDialog",
        "TProbeIntrDialog",    "TRefOffsetsDialog",       "TRefQuestDialog",         "TSetTextDialog",
        "TSpindleCheckDialog", "TTolvMsgDialog",          "TTolvUsrPanelBtnCfgDialog", "TTolvUsrPanelDialog",
        "TTolvUsrPanelLineDialog", "TToolMeaDialog",      "TUsePosDialog"};
    return forms;
}

// A text still as built in: the same text at the same place before the file
// was read, a word and not a text the English file
// itself uses ("Start", "Stop", "MCS" read alike in both).
using Place = std::tuple<std::string, std::string, bool, int>;
std::map<Place, QString> Places(const std::vector<ShownText>& texts) {
    std::map<Place, QString> places;
    std::map<std::tuple<std::string, std::string, bool>, int> seen;
    for (const ShownText& t : texts) places[{t.form, t.control, t.hint, seen[{t.form, t.control, t.hint}]++}] = t.text;
    return places;
}

std::vector<ShownText> AllShownTexts() {
    std::vector<ShownText> all;
    std::set<std::string> seenForms;
    for (QWidget* form : QApplication::topLevelWidgets()) {
        // Qt's own windows (a file dialog, a colour dialog) speak Qt's translations.
        if (!QString(form->metaObject()->className()).startsWith("tolvex::")) continue;
        const std::string cls = FormClassName(form);
        if (cls.empty() || !seenForms.insert(cls).second) continue;
        for (ShownText& t : ShownTexts(form)) all.push_back(std::move(t));
    }
    return all;
}

// The configuration dialog as its opening fills it, the statistics as they
// list their pages.
void OpenFormsThatFillAtOpening() {
    auto* config = qobject_cast<TYarvilConfigDialog*>(FormOf("TYarvilConfigDialog"));
    ASSERT_NE(config, nullptr);
    config->FormShow();
    QWidget* stats = FormOf("TStatsDialog");
    ASSERT_NE(stats, nullptr);
    stats->show();
    stats->hide();
}

// A word, not a name or a number: three letters in a row and no digit
// ("COM1", "Pos.12", "AIO1 AnaIn0" are the same in every language).
bool IsWord(const QString& text) {
    if (std::any_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); })) return false;
    int run = 0;
    for (QChar c : text) {
        run = c.isLetter() ? run + 1 : 0;
        if (run >= 3) return true;
    }
    return false;
}

// What the operator reads with the English file: every form the program
// makes, its captions, items, headings, menus and hints, holds no Czech text
// (accented, or the built-in text left in place) but what no key reaches.
TEST_F(EnglishLanguage, LeavesNoCzechOnTheScreen) {
    OpenFormsThatFillAtOpening();
    const std::map<Place, QString> builtIn = Places(AllShownTexts());
    ASSERT_EQ(Load(), LanguageFileResult::Loaded);
    OpenFormsThatFillAtOpening();
    std::set<QString> englishValues;
    for (const auto& [id, value] : FileKeys(English())) englishValues.insert(QString::fromStdString(Trim(value)));
    std::set<std::string> sectioned;
    for (const FormKeyTable* t : AllTables()) sectioned.insert(t->form);
    std::map<std::string, int> perForm;
    std::vector<std::string> left;
    std::set<std::string> keepingCzech;
    std::map<std::tuple<std::string, std::string, bool>, int> seen;
    for (const ShownText& t : AllShownTexts()) {
        const int n = seen[{t.form, t.control, t.hint}]++;
        const auto before = builtIn.find({t.form, t.control, t.hint, n});
        const bool unchanged = before != builtIn.end() && before->second == t.text && IsWord(t.text) &&
                               !englishValues.count(t.text.trimmed());
        if (!LooksCzech(t.text) && !unchanged) continue;
        ++perForm[t.form];
        const std::string line =
            t.form + " " + t.control + (t.hint ? " (hint) " : " ") + Print(t.text.toStdString());
        std::cout << "czech: " << line << "\n";
        if (!sectioned.count(t.form)) {
            keepingCzech.insert(t.form);
            if (!WindowsWithoutSection().count(t.form)) left.push_back(line + " (a window without a section)");
        } else if (!IsBuiltInOnly(t)) {
            left.push_back(line);
        }
    }
    for (const auto& [form, count] : perForm) std::cout << "czech texts of " << form << ": " << count << "\n";
    for (const std::string& line : left) std::cout << "left: " << line << "\n";
    EXPECT_TRUE(left.empty()) << left.size() << " Czech texts, the first: " << (left.empty() ? "" : left.front());
    // Every entry of the list excuses a text still shown.
    for (size_t i = 0; i < BuiltInOnlyTexts().size(); ++i)
        EXPECT_TRUE(UsedBuiltInOnly().count(i)) << BuiltInOnlyTexts()[i].form << " " << BuiltInOnlyTexts()[i].why
                                                << ": no text needs it now";
    // The list holds the windows that keep Czech texts and no other.
    for (const std::string& form : WindowsWithoutSection()) {
        EXPECT_FALSE(sectioned.count(form)) << form << " has a section now";
        EXPECT_TRUE(keepingCzech.count(form)) << form << " shows no Czech text: take it off the list";
    }
}

// The README tells a translator which windows stay Czech: the same list.
TEST(EnglishLanguageReadme, NamesTheWindowsThatKeepCzechTexts) {
    const char* tests = std::getenv("TOLVEX_TEST_SOURCE");
    std::ifstream in(std::string(tests ? tests : "tests") + "/../src/lang/README.md");
    std::ostringstream text;
    text << in.rdbuf();
    ASSERT_FALSE(text.str().empty());
    for (const std::string& form : WindowsWithoutSection())
        EXPECT_NE(text.str().find("`" + form + "`"), std::string::npos) << form;
}

// The named texts the dialogs show at run time (state words, units, column
// headings, file-dialog titles) read English once the file is read.
TEST_F(EnglishLanguage, NamedTextsReadEnglish) {
    // The places are registered while the program's services are in.
    OperatorScope keep(GuiOperator());
    InstallProgramServices(GuiOperator());
    struct Reset {
        ~Reset() { ResetProgramServices(); }
    } reset;
    const std::map<std::string, std::string> builtIn = NamedTextsNow();
    ASSERT_GT(builtIn.size(), 150u);
    fs::create_directories(dir.File("Language"));
    fs::copy_file(English(), dir.File(LanguageFileName), fs::copy_options::overwrite_existing);
    ASSERT_EQ(LoadLanguageFile(dir.Path()), LanguageFileResult::Loaded);
    std::set<QString> englishValues;
    for (const auto& [id, value] : FileKeys(English())) englishValues.insert(QString::fromStdString(Trim(value)));
    for (const auto& [key, was] : builtIn) {
        const QString now = QString::fromStdString(NamedTextValue(key));
        EXPECT_FALSE(LooksCzech(now)) << key << "=" << Print(now.toStdString());
        if (IsWord(now) && now.toStdString() == was) {
            EXPECT_TRUE(englishValues.count(now.trimmed())) << key << " kept " << Print(was);
        }
    }
}

}  // namespace
}  // namespace tolvex
