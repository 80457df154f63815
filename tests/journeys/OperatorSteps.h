#pragma once
// The operator's steps of a journey, short: a menu item by its caption, a
// button by its name, a dialog answered by a click on its buttons, a wait
// for what the screen or the units show. No step sleeps for a fixed time:
// waits poll, processing events, up to a bound of the program's clock
// (which stands while the simulated units have lines to deal with).
#include <QPointer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QImage;
class QMainWindow;
class QTableWidget;
class QTimer;
class QWidget;

#include <ostream>

// Texts in a failure's message as the operator reads them.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace tolvex::test {

// The journeys run on the program's built-in texts, and once more with a
// shipped language file (TOLVEX_JOURNEY_LANGUAGE names its folder under
// data/languages/, "en"): the folder's name, empty for the built-in texts.
std::string JourneyLanguage();
// A text of the program by its key in the language file, as the operator
// reads it in the journey's language: the file's text, or `builtIn` when
// the journey runs on the built-in texts or the file leaves the key out.
// The menu steps below take the main menu's built-in captions and look
// them up so.
QString Said(const char* section, const char* key, const char* builtIn);

// One of the texts the operator was told holds `words`.
bool Says(const std::vector<std::string>& said, const char* words);

// Processes events until `done` holds; false when the bound ran out first
// (`programMs` of the program's clock).
bool WaitUntil(const std::function<bool()>& done, int programMs = 30000);

// The item `item` of the main menu `menu` (captions as the operator reads
// them, without accelerators); nullptr when there is none.
QAction* MenuItem(QMainWindow& window, const QString& menu, const QString& item);
// Whether the main menu `menu` can be opened.
bool MenuEnabled(QMainWindow& window, const QString& menu);
// Opens the main menu by a click on the menu bar and clicks the item: what
// the item does runs before this returns (its dialogs answered by the
// answers armed before). False when the menu or the item is missing,
// hidden or disabled.
bool ChooseMenu(QMainWindow& window, const QString& menu, const QString& item);

