#include "OperatorSteps.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <utility>

#include "base/Log.h"
#include "base/TextHelpers.h"
#include "support/ColourContrast.h"
#include "lang/LanguageLines.h"
#include "platform/Clock.h"

namespace tolvex::test {
namespace {

QString Plain(QString caption) { return caption.remove('&'); }

// The journey's language file by section and key (upper case, as the
// program's reader gives them), read once with that reader.
const std::map<std::string, std::string>& LanguageTexts() {
    static const std::map<std::string, std::string> texts = [] {
        std::map<std::string, std::string> read;
        if (JourneyLanguage().empty()) return read;
        const char* data = std::getenv("TOLVEX_TEST_DATA");
        std::ifstream in(std::string(data ? data : "data") + "/languages/" + JourneyLanguage() + "/LangTolvMill.ini");
        std::string section;
        for (std::string line; std::getline(in, line);) {
            const LangLine l = ReadLangLine(line);
            if (IsSectionKey(l.key)) section = UpperCaseStr(l.key);
            else if (line.find('=') != std::string::npos) read[section + l.key] = l.value;
        }
        return read;
    }();
    return texts;
}

// The main menu's keys with their built-in captions.
constexpr std::pair<const char*, const char*> kMenuKeys[] = {
    {"SouborMnu", "Soubor"},
    {"NotesMNU", "Poznámky"},
    {"Load2DMnu", "Otevřít 2D"},
    {"Save2DMnu", "Uložit 2D"},
    {"Load3DMnu", "Načíst 3D"},
    {"Save3DMnu", "Uložit 3D"},
    {"ExitMnu", "Konec"},
    {"Zobrazen1", "Zobrazení"},
    {"DirectionMnu", "Směry(2D)"},
    {"PrejezdyMNU", "Přejezdy"},
    {"GridOnMnu", "Rastr(2D)"},
    {"SymbolsMNU", "Symboly"},
    {"TCPosMNU", "Polohy výměny"},
    {"LayerMnu", "Hladiny"},
    {"ZoomInMnu", "Zvětšit"},
    {"ZoomPreviewMnu", "Zmenšit"},
    {"ZoomObjectMnu", "Objekty"},
    {"ZoomLimitsMnu", "Limity"},
    {"ToolCam3dMnu", "Nástroj (3D)"},
    {"NastrojeMnu", "Nástroje"},
    {"ToolParamMnu", "Parametry obrábění"},
    {"AllOneToolMnu", "Vše jedním nástrojem"},
    {"CorrectionMnu", "Korekce"},
    {"OdhadCasuMnu", "Odhad času"},
    {"SkutecnyCasMnu", "Skutečný čas"},
    {"StrojMnu", "Stroj"},
    {"ReferenceMnu", "Nalezení počátku a zaparkování"},
    {"ObrabMnu", "Obrábění"},
    {"ToolMagMNU", "Správce nástrojů"},
    {"StatsMNU", "Statistiky"},
    {"VolbaStroje", "Nastavení stroje"},
};

QString MenuCaption(const QString& builtIn) {
    for (const auto& [key, czech] : kMenuKeys)
        if (builtIn == QString::fromUtf8(czech)) return Said("[MainForm]", key, czech);
    return builtIn;
}

QMenu* MainMenu(QMainWindow& window, const QString& builtIn) {
    const QString menu = MenuCaption(builtIn);
    for (QAction* a : window.menuBar()->actions())
        if (a->menu() && Plain(a->text()) == menu) return a->menu();
    return nullptr;
}

// One round of the event loop: what is due now, or the next event (a timer
// of the window's own polls comes at least every few milliseconds).
void ProcessOnce() {
    QTimer wake;
    wake.setSingleShot(true);
    wake.start(5);
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

bool Usable(QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

// A window by its name, or Qt's own dialogs by their class.
bool Named(const QWidget* w, const char* name) {
    return w->objectName() == name || std::strcmp(w->metaObject()->className(), name) == 0;
}

// The names of the buttons of a window that can be pressed.
std::string EnabledButtons(QWidget* w) {
    std::string names;
    for (QWidget* c : w->findChildren<QWidget*>())
        if (c->inherits("tolvex::TPictureButton") && c->isVisible() && c->isEnabled())
            names += c->objectName().toStdString() + " ";
    if (auto* cause = w->findChild<QLabel*>("LbPricina")) names += "; " + cause->text().toStdString();
    return names;
}

// The newest lines of the system and the communication logs with their
// times, as they stand when a step gives up: the journey's own report comes
// later, after the program has gone on, and a failure seen only on a loaded
// CI machine must be told from them.
std::string LogTails() {
    constexpr size_t kTail = 30;
    std::string text;
    for (const auto& [name, ring] : {std::pair{"system", &Log.SysRing()}, std::pair{"link", &Log.ComRing()}}) {
        const std::vector<std::string> lines = ring->InOrder();
        text += std::string("\n  newest ") + name + " log lines:";
        for (size_t i = lines.size() > kTail ? lines.size() - kTail : 0; i < lines.size(); ++i)
            text += "\n    " + lines[i];
    }
    return text;
}

// Forgets the window last answered once it hides. The program shows its one
// message box again at once with the next text, quicker than a poll sees
// it go: that showing is a new one, which nobody has answered yet. When it
// hid is kept (the program's clock).
class HideWatch final : public QObject {
public:
    HideWatch(QPointer<QWidget>& answered, uint32_t& hiddenAt) : answered_(answered), hiddenAt_(hiddenAt) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Hide && watched == answered_) {
            answered_ = nullptr;
            hiddenAt_ = Clock().NowMs32();
        }
        return false;
    }

private:
    QPointer<QWidget>& answered_;
    uint32_t& hiddenAt_;
};

}  // namespace

bool WaitUntil(const std::function<bool()>& done, int programMs) {
    const uint32_t start = Clock().NowMs32();
    while (!done()) {
        if (static_cast<int32_t>(Clock().NowMs32() - start) > programMs) return done();
        ProcessOnce();
    }
    return true;
}

std::string JourneyLanguage() {
    const char* language = std::getenv("TOLVEX_JOURNEY_LANGUAGE");
    return language ? language : "";
}

bool Says(const std::vector<std::string>& said, const char* words) {
    for (const std::string& s : said)
        if (s.find(words) != std::string::npos) return true;
    return false;
}

QString Said(const char* section, const char* key, const char* builtIn) {
    const auto it = LanguageTexts().find(UpperCaseStr(section) + UpperCaseStr(key));
    return QString::fromUtf8(it == LanguageTexts().end() ? builtIn : it->second.c_str());
}

QAction* MenuItem(QMainWindow& window, const QString& menu, const QString& item) {
    QMenu* m = MainMenu(window, menu);
    if (!m) return nullptr;
    for (QAction* a : m->actions())
        if (Plain(a->text()) == MenuCaption(item)) return a;
    return nullptr;
}

bool MenuEnabled(QMainWindow& window, const QString& menu) {
    QMenu* m = MainMenu(window, menu);
    return m && m->menuAction()->isVisible() && m->menuAction()->isEnabled();
}

bool ChooseMenu(QMainWindow& window, const QString& menu, const QString& item) {
    QMenu* m = MainMenu(window, menu);
    QAction* a = MenuItem(window, menu, item);
    if (!a || !MenuEnabled(window, menu) || !a->isVisible() || !a->isEnabled()) return false;
    QMenuBar* bar = window.menuBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(m->menuAction()).center());
    if (!WaitUntil([m] { return m->isVisible(); }, 2000)) return false;
    QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(a).center());
    return true;
}

