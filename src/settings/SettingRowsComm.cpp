// Rows of the pages "Komunikace", "Pravitka", "Autodetekce" and of the
// timing and log groups of "Ostatní".
#include <cmath>

#include "base/Log.h"
#include "base/Numbers.h"
#include "config/Glob.h"
#include "lang/ConfigPageTexts.h"
#include "settings/SettingPages.h"

namespace tolvex {
namespace {

// Builds one row per pair, in list order, and gives the whole list the same Shown. None of the
// rows gets Message(), so a row that needs it, or a different Shown, has to be built outside this
// helper, as TimingRows does for its one real number.
TSettingRows Silent(std::initializer_list<std::pair<const char*, const char*>> list, Shown shown) {
    TSettingRows rows;
    for (const auto& [control, key] : list) rows.push_back(Row(control, key, shown));
    return rows;
}

// Gives COM1 to COM8 in ascending order. FixedItems offers this list unchanged for the monitor's
// port and lengthens it for the main port.
std::vector<std::string> ComPorts() {
    std::vector<std::string> ports;
    for (int n = 1; n <= 8; ++n) ports.push_back("COM" + std::to_string(n));
    return ports;
}

// Base list for both baud boxes. FixedItems offers it as it stands for the monitor and appends one
// higher rate to a copy for the main link, so a rate added here appears in both boxes.
const std::vector<std::string> kMonitorBauds = {"9600", "19200", "38400", "57600", "115200", "230400", "460800", "921600"};

// The view's vertex blocks are shown in thousands; a whole number of
// thousands reads as such, any other keeps its decimals so that it goes back
// unchanged.
void FillVBlock(TControlValue& c) {
    // The remainder decides the form: 100000 shows as "100", while 1500 leaves 500 over and shows
    // as 1.5. The cast to long double comes before the division, because dividing the integers
    // would turn 1500 into 1.
    const int32_t v = Glob.GLVBlockSize;
    c.text = v % 1000 == 0 ? std::to_string(v / 1000) : FloatToTrimStr(static_cast<long double>(v) / 1000);
}

// Reverses FillVBlock: the entry is in thousands and the field holds the plain number, so "1.5" is
// stored as 1500. What is left below one after the multiplication is cut off, not rounded:
// "2.0009" gives 2000.9 and is stored as 2000.
Taken TakeVBlock(const TControlValue& c) {
    long double v = 0;
    const Taken t = ParseEntry(c.text, v, NotNegative, false);
    // Any result other than Stored goes straight back to the caller, before the configuration has
    // been touched.
    if (t != Taken::Stored) return t;
    const long double blocks = std::trunc(v * 1000);
    // The bound is the largest int32_t and is tested while the value is still a long double,
    // because converting a number out of range to an integer is undefined. An entry of 2147484
    // would mean 2147484000 and is refused, leaving the old size in force.
    if (blocks > 2147483647.0L) return Taken::Refused;
    Glob.GLVBlockSize = static_cast<int32_t>(blocks);
    return Taken::Stored;
}

}  // namespace

// Port and baud come first, followed by one row for each entry of AddressBoxes in the order of
// that table. A new address box therefore needs an entry there and no change here. The lambda runs
// at the first call only, and later calls return the same list.
const TSettingRows& LinkRows() {
    static const TSettingRows rows = [] {
        TSettingRows r = {Row("CBoxPort", "ComPort", Shown::S), Row("CBoxBaud", "Baud", Shown::S)};
        for (const TAddressBox& a : AddressBoxes()) {
            // The key is the box name without its first four characters: "CBoxIpAdr" gives "IpAdr"
            // and "CboxFrekv2Adr" gives "Frekv2Adr". A box whose name had a prefix of another
            // length would get a wrong key.
            TSettingRow row = Row(a.box, std::string(a.box).substr(4), Shown::S);
            // Only the first two boxes of the table, "CBoxIpAdr" and "CBoxCntAdr", are not
            // optional and so go without this rule.
            if (a.optional) row.NotUsedRule();
            r.push_back(row);
        }
        return r;
    }();
    return rows;
}

const TSettingRows& SpeedValueRows() {
    static const TSettingRows rows = {Row("EditMinPulsu", "MinPulsu", Shown::I).Message(),
                                      Row("EditMaxPulsu", "MaxPulsu", Shown::I).Message()};
    return rows;
}

// Sixteen whole-number rows come from Silent, which knows a single Shown for its list. The one
// real number, VelMaxChange, is therefore added to a second list, and it is that second list the
// function returns.
const TSettingRows& TimingRows() {
    static const TSettingRows rows = Silent({{"EditTimeLimitH", "TimeoutHalt"},
                                             {"EditTimeLimitX", "TimeoutExchange"},
                                             {"EditTimeLimitDetect", "TimeoutDetect"},
                                             {"EditTimeLimitP", "TimeoutPosition"},
                                             {"EditTimeLimitCmd", "TimeoutCmd"},
                                             {"EditErrAtempts", "ErrorMaxAtempts"},
                                             {"EditErrSleep", "ErrorSleep"},
                                             {"EditPosInterval", "PositionInterval"},
                                             {"EditIndexInterval", "IndexComInterval"},
                                             {"EditPosSleep", "PositionSleep"},
                                             {"EditPackSleep", "PacketSleep"},
                                             {"EditIoTimerCfg", "IoTimerCfg"},
                                             {"EditAIOtimer", "AIoTimer"},
                                             {"EditIntTimerBtn", "IntTimerBtn"},
                                             {"EditIntTimerDetect", "IntTimerDetect"},
                                             {"EditAioRdSleep", "AioRdSleep"}},
                                            Shown::I);
    static const TSettingRows withReal = [] {
        TSettingRows r = rows;
        // Position 13 puts the row between "EditAIOtimer" and "EditIntTimerBtn". The position is a
        // bare count, so adding or removing a row earlier in the list above moves this one
        // relative to its neighbours.
        r.insert(r.begin() + 13, Row("EditVelMaxChange", "VelMaxChange", Shown::F));
        return r;
    }();
    return withReal;
}

// The fixed rows come first, then the rows of the axes X, Y, Z and A, whose control names and keys
// are put together from a stem and the axis letter.
const TSettingRows& PmonRows() {
    static const TSettingRows rows = [] {
        TSettingRows r = {
            Row("CBoxPmonPort", "PmonPort", Shown::S),
            Row("CBoxPmonBaud", "PmonBaud", Shown::S),
            Row("ChBoxUsePmon", "UsePmon", Shown::B),
            Row("CboxCorrType", "PmonCorrectionType", Shown::X),
            Row("CBoxScaleType", "PmonScaleType", Shown::X),
            Row("EditPmonCorrStep", "PmonCorrectionStep", Shown::F),
            Row("EditPmonCorrVel", "PmonCorrectionVel", Shown::F),
        };
        // Each kind of setting has its own loop, so the rows are grouped by kind and not by axis:
        // four check boxes, four resolutions, four tolerances.
        for (const char* a : {"X", "Y", "Z", "A"}) r.push_back(Row(std::string("ChBoxPmonUse") + a, std::string("PmonUse") + a, Shown::B));
        for (const char* a : {"X", "Y", "Z", "A"})
            r.push_back(Row(std::string("EditPmonRozliseni") + a, std::string("PmonResolution") + a, Shown::F));
        // The digit 1 belongs to the control's name only: "EditPmonTol1X" is tied to the key
        // "PmonTolX".
        for (const char* a : {"X", "Y", "Z", "A"})
            r.push_back(Row(std::string("EditPmonTol1") + a, std::string("PmonTol") + a, Shown::F));
        return r;
    }();
    return rows;
}

const TSettingRows& PacketRows() {
    static const TSettingRows rows = {
        Row("ChBoxPortDetect", "PortDetect", Shown::B),
        Row("ChBoxYKCDetect", "YkcDetect", Shown::B),
        Row("ChBoxCheckSum", "CheckSum", Shown::B),
        Row("ChboxIndexCom", "IndexCom", Shown::B),
        Row("ChBoxPackEnable", "PackEn", Shown::B),
        Row("EditPackLen", "PackLen", Shown::I).Message(),
    };
    return rows;
}

// Three of the counts have an After step that passes the new size on to the log. The vertex block
// row replaces both directions of the usual conversion with FillVBlock and TakeVBlock, because its
// box shows thousands while the field holds the full number.
const TSettingRows& LogRows() {
    static const TSettingRows rows = {
        Row("EditPointPathTreshold", "GLPointPathTreshold", Shown::I).Message(),
        Row("EditNoPathTreshold", "GLNoPathTreshold", Shown::I).Message(),
        Row("EditMaxShowLogCount", "MaxShowLogCount", Shown::I).Message(),
        // A ring takes its new size at once.
        Row("EditMaxSysLogCount", "MaxSysLogCount", Shown::I).Message().After([] {
            // The size is read from the configuration and not from the control, so this step gives
            // the right size only once the row's entry has been stored. The same holds for the two
            // logs below.
            Log.SetSysLogSize(Glob.MaxSysLogCount);
        }),
        Row("EditMaxPlcLogCount", "MaxPlcLogCount", Shown::I).Message().After([] {
            Log.SetPlcLogSize(Glob.MaxPlcLogCount);
        }),
        Row("EditMaxComLogCount", "MaxComLogCount", Shown::I).Message().After([] {
            Log.SetComLogSize(Glob.MaxComLogCount);
        }),
        Row("EditGLvBlock", "GLVBlockSize", Shown::I).FillBy(FillVBlock).TakeBy(TakeVBlock).KeepUnchanged(),
        Row("EditGLOSout", "GLOSout", Shown::F),
        Row("EditCycleLogs", "MaxCycleLogCount", Shown::I).Message(),
    };
    return rows;
}

// The names are written out in pairs because a key can't always be derived from its control:
// "ChBoxDetectYKC34M180" belongs to "DetectYKC34M18" and "ChBoxDetectYKC34M300" to
// "DetectYKC34M30".
const TSettingRows& DetectRows() {
    static const TSettingRows rows = Silent({{"ChBoxDetectYKC21", "DetectYKC21"},
                                             {"ChBoxDetectYKC23", "DetectYKC23"},
                                             {"ChBoxDetectYKC24", "DetectYKC24"},
                                             {"ChBoxDetectYKC27", "DetectYKC27"},
                                             {"ChBoxDetectYKC31", "DetectYKC31"},
                                             {"ChBoxDetectYKC33", "DetectYKC33"},
                                             {"ChBoxDetectYKC34", "DetectYKC34"},
                                             {"ChBoxDetectYKC34M180", "DetectYKC34M18"},
                                             {"ChBoxDetectYKC34M300", "DetectYKC34M30"},
                                             {"ChBoxDetectYKC41", "DetectYKC41"},
                                             {"ChBoxDetectYKC43", "DetectYKC43"},
                                             {"ChBoxDetectYKC171", "DetectYKC171"},
                                             {"ChBoxDetectYKC181", "DetectYKC181"},
                                             {"ChBoxDetectYKC191", "DetectYKC191"},
                                             {"ChBoxDetectYSN2", "DetectYSN2"},
                                             {"ChBoxDetectYSN4", "DetectYSN4"},
                                             {"ChBoxDetectProbe", "DetectProbe"},
                                             {"ChBoxDetectStartStop", "DetectStartStop"}},
                                            Shown::B);
    return rows;
}

// LinkRows builds its address rows from this table, so the order here is the order of the rows
// there. The last value of an entry marks a box as optional, and each box name must keep its
// four-letter prefix, which LinkRows cuts off to get the key.
const std::vector<TAddressBox>& AddressBoxes() {
    static const std::vector<TAddressBox> boxes = {
        {"CBoxIpAdr", "ShStateIp", false},          {"CBoxCntAdr", "ShStatePosCnt", false},
        {"CBoxIp2Adr", "ShStateIp2", true},         {"CBoxIp3Adr", "ShStateIp3", true},
        {"CBoxFrekvAdr", "ShStateSpin1", true},     {"CboxFrekv2Adr", "ShStateSpin2", true},
        {"CboxFrekv3Adr", "ShStateSpin3", true},    {"CBoxIndepZPosAdr", "ShStateIndepZPos", true},
        {"CBoxIndepZHgtAdr", "ShStateIndepZHgt", true}, {"CBoxDIO1Adr", "ShStateDIO1", true},
        {"CBoxDIO2Adr", "ShStateDIO2", true},       {"CBoxDIO3Adr", "ShStateDIO3", true},
        {"CBoxAIO1Adr", "ShStateAIO1", true},       {"CBoxAIO2Adr", "ShStateAIO2", true},
        {"CBoxAIO3Adr", "ShSTateAIO3", true},
    };
    return boxes;
}

// Maps a control's name to the items its box offers. The result is a fresh map returned by value,
// unlike the row lists, which are built once and kept.
std::map<std::string, std::vector<std::string>> FixedItems() {
    // Made at each filling: the language file may have renamed some items.
    std::map<std::string, std::vector<std::string>> m;
    // The quoted names are the same in each language, while the StrCfg ones come from the page
    // texts and can change with the language file.
    m["CboxDef2DFiles"] = {StrCfgAll2DFiles, "Yarvil Data Format", StrCfgPLTFiles};
    m["CboxDef3DFiles"] = {StrCfgIsoGcodeFiles, StrCfgFC16GcodeFiles, StrCfgIselFiles};
    // The order carries meaning: the row of this box in View3DRows puts the stored GUI type
    // straight into the index, so 0 selects "Tolvex" and 1 selects "YLP".
    m["CBoxGuiType"] = {"Tolvex", "YLP"};
    std::vector<std::string> ports = ComPorts();
    // The monitor takes its copy before "USB" and "LAN" are appended below, so it offers the eight
    // COM ports and the main link offers ten choices. Moving this line down would give the monitor
    // the two extra entries.
    m["CBoxPmonPort"] = ports;
    ports.push_back("USB");
    ports.push_back("LAN");
    m["CBoxPort"] = ports;
    m["CBoxPmonBaud"] = kMonitorBauds;
    // A copy is needed because the shared list is constant and the monitor must not be offered the
    // rate added next. The main link ends up with nine rates, the monitor with eight.
    std::vector<std::string> bauds = kMonitorBauds;
    bauds.push_back("6000000");
    m["CBoxBaud"] = bauds;
    m["CboxCorrType"] = {StrPmonCorrType0, StrPmonCorrType1, StrPmonCorrType2};
    m["CBoxScaleType"] = {"Uživatelské", "Pearl v3", "PC-02-xx", "ESSA", "MERKAD"};
    return m;
}

}  // namespace tolvex
