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
    PollInterval,  // the main window's polling timer's interval (ms)
    PollIntervalLabel,  // the link statistics window's label of it
    ViewFrameInterval,  // the job view's frame timer (ms)
    MachineState,  // the state line's text
    MachineStateColours,  // its colours "<text>;<background>", "" the style's
    LogViewerLines,  // the log viewer shows the given ring's lines again
    LogViewerHide,  // the log viewer closes
    InterruptWarn,  // the interruption warning's colour ("red", "maroon")
    YlpJoin,  // the YLP screen's joining label
    MainSize,  // the main window's size "w;h"
    OneTool,  // the status bar's one-tool indicator
    OneToolColours,  // and its colours "text;back"
    GcodeStrip,  // the program strip is drawn again
    YlpRefresh,  // the YLP screen is drawn again
    PlasmaGrid,  // the plasma dialog's grid is filled again
    PlasmaAxis,  // the plasma dialog's axis state
    UsrPanel,  // the user button panel: "1" shown, "0" hidden
    UsrRunPanel,  // the running one: "1" shown, "0" hidden
    WarningTimer,  // the warning timer: "500" armed, "0" off
    PollTimer,  // the polling timer: "1" on, "0" off
    MainClose,  // the main window closes; the shut-down has run
    MainCaption,  // the main window's caption
    SplashHide,  // the splash goes
    InitView,  // the job view is made and drawn once
    CloseView,  // the job view is closed
    Menus,  // the menus "magazine;refoffsets;corrections", each 0/1
    ColSetToEdit,  // the style page takes the colour set to edit
    CorrectionMenu,  // the corrections menu: "1" enabled, "0" disabled
    YlpDirectory,  // the YLP screen's folder label
    YlpMeasure,  // the YLP screen's measuring label
    YlpGridKey,  // a key on the YLP position grid (its code)
    YlpInit,  // the YLP panel takes its sizes and its reference button
    WindowMaximize,  // arms the one tick that maximizes the main window
    MouseX,  // the pointer's place on the 2D view
    MouseY,
    View2D,  // the 2D view is drawn again
    GlView,  // the 3D view is drawn again
    ViewAngleA,  // the 3D view's angles (the same fields as the pointer's)
    ViewAngleB,
    PanelMill,  // the running panel
    PanelSetVisible,  // the idle panel
    RunButtonsVisible,  // the run buttons: "1" shown
    RunButtonsEnabled,  // "1" enabled
    StartStopCaption,  // the start/stop button's caption
    RunToIdle,  // the running panel gives way to the idle one
    Notes,  // the job's notes
    ToolLabel,  // the tool label
    CycleCounter,  // the cycle counter
    MainPanel,  // a part of the main panel is drawn again (its name)
    SpeedMode,  // the speed mode's lamp ("lime", "red")
    RunTime,  // the running program's times
    LubricationTimer,  // the lubrication's interval timer (ms, "0" off)
    LubricationEndTimer,  // and its duration's (ms, "0" off)
    ToolReleaseTimer,  // the tool release watch: "1" on, "0" off
    MeasuredFeed,  // the measured feed
    MeasuredFeedColour,  // its colour ("green", "red")
    MeasuredFeedShown,  // "1" shown, "" hidden
    RefDialogRaise,  // the reference-point dialog comes to the front
    RefDialogJogKeys,  // its jog keys: "0" disabled
    ServiceDialogRefresh,  // the positions dialog is drawn again
    InterruptBox,  // the interruption box: "1" shown, "" hidden
    InterruptText,  // and its text
    MpgOutputButtons,  // the hand-wheel panel's output buttons: "1" enabled, "0" disabled
    MpgStopKey,  // its stop key: "1" pressed, "0" released
    PositionGridCell,  // on the panel screen: "column;value" of the position grid's row
    MpgPanelVisible,  // the hand-wheel panel: "1" shown, "0" hidden
    ToolManagerGrid,  // the tool manager's grid is filled again
    ToolManagerControls,  // its controls: "1" enabled, "0" disabled
    ToolManagerStatus,  // its status line
    MessageBoxWarning,  // the message box's warning line
    MessageBoxClose,  // the open message box closes
    RefPointView,  // the reference point's fields are drawn again
    ExtentsView,  // the job's extents: "1" the machine's, "0" the job's
    MessageWindow,  // the message window: its set-up, "" closes
    LoadProgress,  // its progress (per cent)
    SplashLine,  // a line on the splash
    CycleStartDisabled,  // the cycle start button's disabled picture
    StyleAllForms,  // every form takes the colour set
    FormText,  // a text of the language file on a form's control
    ToolkitLanguage,  // Qt's own dialogs' language
    DetectPort,  // the port search's port
    DetectBaud,  // and speed
    ProbeGrid,  // the probe dialog's grid is filled again
    PortSearchWindow,       // the port search's window: "1" opens, "" closes
    ComStatWindow,          // the link statistics window opens
    MessageBoxText,         // the open message box shows its text again
    IndepZUpPicture,        // the independent Z axis's pictures: "1" shown, "" hidden
    IndepZDownPicture,
    IndepZOkPicture,
    CoolantSwitchPicture,   // the hand-wheel panel's output switches: picture and caption
    CoolantSwitchCaption,
    LaserSwitchPicture,
    LaserSwitchCaption,
    AirBlowSwitchPicture,
    AirBlowSwitchCaption,
    // The PLC's statistics: how many of each it holds.
    PlcEventsCount, PlcVarsCount, PlcCmdsCount, PlcMsgCount, PlcMovesCount, PlcCondsCount, PlcInputsCount,
    PlcAdrsCount, PlcCmdModesCount, PlcInsModesCount, PlcCasesCount, PlcOutsCount, PlcSleepCount,
    // One per axis, X, Y, Z, A in this order (ForAxis).
    HomeStateX, HomeStateY, HomeStateZ, HomeStateA,              // the main panel's homing state
    HomeDistanceX, HomeDistanceY, HomeDistanceZ, HomeDistanceA,  // and how far the homing moved
    MpgPositionX, MpgPositionY, MpgPositionZ, MpgPositionA,      // the hand-wheel panel's position
    RefLabelX, RefLabelY, RefLabelZ, RefLabelA,                  // the reference-point dialog's reference column
    MeasureLabelX, MeasureLabelY, MeasureLabelZ, MeasureLabelA,  // and its measuring column
    RefPictureX, RefPictureY, RefPictureZ, RefPictureA,          // its reference buttons' pictures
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
// through this seam, installs itself here before main runs; without it the
// line is dropped.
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