QWidget* Control(QWidget* root, const char* name) {
    for (QWidget* w : root->findChildren<QWidget*>(name))
        if (w->isVisible()) return w;
    return nullptr;
}

bool Press(QWidget* root, const char* name) {
    QWidget* w = Control(root, name);
    if (!Usable(w)) return false;
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    return true;
}

bool Uncovered(QWidget* root, const char* name) {
    QWidget* w = Control(root, name);
    if (!Usable(w)) return false;
    QWidget* top = w->window();
    QWidget* at = top->childAt(w->mapTo(top, w->rect().center()));
    return at == w || (at && w->isAncestorOf(at));
}

bool PressShown(QWidget* root, const char* name) { return Uncovered(root, name) && Press(root, name); }

namespace {

// The click the operator gives once the button can be pressed: a window
// may grey a button out for a moment between the step that saw it usable
// and the click (a position read, a refresh), and a click on a greyed
// button is lost, which would leave the window waiting for good. Tries
// for three seconds of real time; a button that stays greyed gets no click.
void ClickWhenUsable(QPointer<QWidget> target, int tries) {
    QTimer::singleShot(tries == 0 ? 0 : 10, target, [target, tries] {
        if (!target || !target->isVisible()) return;
        if (!target->isEnabled()) {
            if (tries < 300) ClickWhenUsable(target, tries + 1);
            return;
        }
        QTest::mouseClick(target, Qt::LeftButton, {}, target->rect().center());
    });
}

}  // namespace

