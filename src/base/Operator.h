#pragma once
#include <string>
#include <vector>

namespace tolvex {

// The one seam between the headless core and the operator. Everything the
// core shows or asks goes through here: the message box, entry dialogs, the
// retry and choice dialogs of machine operations, screen labels that long
// operations update, and "process pending messages" inside waits.
//
// The program installs the Qt implementation at start; tests install a
// scripted operator that answers from a list and records what was shown.

// A modal question. `dialog` names the form that asks (its class name, such as
// "TTolvMsgDialog" or "TSetDialog"); the other fields carry what that form
// needs. Forms read only the fields they know.
struct Question {
    std::string dialog;
    std::string text;
    int kind = 0;
    int buttons = 0;
    int subtype = 0;
    std::string value;               // initial value of an entry field
    std::vector<std::string> items;  // further texts (captions, choices, rows)
    // The answer when no form answers: the choice that changes nothing and
    // goes no further (End, No, Cancel). The dialog's typed wrapper sets it.
    int safeResult = 1;
};

// The operator's answer: the form's modal result (1 OK, 2 closed or cancel,
// 6 yes, 7 no, or the form's own codes) and, for entry forms, the text typed.
struct Answer {
    int result = 0;
    std::string text;
    std::vector<std::string> items;  // further choices read back (option lists)
};

// What the core shows on the screen, named for what it is; which control of
// which form shows it is the forms' business (the Qt operator maps each one).
enum class Display {
    RunFeed,                // the running panel's feed
    RunFeedPercent,         // and its override in per cent
    IdleFeed,               // the idle panel's feed
    IdleFeedPercent,
    RunSpindleSpeed,        // the running panel's spindle speed
    RunSpindlePercent,
    IdleSpindleSpeed,
    IdleSpindlePercent,
    RunFeedOverrideBar,     // the running panel's override bars (whole per cent)
    RunSpindleOverrideBar,
    IdleFeedOverrideBar,    // the idle panel's
    IdleSpindleOverrideBar,
    // An analog override's knob: "0" hides the override's buttons, "1" shows
    // its running bar; the bars' ranges are "lo..hi".
    FeedOverrideMinusShown,
    FeedOverridePlusShown,
    SpindleOverrideMinusShown,
    SpindleOverridePlusShown,
    RunFeedOverrideBarShown,
    RunSpindleOverrideBarShown,
    RunFeedOverrideRange,
    IdleFeedOverrideRange,
    RunSpindleOverrideRange,
    IdleSpindleOverrideRange,
    ProgramFeed,            // the programmed feed times the override
    ProgramFeedUnit,        // "(mm/min)" or "(mm/s)"
    ProgramFeedPercent,
    Position,               // the main unit's position, "x;y;z;a"
    PositionIp2,            // the second and third interpolators' (service dialog)
    PositionIp3,
    IndepZPosition,         // the independent Z axis's position (configuration dialog)
    YlpPanel,               // the YLP operator screen's run panel: "1" shown, "" hidden
    YlpPositionGrid,        // the YLP screen's position grid is drawn again
    TorchHeight,            // the plasma panel's torch height and its extremes
    TorchHeightMax,
    TorchHeightMin,
    TorchOn,                // the plasma torch's output: "1" on, "0" off
    PlasmaSpeed,            // the plasma panel's measured speed
    MpgAxis,                // the hand-wheel panel's axis switch
    MpgStep,                // its step switch
    MpgSpindleSpeed,        // its spindle speed dial
    SpindleSwitchPicture,   // the manual panels' spindle switch: its picture
    SpindleSwitchCaption,   // and its caption ("ON", "OFF")
    ProbeType,              // the probe dialog's status bar
    ProbeOrder,
    ProbeState,
    LogViewer,              // the log viewer opens on the given ring
    // One per axis, X, Y, Z, A in this order (ForAxis).
    HomeStateX, HomeStateY, HomeStateZ, HomeStateA,              // the main panel's homing state
    HomeDistanceX, HomeDistanceY, HomeDistanceZ, HomeDistanceA,  // and how far the homing moved
    MpgPositionX, MpgPositionY, MpgPositionZ, MpgPositionA,      // the hand-wheel panel's position
};

// The display of axis 0 X .. 3 A of a display kept per axis, named by its X.
constexpr Display ForAxis(Display x, int axis) { return static_cast<Display>(static_cast<int>(x) + (axis & 3)); }

class Operator {
public:
    virtual ~Operator() = default;
    virtual Answer Ask(const Question& question) = 0;
    // Lets window handlers (timers, keys, repaints) run inside a wait.
    virtual void ProcessMessages() = 0;
    // A non-modal display: `target` names the label or panel (its object name,
    // such as "LabRow0" or "StatusPosition"), `text` is what it now shows.
    virtual void Show(const std::string& target, const std::string& text) = 0;
    virtual void Show(Display what, const std::string& text) = 0;
};

// The installed operator. Without one, every question gets its safe answer
// and nothing is shown: the core then runs as a plain library.
Operator& Op();
void InstallOperator(Operator* op);

// Installs an operator for the lifetime of the scope, then puts back the one before.
class OperatorScope {
public:
    explicit OperatorScope(Operator& op);
    ~OperatorScope();
    OperatorScope(const OperatorScope&) = delete;
    OperatorScope& operator=(const OperatorScope&) = delete;

private:
    Operator* previous_;
};

// What an operator gives a question that no form answers: the question's
// safe answer. The first such question of each dialog is logged.
Answer UnansweredQuestion(const Question& question);
// Where that line goes. The log (base/Log.h), which shows its own lines
// through this seam, is installed here by the wiring (app/CoreLinks.h);
// without it the line is dropped.
using UnansweredLog = void (*)(const std::string& line);
void InstallUnansweredLog(UnansweredLog log);
// Forgets which dialogs were logged (a new run, a new test).
void ForgetUnansweredDialogs();

// Processes pending window messages through the seam.
void ProcessMessages();

// Waits the given milliseconds while pending messages are processed, so the
// window stays alive; at least one pass, so 0 lasts until the next millisecond.
void DelayWithMessages(int ms);

}  // namespace tolvex
