#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/AxisTypes.h"
#include "lang/ColourSet.h"
#include "lang/StyleFile.h"
#include "config/ToolLayerRecord.h"
#include "config/records/PlasmaPreset.h"
#include "config/records/UsrPanelSize.h"

namespace tolvex {

// The configuration record: every machine, unit, axis, input, output, spindle,
// sensor, probe, tool, magazine and panel setting and the SETUP values. Read
// in place by every area; written by the
// configuration reader, the configuration dialog and the operations that
// store captured positions.
//
// The record is kept in numbered blocks. A block whose fields come with the
// keys of a later section holds a comment where they go; add them there,
// named as their keys, and add their keys to the key table (ConfigKeys.cpp).
// The link record, the unit addresses, the speed limits, the monitors and the
// job-list defaults are kept here too, so the link reads all its settings from
// one place. The link's fields start at their defaults, so that code running
// before the initialisers sees a sound link; every other field starts at zero.

constexpr int LayerCount = 68;        // layers 1..64 are the tools T1..T64
constexpr int InputLedCount = 32;
constexpr int UsrPlcButtonCount = 16;
constexpr int InputsPerUnit = 16;       // inputs 0..15 of an interpolator or a DIO unit
constexpr int MagazineSize = 64;        // magazine positions and manual tools 1..64
constexpr int ProbingSetCount = 4;      // probing parameter sets 1..4
constexpr int WorkOffsetCount = 60;     // G54, G54.1 .. G59.9

// Four values of X, Y, Z, A; the per-interpolator tables are indexed
// [interpolator 0..2][axis 0..3].
using Axis4 = std::array<long double, 4>;
using Flags4 = std::array<uint8_t, 4>;

// One drawing layer.
struct LayerRecord {
    std::string Name;     // at most 255 characters
    uint8_t Show = 0;     // visible
    int32_t Color = 0;    // red in the low byte, then green, then blue
    uint8_t Run = 0;      // machined; kept only in memory
    uint8_t Use = 0;      // the loaded program uses the layer; kept only in memory
};

// The driver settings of one axis of the YKC33 stepper drivers.
struct TYkc33Axis {
    uint8_t MicroStep = 0;
    uint8_t RunCurrent = 0;
    uint8_t StandCurrent = 0;
    uint8_t Byte4 = 0;    // no key covers it; sent with the others
    uint8_t Dir = 0;
};

// A monitor on a serial port of its own: the speed monitor uses the first
// five fields, the position monitor with external scales all of them.
// Axis arrays are X, Y, Z, A.
struct TRMonitor {
    uint8_t Use = 0;
    std::string Port;            // "COM1".."COM8"; the speed monitor also "SW"
    int32_t Baud = 0;
    std::string FileName;        // samples are saved here when the monitor stops
    uint8_t FileWrite = 0;
    std::string Heslo;           // kept and written back only
    int32_t ScaleType = 0;
    int32_t CorrectionType = 0;
    long double CorrectionStep = 0;
    long double CorrectionVel = 0;
    long double MaxError = 0;
    std::array<long double, 4> Tol{};
    std::array<uint8_t, 4> UseAxis{};
    std::array<long double, 4> Resolution{};
};

using InputNames16 = std::array<std::string, InputsPerUnit>;

// The spindle of one interpolator ([SPINDLE MAIN], [SPINDLE AUX1], [SPINDLE AUX2]).
struct TRVreteno {
    int32_t MinOtacky = 0;
    int32_t MaxOtacky = 0;
    uint8_t TwoRelaysSpindle = 0;
    uint8_t InvertRpmSignal = 0;
    uint8_t UseSpindleRamp = 0;
    int32_t SpindleStartDwell = 0;       // s
    uint8_t SpindleStartDwellAdapt = 0;
    uint8_t SpindleStartDwellType = 0;
    int32_t SpindleStopDwell = 0;        // s
    uint8_t SpindleStopDwellAdapt = 0;
    uint8_t SpindleStopDwellType = 0;
    uint8_t NCIgnoreSpinDwell = 0;
};

// The switch-on delay of a coolant, air-blow or laser output of one interpolator.
struct TROutputDelay {
    // s: whole seconds in the configuration file; a plasma row applied for a
    // cut holds the pierce time as the operator typed it (0.5 s).
    long double StartDwell = 0;
    uint8_t StartDwellType = 0;
    uint8_t IgnoreNCDwell = 0;
    uint8_t AutoStart = 0;
};

// The tool-change record ([TOOLCHANGE]); positions in machine coordinates.
// What a change keeps while it runs is ToolChangeRun (machine/ToolChangeRun.h),
// the job's tools JobTools (tools/JobTools.h), the magazine check's result
// MagStatusOk (base/runstate/MagazineState.h).
struct TRVymenaNastroje {
    uint8_t AutomatickaVymena = 0;
    uint8_t AllowManTools = 0;
    uint8_t ShowSpinState = 0;
    uint8_t MeaAfterTC = 0;
    uint8_t RetractToZero = 0;
    AxisPos4 Park;
    AxisFlags4 UsePark;
    AxisFlags4 UseTCPos;
    std::array<AxisPos4, MagazineSize + 1> PosTool{};     // 1..64
    std::array<int32_t, MagazineSize + 1> ToolsInMag{};   // tool of each magazine position, 1..64
    std::array<int32_t, MagazineSize + 1> ToolsMan{};     // manual tools, 1..64
    // Per tool 1..64, kept in the magazine's state files: the allowed and the
    // used service life, the warning threshold (per cent of the life), the
    // note and the feed and spindle overrides (per cent).
    std::array<long double, MagazineSize + 1> ToolsMaxLive{};
    std::array<long double, MagazineSize + 1> ToolsUsedLive{};
    std::array<int32_t, MagazineSize + 1> ToolsWarnLive{};
    std::array<std::string, MagazineSize + 1> ToolsNotes{};
    std::array<int32_t, MagazineSize + 1> ToolsFeedOvr = Filled(100);
    std::array<int32_t, MagazineSize + 1> ToolsSpinOvr = Filled(100);
    // Write index of the stored state, 1..254 once written.
    uint8_t WIndex = 0;

