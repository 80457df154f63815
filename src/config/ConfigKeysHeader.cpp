// Keys of the note line, the header after MACHINE, the two panel sections,
// the input LEDs, the link and the two monitors.
#include <string>

#include "base/Operator.h"
#include "config/CfgPassword.h"
#include "config/ConfigKeys.h"
#include "config/Glob.h"
#include "config/SettingDisplays.h"
#include "config/UnitAddress.h"
#include "config/records/UsrPanelShape.h"
#include "config/ValueForms.h"

namespace tolvex {
namespace {

// Builds the opening part of the configuration table, from the note line to the position monitor.
// Each builder ties key names to fields, nearly all in Glob, and adds the rule that decides which
// values are accepted; AddHeaderSections then appends the sections in file order. Most rows need
// only their form and a default, tagged G or P for the initialiser that sets it. The [COM] section
// holds the exceptions: unit addresses share one helper, the password has its own reader, writer
// and damage check, and storing the port or the button timer triggers a follow-up action.
constexpr InitBy G = InitBy::GlobalCfg;
constexpr InitBy P = InitBy::Param;

// A rate outside the list is refused and the field keeps its value; 14400, for example, is not
// taken. The vectors are filled during static initialisation, so the table must not be built from
// a static initialiser of another source file, where they could still be empty.
const std::vector<int64_t> kLinkBauds = {9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600, 6000000};
// A monitor's own port cannot run at the USB converter's top rate.
const std::vector<int64_t> kMonitorBauds = {9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600};

// Accepts exactly COM1 to COM8: COM9 fails on the digit and COM10 on the length. The length is
// tested first, which makes reading w[3] valid. The comparison is case-sensitive and relies on
// Word rows handing over an upper-cased word.
bool IsComName(const std::string& w) { return w.size() == 4 && w.rfind("COM", 0) == 0 && w[3] >= '1' && w[3] <= '8'; }

// Makes the row of a one-character unit address: a digit 0 to 7, or the marker for a unit that is
// not used. With mainUnit the default is '0', otherwise the marker. The marker is fetched by a
// call inside the lambdas, when a value is checked or a default applied, so it is not frozen into
// the table when the table is built.
CfgKey Address(const char* key, char& field, bool mainUnit) {
    CfgKey k = Char(key, field).Accept([](char c) { return (c >= '0' && c <= '7') || c == NotUsedMarker(); });
    if (mainUnit) return k.Def("0", P);
    return k.DefFrom([] { return std::string(1, NotUsedMarker()); }, P);
}

// Cuts the value at its first blank but takes it from raw, because word is upper-cased and would
// spoil a hash. "ab12 x" gives "ab12"; without a blank, find returns npos and substr keeps the
// whole text.
std::string PasswordWord(const CfgLine& line) { return line.raw.substr(0, line.raw.find(' ')); }

// An empty key is a configuration saved without a password (older writers
// wrote the key all the same): no password, as without the key.
int PasswordDamage(const CfgLine& line) {
    const std::string word = PasswordWord(line);
    // Returns 0 for no damage, otherwise the number of the message that names the cause. The empty
    // word is settled before CfgPasswordDamage is asked, in the same order as in ReadCfgHeslo, so
    // the two agree on what counts as damaged.
    return word.empty() ? 0 : CfgPasswordDamage(word);
}

// The password arrives as a hash (kept as written: it holds lower case), as
// the sentinel, or in clear from an older file, which is hashed at once. A
// value the writer never writes leaves the lock without a password: a hash
// no password matches, or garbage hashed as if it were one, would shut it
// for good without a word.
ReadStatus ReadCfgHeslo(const CfgLine& line) {
    std::string raw = PasswordWord(line);
    // An empty value actively clears the stored password and counts as Taken, so it does not mark
    // the file as damaged.
    if (raw.empty()) {
        Glob.CfgHeslo.clear();
        return ReadStatus::Taken;
    }
    // Has to come before both stores below: returning here leaves Glob.CfgHeslo untouched, and
    // NotItsForm makes the file the damaged-file case, with the cause supplied by PasswordDamage.
    if (CfgPasswordDamage(raw) != 0) return ReadStatus::NotItsForm;
    if (IsCfgPasswordHash(raw)) {
        Glob.CfgHeslo = raw;
        return ReadStatus::Taken;
    }
    // Takes line.word, not raw, so a password in clear is converted from its upper-cased form and
    // its letter case in the file makes no difference.
    Glob.CfgHeslo = CfgPasswordForFile(line.word);
    return ReadStatus::Taken;
}

// Runs as the After action of the IntTimerBtn row. It reads the value back from Glob, so it has to
// be called after the store; a refused value does not trigger it.
void ShowIntTimerInterval() {
    const std::string ms = std::to_string(Glob.IntTimerBtn);
    Op().Show(Display::PollInterval, ms);
    Op().Show(Display::PollIntervalLabel, ms);
}

// With no title, no indent and no closing blank line, this section comes out as the bare CFGNOTE
// line directly above MACHINE.
CfgSection NoteLine() {
    CfgSection s{""};
    s.indent = "";
    s.blankAfter = false;
    s.keys.push_back(Text("CFGNOTE", Glob.CfgNote).Def("poznámka k nastavení", P));
    return s;
}

CfgSection Header() {
    CfgSection s{"MACHINE"};
    auto& k = s.keys;
    // The machine type is read by the start-up's own probe.
    k.push_back(Custom("TypStroje", nullptr, [] { return std::string("Yarvil"); }).NotRead());
    k.push_back(Bool("OnLoadOn", Glob.OnLoadOn));
    k.push_back(Bool("DirMeas", Glob.DirMeas));
    k.push_back(Bool("GcodeStep", Glob.GcodeStep));
    k.push_back(Bool("OnStartRefer", Glob.OnStartRefer));
    k.push_back(Bool("FeedUnitmmpm", Glob.FeedUnitmmpm).Def(0, G));
    k.push_back(Bool("TouchPanel", Glob.TouchPanel));
    // Both rows are written from Glob, but the reader of this table does not store them.
    k.push_back(Bool("MainOnTop", Glob.MainOnTop).NotRead());
    k.push_back(Bool("MainFullScreen", Glob.MainFullScreen).NotRead());
    k.push_back(Bool("YdfNoRapids", Glob.YdfNoRapids));
    k.push_back(Bool("YdfNoRefPoint", Glob.YdfNoRefPoint));
    k.push_back(Bool("YdfAskMillSet", Glob.YdfAskMillSet));
    // The field cannot be named like its key, since a C++ identifier may not begin with a digit.
    k.push_back(Int("2DFilesWorkZero", Glob.TwoDFilesWorkZero));
    k.push_back(Bool("CountFullCycles", Glob.CountFullCycles).Def(1, P));
    // The key's spelling differs from the field's in one letter's case. Lookup ignores case, but
    // the writer puts the key out exactly as spelled here.
    k.push_back(Bool("UseCfgman", Glob.UseCfgMan));
    k.push_back(Bool("ShowNotes", Glob.ShowNotes));
    k.push_back(Bool("JobListFullPath", Glob.JobListFullPath));
    k.push_back(Int("JobListCyclesCntDef", Glob.JobListCyclesCntDef).Def(1, P));
    k.push_back(Bool("JobListFirstTcDef", Glob.JobListFirstTcDef).Def(1, P));
    k.push_back(Bool("JobListByOneToolDef", Glob.JobListByOneToolDef));
    k.push_back(Bool("JobListShowNotesDef", Glob.JobListShowNotesDef));
    k.push_back(Int("MaxShowLogCount", Glob.MaxShowLogCount).Def(100, P));
    k.push_back(Int("MaxSysLogCount", Glob.MaxSysLogCount).Def(5000, P));
    k.push_back(Int("MaxPlcLogCount", Glob.MaxPlcLogCount).Def(5000, P));
    k.push_back(Int("MaxComLogCount", Glob.MaxComLogCount).Def(100000, P));
    k.push_back(Int("ImedPlcLogFlush", Glob.ImedPlcLogFlush).Def(3, P));
    k.push_back(Int("ImedSysLogFlush", Glob.ImedSysLogFlush).Def(3, P));
    k.push_back(Int("ImedPlcLogSave", Glob.ImedPlcLogSave).Def(3, P));
    k.push_back(Int("ImedSysLogSave", Glob.ImedSysLogSave).Def(3, P));
    k.push_back(Int("MaxCycleLogCount", Glob.MaxCycleLogCount).Def(10, P));
    k.push_back(Int("RefoffsetsUse", Glob.RefoffsetsUse));
    k.push_back(Int("GLVBlockSize", Glob.GLVBlockSize).Def(600000, P));
    k.push_back(Real("GLOSout", Glob.GLOSout).NonNegative().Def(0.01L, P));
    // The screen sizes are 64-bit fields and need Int64; Int has no overload for them. Their
    // defaults come from InitGlobalCfg, unlike those of the log rows above.
    k.push_back(Int64("MinScreenSizeX", Glob.MinScreenSizeX).Def(800, G));
    k.push_back(Int64("MinScreenSizeY", Glob.MinScreenSizeY).Def(600, G));
    return s;
}

CfgSection PanelMain() {
    CfgSection s{"[Panel Main CFG]"};
    auto& k = s.keys;
    k.push_back(Bool("MainPanelRefPt", Glob.MainPanelRefPt).Def(1, G));
    k.push_back(Bool("MainPanelMinMax", Glob.MainPanelMinMax).Def(1, G));
    k.push_back(Bool("MainPanelMachRefState", Glob.MainPanelMachRefState).Def(1, G));
    k.push_back(Bool("MainPanelFileOpen", Glob.MainPanelFileOpen).Def(1, G));
    k.push_back(Bool("MainPanelCycleCounter", Glob.MainPanelCycleCounter).Def(1, G));
    k.push_back(Bool("MainPanelCycleStart", Glob.MainPanelCycleStart).Def(1, G));
    k.push_back(Bool("MainPanelIntrLed", Glob.MainPanelIntrLed).Def(1, G));
    k.push_back(Bool("MainPanelInputLed", Glob.MainPanelInputLed).Def(0, G));
    k.push_back(Bool("MainPanelPlasmaSet", Glob.MainPanelPlasmaSet).Def(0, G));
    k.push_back(Bool("MainPanelOverFRO", Glob.MainPanelOverFRO).Def(0, G));
    k.push_back(Bool("MainPanelOverSRO", Glob.MainPanelOverSRO).Def(0, G));
    // The one row of this section whose field lies in UsrPanelShape instead of Glob, so code that
    // copies or resets Glob does not reach it.
    k.push_back(Bool("MainPanelTolvUsrPanel", UsrPanelShape.MainPanelTolvUsrPanel).Def(0, G));
    return s;
}

// Each flag here starts at 1 through InitGlobalCfg, so a key that is absent from the file leaves
// its flag on.
CfgSection PanelRefPt() {
    CfgSection s{"[Panel RefPt CFG]"};
    auto& k = s.keys;
    k.push_back(Bool("RefPtPanelCoords", Glob.RefPtPanelCoords).Def(1, G));
    k.push_back(Bool("RefPtPanelStepSelect", Glob.RefPtPanelStepSelect).Def(1, G));
    k.push_back(Bool("RefPtPanelJogKeys", Glob.RefPtPanelJogKeys).Def(1, G));
    k.push_back(Bool("RefPtPanelFeedSet", Glob.RefPtPanelFeedSet).Def(1, G));
    k.push_back(Bool("RefPtPanelToolChange", Glob.RefPtPanelToolChange).Def(1, G));
    k.push_back(Bool("RefPtPanelToPosMea", Glob.RefPtPanelToPosMea).Def(1, G));
    k.push_back(Bool("RefPtPanelMpgJog", Glob.RefPtPanelMpgJog).Def(1, G));
    k.push_back(Bool("RefPtPanelCoordDrill", Glob.RefPtPanelCoordDrill).Def(1, G));
    return s;
}

CfgSection InputLeds() {
    CfgSection s{"[Input Led CFG]"};
    auto& k = s.keys;
    k.push_back(Int("InputLedCfgCnt", Glob.InputLedCfgCnt).Def(0, G));
    k.push_back(Int("InputLedCfgHeight", Glob.InputLedCfgHeight).Def(20, G));
    k.push_back(Int("InputLedCfgWidth", Glob.InputLedCfgWidth).Def(100, G));
    // Keys and array are both counted from 1, so InLedCfg needs InputLedCount + 1 entries and
    // entry 0 has no key. InputLedCfgCnt does not limit these rows: they are written whatever the
    // count says, unlike the buttons of the user panels.
    for (int n = 1; n <= InputLedCount; ++n)
        k.push_back(Int("InLedCfg" + std::to_string(n), Glob.InLedCfg[n]).Def(0, G));
    return s;
}

CfgSection Link() {
    CfgSection s{"[COM]"};
    auto& k = s.keys;
    // ComTransport has no key of its own; it is derived from the port each time a port is stored,
    // so the two stay in step. A refused word such as COM9 changes neither of them.
    k.push_back(Word("ComPort", Glob.ComPort)
                    .AcceptWord([](const std::string& w) { return IsComName(w) || w == "USB" || w == "LAN"; })
                    .After([] { Glob.ComTransport = TransportOf(Glob.ComPort); })
                    .Def("COM1", P));
    k.push_back(Bool("PortDetect", Glob.PortDetect).Def(1, P));
    k.push_back(Bool("YkcDetect", Glob.YkcDetect).Def(1, P));
    // The only list with 6000000 in it; the monitors use the shorter one.
    k.push_back(Int("Baud", Glob.Baud).OneOf(kLinkBauds).Def(115200, P));
    k.push_back(Text("UsbDescriptor", Glob.UsbDescriptor));
    k.push_back(Text("LanNameIP", Glob.LanNameIP));
    k.push_back(Int("LanPort", Glob.LanPort));
    k.push_back(Bool("PackEn", Glob.PackEn));
    // There is no Def, so the field starts at 0, outside the range. The hold applies after every
    // line read, not only after this key, so a file without PackLen still ends up with a value in
    // 4..64.
    k.push_back(Int("PackLen", Glob.PackLen).HoldWithin(4, 64));
    // IpAdr and CntAdr are the two addresses that default to '0'; the others default to the
    // not-used marker.
    k.push_back(Address("IpAdr", Glob.IpAdr, true));
    k.push_back(Address("Ip2Adr", Glob.Ip2Adr, false));
    k.push_back(Address("Ip3Adr", Glob.Ip3Adr, false));
    k.push_back(Address("CntAdr", Glob.CntAdr, true));
    k.push_back(Address("FrekvAdr", Glob.FrekvAdr, false));
    k.push_back(Address("Frekv2Adr", Glob.Frekv2Adr, false));
    k.push_back(Address("Frekv3Adr", Glob.Frekv3Adr, false));
    k.push_back(Address("DIo1Adr", Glob.DIo1Adr, false));
    k.push_back(Address("DIo2Adr", Glob.DIo2Adr, false));
    k.push_back(Address("DIo3Adr", Glob.DIo3Adr, false));
    k.push_back(Address("AIo1Adr", Glob.AIo1Adr, false));
    k.push_back(Address("AIo2Adr", Glob.AIo2Adr, false));
    k.push_back(Address("AIo3Adr", Glob.AIo3Adr, false));
    k.push_back(Address("IndepZPosAdr", Glob.IndepZPosAdr, false));
    k.push_back(Address("IndepZHgtAdr", Glob.IndepZHgtAdr, false));
    // These two keys fill MinSpeedValue and MaxSpeedValue, so a search for fields named like the
    // keys finds nothing.
    k.push_back(Int("MinPulsu", Glob.MinSpeedValue).Def(10, P));
    k.push_back(Int("MaxPulsu", Glob.MaxSpeedValue).Def(500000, P));
    k.push_back(Bool("CheckSum", Glob.CheckSum));
    k.push_back(Bool("IndexCom", Glob.IndexCom));
    // A Custom row has no field, so ReadCfgHeslo stores straight into Glob. The line is left out
    // while no password is set, which reads back as no password. On writing, the value passes
    // through CfgPasswordForFile again, so that function has to cope with a value that is already
    // a hash.
    k.push_back(Custom("CfgHeslo", ReadCfgHeslo, [] { return CfgPasswordForFile(Glob.CfgHeslo); })
                    .DamagedBy(PasswordDamage)
                    .WrittenIf([] { return !Glob.CfgHeslo.empty(); }));
    k.push_back(Bool("ComTestSet", Glob.ComTestSet).Def(1, G));
    k.push_back(Int("TimeoutHalt", Glob.TimeoutHalt).Def(3000, G));
    k.push_back(Int("TimeoutExchange", Glob.TimeoutExchange).Def(500, G));
    k.push_back(Int("TimeoutPosition", Glob.TimeoutPosition).Def(300, G));
    k.push_back(Int("TimeoutCmd", Glob.TimeoutCmd).Def(300, G));
    k.push_back(Int("PositionInterval", Glob.PositionInterval).Def(30, G));
    k.push_back(Int("IndexComInterval", Glob.IndexComInterval).Def(100, G));
    k.push_back(Int("PositionSleep", Glob.PositionSleep).Def(5, G));
    k.push_back(Int("PacketSleep", Glob.PacketSleep).Def(0, G));
    k.push_back(Int("IoTimerCfg", Glob.IoTimerCfg).Def(75, G));
    k.push_back(Int("TimeoutDetect", Glob.TimeoutDetect).Def(10, G));
    k.push_back(Int("AIoTimer", Glob.AIoTimer).Def(50, G));
    // Retry loops count up to this: a huge or non-positive value would never end them.
    k.push_back(Int("ErrorMaxAtempts", Glob.ErrorMaxAtempts).HoldWithin(1, 20).Def(3, G));
    k.push_back(Int("ErrorSleep", Glob.ErrorSleep).Def(40, G));
    // RealWhole accepts a number with a fraction but stores only its leading digits: 5.9 becomes
    // 5. A negative number is refused.
    k.push_back(RealWhole("VelMaxChange", Glob.VelMaxChange).Def(5, G));
    k.push_back(Int("IntTimerDetect", Glob.IntTimerDetect).Def(100, G));
    // The After action refreshes the two displays as soon as a new interval is stored.
    k.push_back(Int("IntTimerBtn", Glob.IntTimerBtn).After(ShowIntTimerInterval).Def(50, G));
    k.push_back(Int("AioRdSleep", Glob.AioRdSleep).Def(1, G));
    // Read for files that still hold the key, but not written: the null writer is never needed
    // because of NotWritten, and the key is gone from the file after the next save.
    k.push_back(Custom(
                    "MaxLinkLoad",
                    [](const CfgLine& line) {
                        int32_t v = 0;
                        // Parses into a local first, so a bad word leaves Glob.MaxLinkLoad as it
                        // was. Refused is not among the damage statuses, so such a word is passed
                        // over without making the file count as damaged.
                        if (!ParseCfgInt(line.word, v)) return ReadStatus::Refused;
                        Glob.MaxLinkLoad = v;
                        return ReadStatus::Taken;
                    },
                    nullptr)
                    .NotWritten());
    return s;
}

CfgSection SpeedMonitor() {
    CfgSection s{"[VMON]"};
    auto& k = s.keys;
    k.push_back(Bool("UseVmon", Glob.Vmon.Use));
    // Takes a COM name or SW. USB and LAN, valid for the main link, are refused here.
    k.push_back(Word("VmonPort", Glob.Vmon.Port)
                    .AcceptWord([](const std::string& w) { return IsComName(w) || w == "SW"; })
                    .Def("COM2", P));
    k.push_back(Int("VmonBaud", Glob.Vmon.Baud).OneOf(kMonitorBauds).Def(115200, P));
    // As a Word row, the name is read back upper-cased and ends at its first blank.
    k.push_back(Word("VmonFileName", Glob.Vmon.FileName).Def("", P));
    k.push_back(Bool("VmonFileWrite", Glob.Vmon.FileWrite));
    return s;
}

CfgSection PositionMonitor() {
    CfgSection s{"[PMON]"};
    auto& k = s.keys;
    // Must be a reference: the rows keep pointers to these fields, and a local copy would leave
    // them dangling once the function returns.
    TRMonitor& m = Glob.Pmon;
    k.push_back(Bool("UsePmon", m.Use));
    k.push_back(Word("PmonHeslo", m.Heslo));
    k.push_back(Int("PmonScaleType", m.ScaleType));
    k.push_back(Int("PmonCorrectionType", m.CorrectionType));
    k.push_back(Real("PmonCorrectionStep", m.CorrectionStep).NonNegative().Def(0.01L, P));
    k.push_back(Real("PmonCorrectionVel", m.CorrectionVel).NonNegative().Def(1, P));
    k.push_back(Real("PmonMaxError", m.MaxError).NonNegative().Def(1, P));
    // Only COM1 to COM8 are accepted, without the SW choice of the speed monitor.
    k.push_back(Word("PmonPort", m.Port).AcceptWord(IsComName).Def("COM3", P));
    k.push_back(Int("PmonBaud", m.Baud).OneOf(kMonitorBauds).Def(19200, P));
    k.push_back(Word("PmonFileName", m.FileName).Def("", P));
    k.push_back(Bool("PmonFileWrite", m.FileWrite));
    const char* axes[] = {"X", "Y", "Z", "A"};
    // Index 3 is axis A, whose default tolerance is 0.1; X, Y and Z get 0.01. As with the drivers'
    // keys, rows run by quantity first, so the four tolerances precede the four PmonUse flags and
    // the four resolutions.
    for (int a = 0; a < 4; ++a)
        k.push_back(Real(std::string("PmonTol") + axes[a], m.Tol[a]).NonNegative().Def(a == 3 ? 0.1L : 0.01L, P));
    for (int a = 0; a < 4; ++a) k.push_back(Bool(std::string("PmonUse") + axes[a], m.UseAxis[a]));
    for (int a = 0; a < 4; ++a)
        k.push_back(Real(std::string("PmonResolution") + axes[a], m.Resolution[a]).NonNegative().Def(0.005L, P));
    return s;
}

}  // namespace

// The order of these calls is the order of the sections in the file. The note line has to stay
// first, because it carries no title and would otherwise land at the end of another section.
void AddHeaderSections(std::vector<CfgSection>& s) {
    s.push_back(NoteLine());
    s.push_back(Header());
    s.push_back(PanelMain());
    s.push_back(PanelRefPt());
    s.push_back(InputLeds());
    s.push_back(Link());
    s.push_back(SpeedMonitor());
    s.push_back(PositionMonitor());
}

}  // namespace tolvex
