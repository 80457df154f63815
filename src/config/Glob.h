#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tolvex {

// The configuration record: every machine, unit, axis, input, output, spindle,
// sensor, probe, tool, magazine and panel setting, the SETUP values and some
// run-time state of the link. Read in place by every area; written by the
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

constexpr int ColourSetSize = 108;
constexpr int LayerCount = 68;        // layers 1..64 are the tools T1..T64
constexpr int ToolLayerCount = 64;
constexpr int InputLedCount = 32;

// The colours, bold flags, border widths and button-picture flag of a visual style.
using TColourSet = std::array<int32_t, ColourSetSize>;

// One drawing layer.
struct LayerRecord {
    std::string Name;     // at most 255 characters
    uint8_t Show = 0;     // visible
    int32_t Color = 0;    // red in the low byte, then green, then blue
    uint8_t Run = 0;      // machined; kept only in memory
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

// Per-layer tool of the CAM area (T1..T64); the CAM area adds its fields.
struct TRTool {
    std::string Name;    // short name shown in lists; "???" when unset
    std::string Note;
};

struct TGlob {
    // ---- 1. colour set of the visual style (from the style file, no keys)
    TColourSet ColourSet{};

    // ---- 2. YKC33 driver settings of X, Y, Z, A ([YKC33CFG])
    std::array<TYkc33Axis, 4> Ykc33{};

    // ---- 3. plasma presets (plasma preset file of the CAM area)
    // ---- 4. operator-screen data (run-time, main window)

    // ---- 5. tool types and names
    std::string GuiStyle;         // name of the visual style (SETUP)
    std::string JobFileName;      // the loaded job
    // Program folder with its trailing separator ("/"); every file of the
    // program is addressed relative to it.
    std::string ProgDir;

    // ---- 6. main-window run-time data
    // Set by the job readers from GLPointPathTreshold and GLNoPathTreshold:
    // the job's path is drawn as points only, or not built at all.
    uint8_t GLPathAsPoints = 0;
    uint8_t GLNoPath = 0;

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
    // The cycle-start, stop, cover, key, tool-release and homing buttons,
    // InAxARefNum and the 16 user PLC buttons ([CONTROLS]) go here.

    // ---- 9. layers, indexed 1..68 (entry 0 unused)
    std::array<LayerRecord, LayerCount + 1> Layer{};

    // ---- 10. per-layer tool records T1..T64 (entry 0 unused)
    std::array<TRTool, ToolLayerCount + 1> RTool{};

    // ---- 11. tools and general values
    int32_t AktTool = 0;
    int32_t LastTool = 0;
    int32_t RefTool = 0;
    // The job defaults of [GENERALPAR] go here.

    // ---- 12. interrupt return, reference points and work offsets
    uint8_t RefoffsetsUse = 0;    // 0 none, 1 G54..G59, 2 G54..G59.9
    // IntrAproachDist, IntrRetractToMcs, IntrRetractWcs, the reference
    // points and the work offsets ([INPUTS MAIN], [WORKOFFSETS]) go here.

    // ---- 13. tool-length sensors and probe ([TOOLSENSORS], [PROBE])
    // ---- 14. tool change ([TOOLCHANGE], [AUTOMATICS])

    // ---- 15. link switches and lock
    uint8_t CheckSum = 0;
    uint8_t IndexCom = 0;
    uint8_t PortDetect = 0;
    uint8_t YkcDetect = 0;
    // Report link failures to the operator; the start-up clears it while it
    // searches the ports.
    uint8_t ComErrReport = 0;
    // A failed exchange with the main interpolator goes to its error log and a
    // ">" answer is resent.
    uint8_t LogComErrors = 0;
    // The settings-lock password: a password hash, "DUSK" (the lock opens
    // without a password) or empty (no password opens it). See CfgPassword.h.
    std::string CfgHeslo;

    // ---- 16. machine switches, timing and identities
    // UseReferX..UseReferA3, UseJerk..UseJerk3, the skew coefficients
    // ([MECH.*], [REF.*]) and XYOnlyMachine, AssistGasMode ([AXISA]) go here.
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
    int32_t IntTimerBtn = 0;
    int32_t AioRdSleep = 0;
    uint8_t ComTestSet = 0;
    long double VelMaxChange = 0;
    // The [PRECISION] values go here.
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
    // The identity stored in the configuration (key UnitID) and the other two
    // interpolators' identities, with their versions.
    std::string UnitID = "00000000";
    std::string UnitVer;
    std::string Ip2Id;
    std::string Ip2Ver;
    std::string Ip3Id;
    std::string Ip3Ver;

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

    // Diagnostics: the communication log is also appended to "Test-<id>.log".
    uint8_t DebugMode = 0;

    // ---- 17. user panels when idle and while running ([TolvUsrPanel*])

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