    static std::array<int32_t, MagazineSize + 1> Filled(int32_t value) {
        std::array<int32_t, MagazineSize + 1> a{};
        a.fill(value);
        return a;
    }
};

// A tool-length sensor ([TOOLSENSORS]): the movable one (keys PohybSens...)
// and the fixed one (PevnySens...). The fixed sensor's checks of repeated
// measurements are not used by the movable one.
struct TRSens {
    uint8_t Use = 0;
    long double Thick = 0;
    long double MeaLim = 0;
    AxisPos4 Start;
    AxisFlags4 UseAxis;
    long double Vsens = 0;
    uint8_t Tlac = 0;
    uint8_t Auto = 0;
    uint8_t Warn = 0;
    uint8_t InToolMag = 0;
    long double MaxErr = 0;
    uint8_t TryCnt = 0;
    uint8_t MeaCnt = 0;
    long double MaxSpread = 0;
    long double NextMeaHeight = 0;
    // What a plugged-in sensor reports of itself: its production date and
    // the measurements it counted.
    std::string SensProdDate = "__.__.____";
    int32_t SensMeaCount = 0;
};
constexpr int SensMovable = 0;
constexpr int SensFixed = 1;

// One probing parameter set (1 corner and edge cycles, 3 hole centre, 4 boss centre).
struct TRProbingSet {
    long double Dist = 0;
    long double Depth = 0;
    long double Dia = 0;
    long double Height = 0;
    uint8_t MeaX = 0;
    uint8_t MeaY = 0;
    uint8_t MeaZ = 0;
    uint8_t MeaA = 0;
    uint8_t Around = 0;
    uint8_t Origin = 0;
    uint8_t FirstAxis = 0;
    std::array<AxisPos4, 4> FirstPoint{};
    std::array<AxisPos4, 4> SecondPoint{};
};

// A stored work offset with its note.
struct TRWorkOffset {
    std::string Note;
    AxisPos4 Pos;
};

// A user button panel: up to 10 lines of up to 6 buttons.
struct TRUsrButton {
    std::string Capt;
    std::string Ico;
    int32_t Func = 0;
    std::string Value;
};
struct TRTolvUsrPanel {
    // Not constexpr on purpose: clang 14 crashes when it tries to evaluate a
    // namespace-scope panel (77 buttons of three texts) as a constant.
    TRTolvUsrPanel() {}
    int32_t Lines = 0;
    std::array<int32_t, UsrPanelLines + 1> BtnCount{};    // 1..10
    std::array<std::array<TRUsrButton, UsrPanelButtons + 1>, UsrPanelLines + 1> Btn{};   // [1..10][1..6]
};

struct TGlob {
    // Defined out of line: the record has hundreds of fields, and the
    // implicit members were compiled (and, in the sanitized build,
    // instrumented) again in every file that saves and restores it, a
    // megabyte of object code each.
    TGlob();
    TGlob(const TGlob&);
    TGlob(TGlob&&);
    TGlob& operator=(const TGlob&);
    TGlob& operator=(TGlob&&);
    ~TGlob();