bool ClickSoon(QWidget* root, const char* name) {
    QWidget* w = *name ? Control(root, name) : nullptr;
    if (!*name) {
        // The file dialog's Open (or Save) button has no name of its own.
        auto* box = root->findChild<QDialogButtonBox*>("buttonBox");
        w = box ? box->button(QDialogButtonBox::Open) : nullptr;
        if (!w && box) w = box->button(QDialogButtonBox::Save);
    }
    if (!Usable(w)) return false;
    ClickWhenUsable(w, 0);
    return true;
}

std::function<bool(QWidget*)> OkToMessageSaying(std::vector<QString>& said, const char* words) {
    return [&said, words](QWidget* box) {
        auto* text = box->findChild<QLabel*>("LabMsgText");
        if (!text || !text->text().contains(QString::fromUtf8(words))) return false;
        said.push_back(text->text());
        return ClickSoon(box, "SbtnOk");
    };
}

std::function<bool(QWidget*)> OkToEveryMessage(std::vector<std::string>& said) {
    return [&said](QWidget* box) {
        if (auto* text = box->findChild<QLabel*>("LabMsgText")) said.push_back(text->text().toStdString());
        return ClickSoon(box, "SbtnOk");
    };
}

bool ClickCellSoon(QTableWidget* grid, int row, int column) {
    if (!Usable(grid) || !grid->item(row, column)) return false;
    QPointer<QTableWidget> target = grid;
    QTimer::singleShot(0, grid, [target, row, column] {
        if (!target || !target->item(row, column)) return;
        const QPoint at = target->visualItemRect(target->item(row, column)).center();
        QTest::mouseClick(target->viewport(), Qt::LeftButton, {}, at);
    });
    return true;
}

bool TypeInto(QWidget* root, const char* name, const QString& text) {
    auto* edit = qobject_cast<QLineEdit*>(Control(root, name));
    if (!Usable(edit)) return false;
    QTest::keyClicks(edit, text);
    return true;
}

bool TypedOver(QWidget* root, const char* name, const char* keys) {
    auto* edit = qobject_cast<QLineEdit*>(Control(root, name));
    if (!Usable(edit)) return false;
    QTest::mouseClick(edit, Qt::LeftButton);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(edit, Qt::Key_Backspace);
    return TypeInto(root, name, QString::fromUtf8(keys));
}

void PressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus && focus->window() == window ? focus : window, key, modifiers);
}

void KeySoon(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QPointer<QWidget> target = window;
    QTimer::singleShot(0, window, [target, key, modifiers] {
        if (target) PressKey(target, key, modifiers);
    });
}

bool InsideScreen(const QWidget* window) {
    const QScreen* screen = window->screen();
    return screen && screen->availableGeometry().contains(window->frameGeometry());
}

void ClickTabsTo(QWidget* control) {
    std::vector<std::pair<QTabWidget*, int>> tabs;
    for (QWidget* p = control; p; p = p->parentWidget())
        if (auto* t = qobject_cast<QTabWidget*>(p->parentWidget() ? p->parentWidget()->parentWidget() : nullptr))
            if (t->indexOf(p) >= 0) tabs.emplace_back(t, t->indexOf(p));
    for (auto it = tabs.rbegin(); it != tabs.rend(); ++it)
        QTest::mouseClick(it->first->tabBar(), Qt::LeftButton, {}, it->first->tabBar()->tabRect(it->second).center());
}

bool PressDown(QWidget* root, const char* name) {
    QWidget* w = Control(root, name);
    if (!Usable(w)) return false;
    // The shape may let the mouse through to its panel, which then acts.
    QWidget* target = w;
    QPoint at = w->rect().center();
    while (target->testAttribute(Qt::WA_TransparentForMouseEvents) && target->parentWidget()) {
        at = target->mapToParent(at);
        target = target->parentWidget();
    }
    QTest::mousePress(target, Qt::LeftButton, {}, at);
    QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    return true;
}

QWidget* Showing(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && Named(w, name)) return w;
    return nullptr;
}

Answers::Answers() : hideWatch_(std::make_unique<HideWatch>(answered_, hiddenAt_)), timer_(std::make_unique<QTimer>()) {
    QObject::connect(timer_.get(), &QTimer::timeout, [this] { Look(); });
    timer_->start(10);
}

Answers::~Answers() = default;