// The visible control named `name` inside `root` (any kind).
QWidget* Control(QWidget* root, const char* name);
// Clicks the control named `name` inside `root` (a button of any kind) at
// its middle; false when it is missing, hidden or disabled.
bool Press(QWidget* root, const char* name);
// The control as the operator sees it: visible, enabled and not covered at
// its middle by another control (a box the window lays over it).
bool Uncovered(QWidget* root, const char* name);
// Press, only when the control is Uncovered: what the screen shows.
bool PressShown(QWidget* root, const char* name);
// The same click a moment later, from the event loop: what an answer to a
// window does (the click may run the program's own loops). False when the
// control is not there to click now. An empty name is the file dialog's
// Open button.
bool ClickSoon(QWidget* root, const char* name);
// An answer to a message box: when the box's text holds `words`, the text
// is added to `said` and OK clicked (as ClickSoon); a box with another text
// is left for a later answer. A box the program shows again at once with
// its next text is told apart so, where a poll may not see it go.
std::function<bool(QWidget*)> OkToMessageSaying(std::vector<QString>& said, const char* words);
// An answer to every message box: its text is added to `said` and OK
// clicked (as ClickSoon).
std::function<bool(QWidget*)> OkToEveryMessage(std::vector<std::string>& said);
// A click on the cell (row, column) of the grid, a moment later (as
// ClickSoon): a grid whose cells open a keypad. False when the cell is not
// there to click now.
bool ClickCellSoon(QTableWidget* grid, int row, int column);
// Types `text` into the visible line edit named `name` inside `root`, as
// the keyboard does (a selected text is replaced); false when it is missing.
bool TypeInto(QWidget* root, const char* name, const QString& text);
// The edit's text replaced key by key: a click into it, a select-all and
// Backspace, then the keys (none: the entry left empty).
bool TypedOver(QWidget* root, const char* name, const char* keys);
// A key (with its modifiers) to the window that has the focus now, as the
// keyboard gives it.
void PressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The same key a moment later, from the event loop (as ClickSoon): a key
// that closes a modal window.
void KeySoon(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// The window lies inside the screen it shows on (its frame included).
bool InsideScreen(const QWidget* window);

// Brings the page that holds `control` up as the operator does: a click on
// the tab of each page around it, outermost first.
void ClickTabsTo(QWidget* control);

// Presses the mouse on the control (without releasing): the controls that
// act on the press, as the STOP shape does.
bool PressDown(QWidget* root, const char* name);

// The top-level window named `name` (or of the class `name`, for Qt's own
// dialogs) that is showing, or nullptr.
QWidget* Showing(const char* name);

// Answers windows as they show: each armed answer waits for the window
// named `window` to show (a modal dialog, a message box) and then runs its
// step, which returns true once it has answered (it may wait for a button
// to be enabled by returning false; a step not done within a bound of the
// program's clock closes a dialog and is listed in `unexpected`); a step
// clicks with ClickSoon. Answers are taken in the order armed,
// each once; they are watched while events are processed, also inside the
// program's own modal loops. A window that an answered one covered counts
// as in front again only once the program is back from the answered
// window's loop (its step after the answer done).
class Answers {
public:
    Answers();
    ~Answers();
    using Step = std::function<bool(QWidget* window)>;
    // How long an answer may wait for its window to let it be given (a
    // button to come on, the axes to stand), on the program's clock.
    static constexpr int32_t kStepWaitMs = 20000;
    // A step that waits on the machine (a position, a job's progress, the
    // end of a move) gives its own bound: the machine takes its own time,
    // and on a loaded machine the program's exchanges with the units around
    // even a short move take many times as long. kMachineWaitMs is the
    // bound for such a step.
    static constexpr int32_t kMachineWaitMs = 120000;
    void When(const char* window, Step step, int32_t waitMs = kStepWaitMs);
    // A standing answer: given each time the window shows (before the
    // answers armed with When), as long as this object lives.
    void Always(const char* window, Step step);
    // A click on the button `button` of the window, once it is enabled.
    void Click(const char* window, const char* button);
    // The file dialog: the file's full path typed into its name field, then
    // its Open button (Save, when it saves).
    void OpenFile(const std::string& path);
    // Every armed answer was given.
    bool AllGiven() const;
    // How many answers went to windows named `window`.
    int Seen(const char* window) const;
    // The texts of the message boxes answered so far.
    std::vector<QString> messages;
    // Modal windows that showed with no answer armed for them ("name: text"):
    // each was closed at once, so that the journey goes on and fails.
    std::vector<std::string> unexpected;

private:
    struct Armed {
        std::string window;
        Step step;
        bool given = false;
        std::optional<uint32_t> since;  // program's clock when first tried
        int32_t waitMs = kStepWaitMs;
        bool standing = false;
        QPointer<QWidget> last;  // the showing a standing answer last went to
    };
    void Look();
    void Answered(QWidget* window);
    // The window lay beneath the one last answered, which has hidden, and
    // the program has not yet come back from that window's loop.
    bool StillCovered(QWidget* window) const;
    std::vector<Armed> armed_;
    bool looking_ = false;
    QPointer<QWidget> answered_;  // the window last answered, on its way out
    uint32_t answeredAt_ = 0;     // program's clock when it was answered
    // The depth of event loops its answer was given in (its own modal loop),
    // and the windows that showed beneath it then.
    int answeredLevel_ = 0;
    std::vector<QPointer<QWidget>> beneath_;
    uint32_t hiddenAt_ = 0;  // program's clock when it hid
    std::unique_ptr<QObject> hideWatch_;  // forgets answered_ once it hides
    std::vector<std::string> seen_;
    std::unique_ptr<QTimer> timer_;
};

// ---- what the operator sees ----
QString StateLineText(QMainWindow& window);
// The state line's text and background colours differ (it can be read).
bool StateLineReadable(QMainWindow& window);
// A label's text on the status bar (the target names of the position bar).
QString StatusField(QMainWindow& window, const char* name);
// The text of the visible label named `name` inside `root` ("" when none).
QString LabelText(QWidget* root, const char* name);
// The label's text, as the screen shows it, stands out from its ground: the
// pixel furthest from the picture's commonest colour differs from it by a
// contrast of at least 3 (text the operator reads at a glance).
bool TextReadableOnScreen(QWidget* root, const char* name);
// The label's whole text fits its room (on the lines it may wrap to).
bool TextFits(QWidget* root, const char* name);
// What the screen shows where the widget lies (a grab of the whole screen's
// picture there, whatever stands over the widget or never reached the
// screen), in RGB32.
QImage ScreenWhere(const QWidget* widget);
// How many pixels of two pictures differ clearly (every pixel when their
// sizes differ): what the screen shows against a widget's own drawing.
int PixelsUnlike(const QImage& a, const QImage& b);

}  // namespace tolvex::test