    // ---- 1. colour set of the visual style (from the style file, no keys)
    TColourSet ColourSet = ShippedColourSet();

    // ---- 2. YKC33 driver settings of X, Y, Z, A ([YKC33CFG])
    std::array<TYkc33Axis, 4> Ykc33{};

    // ---- 3. plasma presets (plasma preset file of the CAM area)
    // ---- 4. operator-screen data (run-time, main window)

    // ---- 5. tool types and names
    std::string GuiStyle;         // name of the visual style (SETUP)
    // Program folder with its trailing separator ("/"); every file of the
    // program is addressed relative to it.
    std::string ProgDir;

    // ---- 7. SETUP values
    int32_t BackColor = 0;
    int32_t OutLimColor = 0;
    int32_t GLMcodesColor = 0;
    int32_t GLTCPosColor = 0;
    int32_t GLLimColor = 0;
    int32_t GLPosColor = 0;
    int32_t GLMinMaxColor = 0;
    int32_t GLSymbColor = 0;
    int32_t GLPathDoneColor = 0;
    int32_t GridColor = 0;
    long double GridDist = 0;
    long double ZoomInRatio = 0;
    long double PanRatio = 0;
    long double WheelRatio = 0;
    uint8_t CheckBoxWheel = 0;
    uint8_t CheckBoxVypis = 0;
    uint8_t AutoSaveCfgChange = 0;
    uint8_t AutoSaveCfgProgEnd = 0;
    uint8_t AutoSaveYDF = 0;
    uint8_t HDDMode = 0;
    int32_t DefaultFileType2D = 0;
    int32_t DefaultFileType3D = 0;
    // Input points closer than this (mm) to the previous point are merged when
    // drawings and programs are read.
    long double InputFiltr = 0;
    uint8_t GUItype = 0;          // 0 the standard main window, 1 the YLP panel screen
    uint8_t UseGL = 0;
    uint8_t GLDrawMCodes = 0;
    uint8_t GLDrawTCPos = 0;
    uint8_t GLDrawLim3d = 0;
    uint8_t GLDrawMinMax = 0;
    uint8_t GLDrawPathDone = 0;
    uint8_t GLDrawBufferPos = 0;
    uint8_t GLDrawScalePos = 0;
    long double GLPosPointSize = 0;
    int32_t GLPosType = 0;
    long double GLWorkFeedWidth = 0;
    long double GLRapidFeedWidth = 0;
    long double GLPathDoneWidth = 0;
    long double GLMinMaxWidth = 0;
    long double GLLimWidth = 0;
    long double GLAktToolWidth = 0;
    long double GLMCodesAlpha = 0;
    long double GLTCPosAlpha = 0;
    long double GLWorkFeedAlpha = 0;
    long double GLRapidFeedAlpha = 0;
    long double GLPathDoneAlpha = 0;
    long double GLMinMaxAlpha = 0;
    long double GLLimAlpha = 0;
    long double GLAktToolAlpha = 0;
    int32_t GLFrameInterval = 0;
    int32_t GLPointPathTreshold = 0;
    int32_t GLNoPathTreshold = 0;
    uint8_t SaveControlNC = 0;
    uint8_t CalcPathLength = 0;
    uint8_t MinMaxVisible = 0;
    uint8_t ReadToolComment = 0;
    uint8_t GC3Dprint = 0;
    uint8_t CtrlMinWin = 0;
    uint8_t DoNotSaveSens1Pos = 0;
    uint8_t DoNotSaveRefPt = 0;
    uint8_t UseRefBodSetSens = 0;
    uint8_t UseRefBodSetProbe = 0;
    uint8_t UseRefBodSetJog = 0;
    uint8_t UseRefBodSetMpg = 0;
    uint8_t UseRefBodSetDrill = 0;
    int32_t GLVBlockSize = 0;
    long double GLOSout = 0;

