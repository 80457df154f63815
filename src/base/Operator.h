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
    // The main window's steps (start-up, shut-down, the windows' own routines).
    PollTimer,              // the polling timer: "1" on, "0" off
    PollInterval,           // its interval (ms)
    WarningTimer,           // the warning timer: "500" armed, "0" off
    WindowMaximize,         // arms the one tick that maximizes the window
    MainClose,              // the window closes; the shut-down has run
    MainCaption,            // the window's caption
    MainSize,               // its size "w;h" after the minimum size changed it
    Menus,                  // the menus "magazine;refoffsets;corrections", each 0/1
    CorrectionMenu,         // the corrections menu: "1" enabled, "0" disabled
    SplashHide,             // the splash goes
    SplashLine,             // a start-up log line on the splash
    InitView,               // the job view is made and drawn once
    CloseView,              // the job view is closed
    ToolReleaseTimer,       // the tool release watch: "1" on, "0" off
    CycleStartDisabled,     // the cycle start button's disabled picture
    // The main window's panels, labels and views.
    MainPanel,              // a part of the settings panel is drawn again (its name)
    PanelMill,              // the running panel: "1" shown, "" hidden
    PanelSetVisible,        // the idle panel
    RunButtonsVisible,      // the step-mode buttons: "1" shown
    RunButtonsEnabled,      // "1" enabled
    StartStopCaption,       // the start/stop button's caption
    RunToIdle,              // the running panel's texts and bars go to the idle one
    Notes,                  // the job's notes
    ToolLabel,              // the tool label
    CycleCounter,           // the cycle counter
    MachineState,           // the state line's text
    MachineStateColours,    // its colours "<text>;<background>", "" the label's own
    InterruptBox,           // the interruption box: "1" shown, "" hidden
    InterruptText,          // and its cause
    InterruptWarn,          // its warning shape's colour ("red", "maroon")
    SpeedMode,              // the speed mode's shape ("lime", "red")
    MeasuredFeed,           // the measured feed
    MeasuredFeedColour,     // its colour ("green", "red")
    MeasuredFeedShown,      // "1" shown, "" hidden
    RunSpindleActual,       // the speed the spindle turns at now (0 when it stands)
    RunTime,                // the status bar's program times
    OneTool,                // the status bar's one-tool indicator
    OneToolColours,         // and its colours "text;back"
    MouseX,                 // the pointer's place on the 2D view
    MouseY,
    ViewAngleA,             // the 3D view's angles (in the pointer's fields)
    ViewAngleB,
    View2D,                 // the 2D view is drawn again
    GlView,                 // the 3D view redoes its viewport
    GcodeStrip,             // the program strip is drawn again
    RefPointView,           // the reference point's fields are drawn again
    ExtentsView,            // the extents: "1" the machine's, "0" the job's
    UsrPanel,               // the user button panel: "1" shown, "0" hidden
    UsrRunPanel,            // the running one
    YlpRefresh,             // the YLP screen is drawn again
    YlpInit,                // it takes its sizes and its reference button
    YlpGridKey,             // a key on its position grid (the key's code)
    YlpDirectory,           // its folder label
    YlpMeasure,             // its measuring label
    YlpJoin,                // its one-tool label
    PositionGridCell,       // "column;value" of the panel screen's position grid
    // Dialogs and windows.
    MessageBoxText,         // the open message box shows its text again
    MessageBoxWarning,      // its warning line
    MessageBoxClose,        // it closes as if its window was closed
    MessageWindow,          // the message window: its set-up, "" closes
    LoadProgress,           // its progress (per cent)
    LogViewerLines,         // the log viewer shows its ring again
    LogViewerHide,          // the log viewer closes
    PortSearchWindow,       // the port search's window: "1" opens, "" closes
    DetectPort,             // the port it tries
    DetectBaud,             // and the speed
    ComStatWindow,          // the link statistics window opens
    PollIntervalLabel,      // its label of the polling interval
    RefDialogRaise,         // the reference-point dialog comes to the front
    RefDialogJogKeys,       // its jog keys: "0" disabled
    MpgPanelVisible,        // the hand-wheel panel: "1" shown, "0" hidden
    MpgOutputButtons,       // its output buttons: "1" enabled, "0" disabled
    MpgStopKey,             // its stop key: "1" pressed, "0" released
    CoolantSwitchPicture,   // its output switches: picture and caption
    CoolantSwitchCaption,
    LaserSwitchPicture,
    LaserSwitchCaption,
    AirBlowSwitchPicture,
    AirBlowSwitchCaption,
    ServiceDialogRefresh,   // the positions dialog is drawn again
    ToolManagerGrid,        // the tool manager's grid is filled again
    ToolManagerControls,    // its controls: "1" enabled, "0" disabled
    ToolManagerStatus,      // its status line
    PlasmaGrid,             // the plasma dialog's grid is filled again
    PlasmaAxis,             // its height control's state
    ProbeGrid,              // the probe dialog's grid is filled again
    IndepZUpPicture,        // the configuration dialog's independent Z pictures: "1" shown
    IndepZDownPicture,
    IndepZOkPicture,
    ColSetToEdit,           // the style page takes the colour set to edit
    ViewFrameInterval,      // the job view's frame timer (ms)
    LubricationTimer,       // the lubrication's interval timer (ms, "0" off)
    LubricationEndTimer,    // and its duration's
    // Every form.
    StyleAllForms,          // every form takes the colour set
    StyleMessageBox,        // the message box alone takes it, quietly
    FormText,               // a text of the language file on a form's control
    ToolkitLanguage,        // Qt's own dialogs' language
    // The PLC's statistics: how many of each the loaded events hold.
    PlcEventsCount, PlcVarsCount, PlcCmdsCount, PlcMsgCount, PlcMovesCount, PlcCondsCount, PlcInputsCount,
    PlcAdrsCount, PlcCmdModesCount, PlcInsModesCount, PlcCasesCount, PlcOutsCount, PlcSleepCount,
    // One per axis, X, Y, Z, A in this order (ForAxis).
    HomeStateX, HomeStateY, HomeStateZ, HomeStateA,              // the main panel's homing state
    HomeDistanceX, HomeDistanceY, HomeDistanceZ, HomeDistanceA,  // and how far the homing moved
    MpgPositionX, MpgPositionY, MpgPositionZ, MpgPositionA,      // the hand-wheel panel's position
    RefLabelX, RefLabelY, RefLabelZ, RefLabelA,                  // the reference-point dialog's reference column
    MeasureLabelX, MeasureLabelY, MeasureLabelZ, MeasureLabelA,  // and its measuring column
    RefPictureX, RefPictureY, RefPictureZ, RefPictureA,          // the manual panels' reference buttons
    JogPositionX, JogPositionY, JogPositionZ, JogPositionA,      // the jog panel's position
    DrillPositionX, DrillPositionY, DrillPositionZ, DrillPositionA,  // the drilling panel's
    ProbePositionX, ProbePositionY, ProbePositionZ, ProbePositionA,  // the probe dialog's
    Ip1PositionX, Ip1PositionY, Ip1PositionZ, Ip1PositionA,      // the positions dialog's main unit
    MachinePositionX, MachinePositionY, MachinePositionZ, MachinePositionA,  // the status bar's machine
    WorkPositionX, WorkPositionY, WorkPositionZ, WorkPositionA,  // and work coordinates
};

// The display of axis 0 X .. 3 A of a display kept per axis, named by its X.
constexpr Display ForAxis(Display x, int axis) { return static_cast<Display>(static_cast<int>(x) + (axis & 3)); }

class Operator {
public:
    virtual ~Operator() = default;
    virtual Answer Ask(const Question& question) = 0;
    // Lets window handlers (timers, keys, repaints) run inside a wait.
    virtual void ProcessMessages() = 0;
    // A non-modal display: `what` names what is shown (the forms know which
    // control shows it), `text` is what it now shows.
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