void Answers::When(const char* window, Step step, int32_t waitMs) {
    Armed a{window, std::move(step)};
    a.waitMs = waitMs;
    armed_.push_back(std::move(a));
}

void Answers::Always(const char* window, Step step) {
    Armed a{window, std::move(step)};
    a.standing = true;
    armed_.push_back(std::move(a));
}

void Answers::Click(const char* window, const char* button) {
    const std::string name = window;
    When(window, [this, name, button](QWidget* w) {
        if (name == "TolvMsgDialog" && Usable(Control(w, button)))
            if (auto* text = w->findChild<QLabel*>("LabMsgText")) messages.push_back(text->text());
        return ClickSoon(w, button);
    });
}

void Answers::OpenFile(const std::string& path) {
    When("QFileDialog", [path](QWidget* dialog) {
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        auto* box = dialog->findChild<QDialogButtonBox*>("buttonBox");
        if (!name || !box) return false;
        // Chosen as a whole: typing would open the name completer's list over
        // the dialog. The dialog may still be listing its folder, and the
        // name it proposed (the loaded job's) would then take the place of a
        // text set alone.
        if (auto* files = qobject_cast<QFileDialog*>(dialog)) files->selectFile(QString::fromStdString(path));
        name->setText(QString::fromStdString(path));
        QPushButton* open = box->button(QDialogButtonBox::Open);
        if (!open) open = box->button(QDialogButtonBox::Save);
        if (!open || !open->isEnabled()) return false;
        return ClickSoon(dialog, "");
    });
}

void Answers::Answered(QWidget* window) {
    answered_ = window;
    answeredAt_ = Clock().NowMs32();
    answeredLevel_ = QThread::currentThread()->loopLevel();
    beneath_.clear();
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != window && w->isVisible()) beneath_.emplace_back(w);
    window->installEventFilter(hideWatch_.get());
}

bool Answers::AllGiven() const {
    return std::all_of(armed_.begin(), armed_.end(), [](const Armed& a) { return a.given || a.standing; });
}

int Answers::Seen(const char* window) const {
    return static_cast<int>(std::count(seen_.begin(), seen_.end(), std::string(window)));
}

bool Answers::StillCovered(QWidget* window) const {
    // The answered window has hidden, but its modal loop finishes the events
    // already due (a look among them) before the program comes back from it:
    // the window it covered is in front for that moment, while the program's
    // own step after the answer (a refusal's box, a list filled anew) has yet
    // to come. Only once the program is out of that loop does the window
    // beneath wait on the operator. A window shown without a loop of its own
    // leaves none to come out of: the bound ends the wait for it.
    constexpr int32_t kOutOfItsLoopMs = 2000;
    return !answered_ && static_cast<int32_t>(Clock().NowMs32() - hiddenAt_) <= kOutOfItsLoopMs &&
           QThread::currentThread()->loopLevel() >= answeredLevel_ &&
           std::find(beneath_.begin(), beneath_.end(), window) != beneath_.end();
}