    // ---- 8. header switches and panel buttons
    uint8_t OnLoadOn = 0;
    uint8_t DirMeas = 0;
    uint8_t GcodeStep = 0;
    uint8_t OnStartRefer = 0;
    uint8_t FeedUnitmmpm = 0;
    uint8_t TouchPanel = 0;
    uint8_t MainOnTop = 0;
    uint8_t MainFullScreen = 0;
    uint8_t YdfNoRapids = 0;
    uint8_t YdfNoRefPoint = 0;
    uint8_t YdfAskMillSet = 0;
    uint8_t CountFullCycles = 0;
    // The hardware buttons of [CONTROLS]: wired or not, the input (0..15) and
    // the unit that carries it (0 Ip1, 1 Ip2, 2 Ip3, 3..5 DIO units 1..3, 6
    // the independent Z unit).
    uint8_t InputStart = 0;
    uint8_t InStartNum = 0;
    int32_t InStartAdr = 0;
    uint8_t InputStop = 0;
    uint8_t InStopNum = 0;
    int32_t InStopAdr = 0;
    uint8_t InputCover = 0;
    uint8_t InCoverNum = 0;
    int32_t InCoverAdr = 0;
    uint8_t InputKey = 0;
    uint8_t InKeyNum = 0;
    int32_t InKeyAdr = 0;
    uint8_t InputTClamp = 0;
    uint8_t InTClampNum = 0;
    int32_t InTClampAdr = 0;
    uint8_t InputRunRef = 0;
    uint8_t InRunRefNum = 0;
    int32_t InRunRefAdr = 0;
    int32_t InAxARefNum = 0;
    // The user PLC buttons 1..16 (entry 0 unused).
    std::array<uint8_t, UsrPlcButtonCount + 1> InputUsrPlc{};
    std::array<uint8_t, UsrPlcButtonCount + 1> InUsrPlcNum{};
    std::array<int32_t, UsrPlcButtonCount + 1> InUsrPlcAdr{};
    std::array<int32_t, UsrPlcButtonCount + 1> InUsrPlcEvent{};
    // Override steps in percent.
    long double ZmenaPosuvu = 0;
    long double ZmenaOtacek = 0;
    uint8_t OverResetF = 0;
    uint8_t OverResetS = 0;

    // ---- 9. layers, indexed 1..68 (entry 0 unused)
    std::array<LayerRecord, LayerCount + 1> Layer{};

    // ---- 10. per-layer tool records T1..T64 (entry 0 unused), changed in
    // place by the CAM area
    ToolLayerTable RTool;

    // ---- 11. tools and general values
    // Job defaults ([GENERALPAR]).
    long double DefaultRPM = 0;
    long double DefaultPosuv = 0;            // mm/s
    long double DefaultRychloposuv = 0;      // mm/s
    long double DefaultPrejezdNadMat = 0;
    long double DefaultPrejezdNadUpin = 0;
    long double DefaultProdlevaVretene = 0;  // s
    long double VzdalenostPriblizeni = 0;

    // ---- 12. interrupt return, reference points and work offsets
    uint8_t RefoffsetsUse = 0;    // 0 none, 1 G54..G59, 2 G54..G59.9
    uint8_t OnIntrUp = 0;
    long double IntrAproachDist = 0;
    long double IntrRetractWcs = 0;
    uint8_t IntrRetractToMcs = 0;
    AxisPos4 RefBodGlob;          // the reference point (work origin), machine coordinates
    AxisPos4 RefBodLoc;           // the local coordinates given to it
    // RefBodGlob as the configuration gave it, or as it stood when DoNotSaveRefPt
    // was switched on: what a configuration write keeps (config/RefPoints.h).
    // None taken, none is put back.
    std::optional<AxisPos4> RefBodGlobSaved;
    std::array<TRWorkOffset, WorkOffsetCount> RefBodG{};   // entry k: G(54 + k div 10).(k mod 10)

    // ---- 13. tool-length sensors and probe ([TOOLSENSORS], [PROBE])
    std::array<TRSens, 2> RSens{};   // SensMovable, SensFixed
    uint8_t ProbeUse = 0;            // 0 none, 1 manual and from file, 2 automatic
    uint8_t ProbeWireless = 0;
    uint8_t ProbeExact = 0;
    uint8_t ProbeProhibitSpindleStart = 0;
    long double ProbeOverTravelXY = 0;
    long double ProbeOverTravelZ = 0;
    long double ProbeVMaxXY = 0;
    long double ProbeVMaxZ = 0;
    long double ProbeVMea1 = 0;
    long double ProbeVMea2 = 0;
    long double ProbeVSearch = 0;
    long double ProbeBallDia = 0;
    long double ProbeSafeDist = 0;
    uint8_t ProbeIntrUsr = 0;
    uint8_t ProbeIntrNoTouch = 0;
    uint8_t ProbeIntrCollision = 0;
    std::array<TRProbingSet, ProbingSetCount + 1> Probing{};   // 1..4

    // ---- 14. tool change ([TOOLCHANGE], [AUTOMATICS])
    TRVymenaNastroje RVymenaNastroje;
    std::string AtcTnumAdr;       // EEPROM addresses, at most 4 characters
    std::string AtcWIndexAdr;
    uint8_t ReturnFromToolChange = 0;
    uint8_t RefBeforeToolChange = 0;
    uint8_t CorrectionUsage = 0;  // 0 static corrections, 1 measured on the fixed sensor
    uint8_t DynamicCorrectionCheck = 0;
    long double DynamicCheckSafeDistance = 0;
    long double MaxCorrErrNegative = 0;
    long double MaxCorrErrPozitive = 0;
    int32_t MaxToolPos = 0;
    uint8_t DynamicToolPos = 0;
    AxisPos4 WorkPoint;           // X, Y, Z
    AxisFlags4 WorkPointUse;      // X, Y, Z
    int32_t ReferenceToolNum = 0;
    uint8_t ReferenceToolIsProbe = 0;
    uint8_t AllowAtcRetry = 0;
    int32_t StatusRdWrDwell = 0;  // ms
    int32_t StatusRdTry = 0;
    int32_t StatusRdWrTry = 0;
    long double PresetWear = 0;

    // ---- 15. link switches and lock
    uint8_t CheckSum = 0;
    uint8_t IndexCom = 0;
    uint8_t PortDetect = 0;
    uint8_t YkcDetect = 0;
    // The settings-lock password: a password hash, "DUSK" (the lock opens
    // without a password) or empty (no password opens it). See CfgPassword.h.
    std::string CfgHeslo;