void Answers::Look() {
    // Steps only look and arm their clicks (ClickSoon): what a click does
    // may run the program's own loops, in which this looks again.
    if (looking_) return;
    looking_ = true;
    const Armed* next = nullptr;
    for (Armed& a : armed_) {
        if (!a.standing) continue;
        QWidget* w = Showing(a.window.c_str());
        // Once per showing: a modal window's loop runs again on the next exec.
        if (!w) {
            a.given = false;
            a.since.reset();
            continue;
        }
        if (QApplication::activeModalWidget() != w || a.given || StillCovered(w)) continue;
        const bool journeyAnswers = std::any_of(armed_.begin(), armed_.end(), [&a](const Armed& o) {
            return !o.standing && !o.given && o.window == a.window;
        });
        if (a.step(w)) {
            a.given = true;
            a.since.reset();
            seen_.push_back(a.window);
            Answered(w);
        } else if (journeyAnswers) {
            // Not its turn: the journey's own answers for this window go on
            // (and have their own bound), however long the window stays.
            a.since.reset();
        } else if (!a.since) {
            a.since = Clock().NowMs32();
        } else if (static_cast<int32_t>(Clock().NowMs32() - *a.since) > a.waitMs) {
            a.given = true;
            unexpected.push_back(a.window + " (" + w->windowTitle().toStdString() +
                                 "): the answer could not be given; on: " + EnabledButtons(w) + LogTails());
            if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
        }
    }
    for (Armed& a : armed_) {
        if (a.given || a.standing) continue;
        QWidget* w = Showing(a.window.c_str());
        if (w && StillCovered(w)) w = nullptr;
        if (w && a.step(w)) {
            a.given = true;
            seen_.push_back(a.window);
            Answered(w);
        } else if (w && a.since && static_cast<int32_t>(Clock().NowMs32() - *a.since) > a.waitMs) {
            // A step that never gets done would hold the journey in the
            // window's loop: a dialog goes, the journey fails.
            a.given = true;
            // Which answer, and what the window offered then, so that a
            // failure on a loaded machine can be told from a log alone.
            const QWidget* modal = QApplication::activeModalWidget();
            unexpected.push_back(a.window + ": answer " + std::to_string(&a - armed_.data() + 1) + " of " +
                                 std::to_string(armed_.size()) + " could not be given; modal: " +
                                 (modal ? modal->objectName().toStdString() : std::string("none")) +
                                 "; on: " + EnabledButtons(w) + LogTails());
            if (auto* dialog = qobject_cast<QDialog*>(w)) dialog->reject();
        } else {
            if (w && !a.since) a.since = Clock().NowMs32();
            next = &a;
        }
        break;  // in order: a later answer waits for this one
    }
    looking_ = false;
    // The answer that waits now: after one was given in this pass, the next
    // in order (whose window may already be the one in front).
    for (const Armed& a : armed_)
        if (!a.given && !a.standing) {
            next = &a;
            break;
        }
    // A modal window nobody answers would hold the journey for good.
    QWidget* modal = QApplication::activeModalWidget();
    // The window last answered is on its way out, unless it stays so long
    // that its answer's click was plainly lost.
    const bool leaving = modal == answered_ && static_cast<int32_t>(Clock().NowMs32() - answeredAt_) <= kMachineWaitMs;
    if (!modal || !modal->isVisible() || leaving || StillCovered(modal) || (next && Named(modal, next->window.c_str())))
        return;
    for (const Armed& a : armed_)
        if (a.standing && Named(modal, a.window.c_str())) return;
    QString text;
    for (QLabel* l : modal->findChildren<QLabel*>())
        if (!l->text().isEmpty() && l->isVisible()) text += l->text() + " ";
    unexpected.push_back(modal->objectName().toStdString() + " (" + modal->windowTitle().toStdString() +
                         "): " + text.toStdString());
    if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
    else
        modal->close();
}

QString StateLineText(QMainWindow& window) {
    auto* label = window.findChild<QLabel*>("LabMachineState");
    return label ? label->text() : QString();
}

bool StateLineReadable(QMainWindow& window) {
    auto* label = window.findChild<QLabel*>("LabMachineState");
    if (!label || !label->isVisible()) return false;
    const QPalette p = label->palette();
    return p.color(QPalette::WindowText) != p.color(QPalette::Window);
}

QString StatusField(QMainWindow& window, const char* name) {
    auto* label = window.statusBar()->findChild<QLabel*>(name);
    return label ? label->text() : QString();
}

}  // namespace tolvex::test

namespace tolvex::test {

QString LabelText(QWidget* root, const char* name) {
    auto* label = qobject_cast<QLabel*>(Control(root, name));
    return label ? label->text() : QString();
}

bool TextReadableOnScreen(QWidget* root, const char* name) {
    auto* label = qobject_cast<QLabel*>(Control(root, name));
    if (!label || !label->isVisible() || label->text().trimmed().isEmpty()) return false;
    const QImage picture = label->grab().toImage();
    std::map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) ++counts[picture.pixel(x, y)];
    const QRgb ground =
        std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) { return a.second < b.second; })
            ->first;
    double best = 1;
    for (const auto& [rgb, n] : counts) best = std::max(best, Contrast(QColor(rgb), QColor(ground)));
    return best >= 3.0;
}

bool TextFits(QWidget* root, const char* name) {
    QLabel* label = qobject_cast<QLabel*>(Control(root, name));
    if (!label) return false;
    const QRect room = label->contentsRect();
    const int flags = static_cast<int>(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    const QRect needs = label->fontMetrics().boundingRect(room, flags, label->text());
    return needs.width() <= room.width() && needs.height() <= room.height();
}

QImage ScreenWhere(const QWidget* widget) {
    QScreen* screen = widget->screen();
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    if (!screen) return {};
    return screen->grabWindow(0, at.x(), at.y(), widget->width(), widget->height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

int PixelsUnlike(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return std::max(a.width() * a.height(), b.width() * b.height());
    int unlike = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) + std::abs(p.blue() - q.blue()) > 48)
                ++unlike;
        }
    return unlike;
}

}  // namespace tolvex::test