    // ---- 16. machine switches, timing and identities
    // Mechanics and homing of the three interpolators ([MECH.*], [REF.*]).
    std::array<Axis4, 3> Limit{};          // travel; Z of Ip1 counted downwards (<= 0)
    std::array<long double, 3> Akcelerace{};
    std::array<long double, 3> AkceleraceG0{};
    std::array<long double, 3> Jerk{};
    std::array<uint8_t, 3> UseJerk{};
    std::array<long double, 3> MezniUhel{};
    std::array<Axis4, 3> StartStop{};
    std::array<long double, 3> VmaxR1{};
    std::array<int32_t, 3> Delay{};
    std::array<long double, 3> ShortVector{};
    long double KompenzaceZkoseniXY = 0;   // mm per metre, Ip1 only
    long double KompenzaceZkoseniYX = 0;
    std::array<Flags4, 3> UseRefer{};
    std::array<Axis4, 3> Vref{};
    std::array<Axis4, 3> RefRetreat{};
    std::array<Axis4, 3> RefRetract{};
    std::array<Axis4, 3> RefOverTravel{};
    std::array<Flags4, 3> RefOrig{};       // A of Ip1 has no key and stays 1
    // Kinematics (steps per mm, per degree for A of Ip1; mm/s) and the values
    // derived from them after a file was read.
    Axis4 StepsPerMmIp1{};
    Axis4 StepsPerMmIp2{};
    Axis4 StepsPerMmIp3{};
    Axis4 AxisMaxSpeedIp1{};
    Axis4 AxisMaxSpeedIp2{};
    Axis4 AxisMaxSpeedIp3{};
    long double SpeedScaleIp1 = 0;   // smallest steps per mm of X, Y, Z
    long double SpeedScaleIp2 = 0;   // smallest of all four
    long double SpeedScaleIp3 = 0;
    long double MinFeedIp1 = 0;      // MinSpeedValue / SpeedScaleIp1, mm/s
    long double MinFeedIp2 = 0;
    long double MinFeedIp3 = 0;
    // The A axis ([AXISA]).
    // AxisAKind (config/AxisAType.h); the run reads AxisATypeInUse and keeps
    // whether A has a counter of its own in AxisARun (base/runstate/AxisARun.h).
    uint8_t AxisAType = 0;
    int32_t AxisAAcc = 0;
    long double ExtruderPullBackDist = 0;
    long double ExtruderPullBackVel = 0;
    long double ExtruderPullForwardVel = 0;
    long double ExtruderPullForwardDist = 0;
    long double MaxTangAngle = 0;
    uint8_t RefSlaveAfterMasterAxis = 0;
    uint8_t XYOnlyMachine = 0;
    uint8_t AssistGasMode = 0;
    std::string DataDir2D;
    std::string DataDir3D;
    std::string DataDirWork;
    uint8_t UseCfgMan = 0;
    uint8_t ShowNotes = 0;
    uint8_t TwoDFilesWorkZero = 0;   // key "2DFilesWorkZero": 0 ask, 1 keep 0,0, 2 bottom-left
    int32_t TimeoutHalt = 3000;
    int32_t TimeoutExchange = 500;
    int32_t TimeoutPosition = 300;
    int32_t TimeoutCmd = 300;
    int32_t TimeoutDetect = 0;
    int32_t PositionInterval = 0;
    int32_t IndexComInterval = 0;
    int32_t PositionSleep = 5;
    int32_t PacketSleep = 0;
    int32_t IoTimerCfg = 0;
    int32_t AIoTimer = 0;
    int32_t ErrorMaxAtempts = 3;     // held within 1..20 so that retry loops end
    int32_t ErrorSleep = 40;
    int32_t IntTimerDetect = 0;
    std::string VerAdr;           // EEPROM address of the program's version code in the main unit
    int32_t IntTimerBtn = 0;
    int32_t AioRdSleep = 0;
    uint8_t ComTestSet = 0;
    long double VelMaxChange = 0;
    long double OSin = 0;
    long double OSout = 0;
    uint8_t SpeedMode = 0;
    uint8_t PathMode = 0;
    long double MaxPathError = 0;
    long double MinPathSpeed = 0;
    uint8_t ChamferAll = 0;
    int32_t ChamferPass = 0;
    uint8_t RequireRefMoveOk = 0;
    uint8_t RequirePlcOk = 0;
    uint8_t RequireSpindleCheck = 0;
    uint8_t RequireInputStabOk = 0;
    uint8_t RequireMinMaxOk = 0;
    uint8_t OnStartInputTest = 0;
    int32_t InputTestCount = 0;
    uint8_t AutoDetectIdLock = 0;

    // Identification and version of the connected main unit; "00000000" and
    // empty while none answered. Ends the name of every per-controller file.
    std::string ControllerId = "00000000";
    std::string ControllerVer;
    // The identity stored in the configuration (key UnitID).
    std::string UnitID = "00000000";
    std::string UnitVer;

    // Log save and flush policies (0..3) and ring sizes.
    uint8_t ImedSysLogSave = 3;
    uint8_t ImedSysLogFlush = 3;
    uint8_t ImedPlcLogSave = 3;
    uint8_t ImedPlcLogFlush = 3;
    int32_t MaxSysLogCount = 5000;
    int32_t MaxPlcLogCount = 5000;
    int32_t MaxComLogCount = 100000;
    int32_t MaxShowLogCount = 0;
    int32_t MaxCycleLogCount = 0;

    // ---- 17. user panels when idle and while running ([TolvUsrPanel*])
    TRTolvUsrPanel UsrPanelIdle;
    TRTolvUsrPanel UsrPanelRun;

    // ---- 18. screen and main-panel layout
    int64_t MinScreenSizeX = 0;
    int64_t MinScreenSizeY = 0;
    uint8_t MainPanelRefPt = 0;
    uint8_t MainPanelMinMax = 0;
    uint8_t MainPanelMachRefState = 0;
    uint8_t MainPanelFileOpen = 0;
    uint8_t MainPanelCycleCounter = 0;
    uint8_t MainPanelCycleStart = 0;
    uint8_t MainPanelIntrLed = 0;
    uint8_t MainPanelInputLed = 0;
    uint8_t MainPanelPlasmaSet = 0;
    // The named plasma presets fill the slots from 0 without gaps.
    std::array<PlasmaPreset, PlasmaPresetCount> PlasmaPresets{};
    uint8_t MainPanelOverFRO = 0;
    uint8_t MainPanelOverSRO = 0;
    uint8_t RefPtPanelCoords = 0;
    uint8_t RefPtPanelStepSelect = 0;
    uint8_t RefPtPanelJogKeys = 0;
    uint8_t RefPtPanelFeedSet = 0;
    uint8_t RefPtPanelToolChange = 0;
    uint8_t RefPtPanelToPosMea = 0;
    uint8_t RefPtPanelMpgJog = 0;
    uint8_t RefPtPanelCoordDrill = 0;
    int32_t InputLedCfgCnt = 0;
    int32_t InputLedCfgHeight = 0;
    int32_t InputLedCfgWidth = 0;
    std::array<int32_t, InputLedCount + 1> InLedCfg{};   // 1..32

    // ---- records of other areas that the configuration file fills
    std::string CfgNote;          // first line of the file, at most 255 characters

    // The link. ComTransport follows ComPort: 1 serial, 2 USB, 3 TCP.
    std::string ComPort = "COM1";
    uint8_t ComTransport = 1;
    int32_t Baud = 115200;
    std::string UsbDescriptor;
    std::string LanNameIP;
    int32_t LanPort = 0;
    uint8_t PackEn = 0;
    uint8_t PackLen = 0;          // held within 4..64 once a file was read

    // Unit addresses: "0".."7", or the not-used marker (NotUsedMarker()).
    char IpAdr = '0';
    char CntAdr = '0';
    char Ip2Adr = 'N';
    char Ip3Adr = 'N';
    char FrekvAdr = 'N';
    char Frekv2Adr = 0;
    char Frekv3Adr = 0;
    char DIo1Adr = 'N';
    char DIo2Adr = 'N';
    char DIo3Adr = 'N';
    char AIo1Adr = 0;
    char AIo2Adr = 0;
    char AIo3Adr = 0;
    char IndepZPosAdr = 0;
    char IndepZHgtAdr = 0;

    // Speed limits of the interpolators (the main one's keys MinPulsu, MaxPulsu).
    int32_t MinSpeedValue = 0;
    int32_t MaxSpeedValue = 0;
    int32_t MinSpeedValueIp2 = 0;
    int32_t MaxSpeedValueIp2 = 0;
    int32_t MinSpeedValueIp3 = 0;
    int32_t MaxSpeedValueIp3 = 0;

    // The configured link-load figure of the communication statistics; the
    // start-up replaces it with 1200 after the file was read.
    long double MaxLinkLoad = 0;

    // Interrupt words and input names of Ip1, Ip2, Ip3 ([INPUTS MAIN],
    // [INPUTS AUX1], [INPUTS AUX2]); bit n belongs to input n. The names
    // hold at most 20 characters, upper-cased once read from a file.
    uint16_t IntrEnableMaskIp1 = 0;   // input n raises an interrupt
    uint16_t IntrEnableMaskIp2 = 0;
    uint16_t IntrEnableMaskIp3 = 0;
    uint16_t InputLevelMaskIp1 = 0;   // active level of input n
    uint16_t InputLevelMaskIp2 = 0;
    uint16_t InputLevelMaskIp3 = 0;
    uint16_t IntrCritMaskIp1 = 0;     // critical inputs
    uint16_t IntrCritMaskIp2 = 0;
    uint16_t IntrCritMaskIp3 = 0;
    uint16_t IntrTestMaskIp1 = 0;     // inputs watched by the start-up input checks
    uint16_t IntrTestMaskIp2 = 0;
    uint16_t IntrTestMaskIp3 = 0;
    InputNames16 InputNamesIp1{};
    InputNames16 InputNamesIp2{};
    InputNames16 InputNamesIp3{};

    // Hand wheel ([MPG]); also kept in the main unit's EEPROM.
    uint8_t UseMpg = 0;
    uint8_t MpgOffType = 0;
    int32_t MpgOffTime = 0;
    uint8_t MpgCtrlType = 0;
    long double MpgStepMul = 0;
    long double MpgAcc = 0;
    long double MpgVMax = 0;
    int32_t MpgTimeout = 0;
    int32_t MpgDefSpin = 0;

    // Spindles and the switch-on delays of the outputs of Ip1, Ip2, Ip3.
    std::array<TRVreteno, 3> RVreteno{};
    std::array<TROutputDelay, 3> Coolant{};
    std::array<TROutputDelay, 3> Airblow{};
    std::array<TROutputDelay, 3> Laser{};

    // The independent Z axis unit ([INDEPAXISZ]).
    uint8_t IndepZUse = 0;
    uint8_t IndepZPort = 0;       // own serial port; 0 over the main link
    long double IndepZAccTrans = 0;
    long double IndepZAccReg = 0;
    long double IndepZVMax = 0;
    long double IndepZVRef = 0;
    long double IndepZVCal = 0;
    long double IndepZRegStart = 0;
    long double IndepZRegMax = 0;
    long double IndepZVMult = 0;
    uint8_t IndepZUseMult = 0;
    long double IndepZLimit = 0;
    long double IndepZKrNaMm = 0;
    int32_t IndepZInPeriod = 0;
    uint8_t IndepZControl = 0;    // 0 the main Z stands in for the unit
    uint8_t IndepZMulCmd = 0;
    uint8_t IndepZOKWait = 0;
    uint8_t IndepZRefAxis = 0;
    uint8_t IndepZPark = 0;
    uint8_t IndepZCalAfterRef = 0;
    uint8_t IndepZInOkNum = 0;
    uint8_t IndepZInUpNum = 0;
    uint8_t IndepZInDnNum = 0;
    uint8_t IndepZInRefNum = 0;
    uint8_t IndepZInCalNum = 0;
    uint8_t IndepZInOkPol = 0;
    uint8_t IndepZInUpPol = 0;
    uint8_t IndepZInDnPol = 0;
    uint8_t IndepZInRefPol = 0;
    uint8_t IndepZInCalPol = 0;
    uint8_t IndepZInOkAdr = 0;
    uint8_t IndepZInCalAdr = 0;
    uint8_t IndepZSetAnalog = 0;
    int32_t IndepZAnalogValue = 0;
    uint8_t IndepZIntrLimUp = 0;
    uint8_t IndepZIntrLimDn = 0;
    uint8_t IndepZCalType = 0;
    // Whole millimetres in the configuration file; a plasma row applied for
    // a cut holds the pierce height as the operator typed it.
    long double IndepZCalRetract = 0;
    uint8_t IndepZUseRapidHeight = 0;
    long double IndepZRapidHeight = 0;
    long double IndepZCutHeightEmul = 0;
    int32_t IndepZStartPulse = 0;
    int32_t IndepZStartDelay = 0;
    // Rebuilt after reading from the up, down, OK and reference inputs.
    uint16_t IndepZIntrEnableMask = 0;
    uint16_t IndepZInputLevelMask = 0;

    TRMonitor Vmon;               // speed monitor
    TRMonitor Pmon;               // position monitor with external scales

    // Defaults of a new job of the job list.
    uint8_t JobListFullPath = 0;
    int32_t JobListCyclesCntDef = 0;
    uint8_t JobListFirstTcDef = 0;
    uint8_t JobListByOneToolDef = 0;
    uint8_t JobListShowNotesDef = 0;
};

extern TGlob Glob;

}  // namespace tolvex
