/*
 * Writes and reads the SETUP block of the configuration from one table of rows, each tying a key
 * to a Glob field, a value form and usually a default. FormatSetupBlock walks the table in order
 * and then adds the layers. ReadGlobalCfg indexes the readable rows by upper-cased key, finds the
 * block and hands each value to TakeSetupValue or TakeLayer, which store straight into Glob. A key
 * the block lacks therefore keeps its earlier value, so the defaults have to be set before the
 * read. The number of values counted decides at the end whether the file is reported as damaged.
 */
#include "config/SetupBlock.h"

#include <cfloat>
#include <cmath>
#include <filesystem>
#include <vector>

#include "base/Log.h"
#include "base/StoredFile.h"
#include "base/MsgBoxSeam.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "config/ConfigFile.h"
#include "config/ConfigKeys.h"
#include "config/Glob.h"
#include "config/KeySplit.h"
#include "config/SettingDisplays.h"
#include "config/ValueForms.h"
#include "base/MsgTable.h"
#include "platform/FileNoCase.h"
#include "platform/FileOps.h"

namespace tolvex {
namespace {

// Marks the start-up step that owns a row's default: ApplyDefaults visits the whole table at each
// step and passes the current one along with every row.
constexpr InitBy G = InitBy::GlobalCfg;
constexpr InitBy P = InitBy::Param;
constexpr const char* kVersionText = "Tolvex v2.634";

// Runs as a row's after-store hook, so Glob already holds the rounded number that is shown.
void ShowFrameInterval() { Op().Show(Display::ViewFrameInterval, std::to_string(Glob.GLFrameInterval)); }

// The order of the rows is the order of the written lines. Rows hold pointers to the Glob fields,
// not copies, so a table built once still writes current values and stores into the live record.
std::vector<CfgKey> BuildSetupKeys() {
    std::vector<CfgKey> k;
    k.push_back(Text("GuiStyle", Glob.GuiStyle).Def("dezazaverazir", InitBy::Start));
    k.push_back(Int("BackColor", Glob.BackColor).Def(0x000000, G));
    k.push_back(Int("OutLimColor", Glob.OutLimColor).Def(0x4A4A37, G));
    k.push_back(Int("GLMcodesColor", Glob.GLMcodesColor).Def(0xFFFFFF, G));
    k.push_back(Int("GLTCPosColor", Glob.GLTCPosColor).Def(0xFFFFFF, G));
    k.push_back(Int("GLLimColor", Glob.GLLimColor).Def(0x808080, G));
    k.push_back(Int("GLPosColor", Glob.GLPosColor).Def(0xFFFF00, G));
    k.push_back(Int("GLMinMaxColor", Glob.GLMinMaxColor).Def(0x010000, G));
    k.push_back(Int("GLSymbColor", Glob.GLSymbColor).Def(0xFFFFFF, G));
    k.push_back(Int("GLPathDoneColor", Glob.GLPathDoneColor).Def(0xFFFFFF, G));
    k.push_back(Int("GridColor", Glob.GridColor).Def(0x0000FF, G));
    k.push_back(Real("GridDist", Glob.GridDist).Def(10, G));
    k.push_back(Real("ZoomInRatio", Glob.ZoomInRatio).Def(2, G));
    // The L suffix keeps the default at the precision of the long double field; a plain 0.1 would
    // be rounded to double first, which differs where long double is wider.
    k.push_back(Real("PanRatio", Glob.PanRatio).Def(0.1L, G));
    k.push_back(Real("WheelRatio", Glob.WheelRatio).Def(1.5L, G));
    k.push_back(Bool("CheckBoxWheel", Glob.CheckBoxWheel).Def(0, G));
    k.push_back(Bool("CheckBoxVypis", Glob.CheckBoxVypis).Def(0, G));
    k.push_back(Bool("AutoSaveCfgChange", Glob.AutoSaveCfgChange).Def(0, P));
    k.push_back(Bool("AutoSaveCfgProgEnd", Glob.AutoSaveCfgProgEnd).Def(0, P));
    k.push_back(Bool("AutoSaveYDF", Glob.AutoSaveYDF).Def(0, P));
    // Empty stands for the program folder (every user takes it so): a file
    // without these keys is written back naming no installation's path.
    k.push_back(Text("DataDir2D", Glob.DataDir2D).Def("", G));
    k.push_back(Text("DataDir3D", Glob.DataDir3D).Def("", G));
    k.push_back(Text("DataDirWork", Glob.DataDirWork));
    k.push_back(Bool("HDDMode", Glob.HDDMode).Def(0, P));
    k.push_back(Int("DefaultFileType2D", Glob.DefaultFileType2D).Def(0, G));
    k.push_back(Int("DefaultFileType3D", Glob.DefaultFileType3D).Def(0, G));
    k.push_back(Real("InputFiltr", Glob.InputFiltr).Def(0, G));
    // A number in memory but a name in the file. A number above 1 has no name of its own, so its
    // line is left out; written as "Tolvex" it would come back as 0.
    k.push_back(Custom(
                    "GUItype",
                    [](const CfgLine& line) {
                        // The value arrives upper-cased, so "ylp" in the file matches too. Other
                        // text gives 0 and still counts as taken, so this row never reports
                        // damage.
                        Glob.GUItype = line.raw == "YLP" ? 1 : 0;
                        return ReadStatus::Taken;
                    },
                    [] { return std::string(Glob.GUItype == 1 ? "YLP" : "Tolvex"); })
                    .WrittenIf([] { return Glob.GUItype <= 1; }));
    k.push_back(Bool("UseGL", Glob.UseGL).Def(0, G));
    k.push_back(Bool("GLDrawMCodes", Glob.GLDrawMCodes).Def(0, G));
    k.push_back(Bool("GLDrawTCPos", Glob.GLDrawTCPos).Def(0, G));
    k.push_back(Bool("GLDrawLim3d", Glob.GLDrawLim3d).Def(1, G));
    k.push_back(Bool("GLDrawMinMax", Glob.GLDrawMinMax).Def(1, G));
    k.push_back(Bool("GLDrawPathDone", Glob.GLDrawPathDone).Def(1, G));
    k.push_back(Bool("GLDrawBufferPos", Glob.GLDrawBufferPos).Def(0, G));
    k.push_back(Bool("GLDrawScalePos", Glob.GLDrawScalePos).Def(0, G));
    k.push_back(Real("GLPosPointSize", Glob.GLPosPointSize).Def(5, G));
    k.push_back(Int("GLPosType", Glob.GLPosType).Def(0, G));
    k.push_back(Real("GLWorkFeedWidth", Glob.GLWorkFeedWidth).Def(2, G));
    k.push_back(Real("GLRapidFeedWidth", Glob.GLRapidFeedWidth).Def(1, G));
    k.push_back(Real("GLPathDoneWidth", Glob.GLPathDoneWidth).Def(2, G));
    k.push_back(Real("GLMinMaxWidth", Glob.GLMinMaxWidth).Def(5, G));
    k.push_back(Real("GLLimWidth", Glob.GLLimWidth).Def(5, G));
    k.push_back(Real("GLAktToolWidth", Glob.GLAktToolWidth).Def(1, G));
    k.push_back(Real("GLMCodesAlpha", Glob.GLMCodesAlpha).Def(0, G));
    k.push_back(Real("GLTCPosAlpha", Glob.GLTCPosAlpha).Def(0, G));
    k.push_back(Real("GLWorkFeedAlpha", Glob.GLWorkFeedAlpha).Def(0.7L, G));
    k.push_back(Real("GLRapidFeedAlpha", Glob.GLRapidFeedAlpha).Def(8, G));
    k.push_back(Real("GLPathDoneAlpha", Glob.GLPathDoneAlpha).Def(50, G));
    k.push_back(Real("GLMinMaxAlpha", Glob.GLMinMaxAlpha).Def(3, G));
    k.push_back(Real("GLLimAlpha", Glob.GLLimAlpha).Def(9, G));
    k.push_back(Real("GLAktToolAlpha", Glob.GLAktToolAlpha).Def(1, G));
    k.push_back(RealRound("GLFrameInterval", Glob.GLFrameInterval).After(ShowFrameInterval).Def(100, G));
    k.push_back(RealWhole("GLPointPathTreshold", Glob.GLPointPathTreshold).Def(500000, G));
    k.push_back(RealWhole("GLNoPathTreshold", Glob.GLNoPathTreshold).Def(1000000, G));
    k.push_back(Bool("SaveControlNC", Glob.SaveControlNC).Def(1, G));
    k.push_back(Bool("CalcPathLength", Glob.CalcPathLength).Def(1, G));
    k.push_back(Bool("RequireRefMoveOk", Glob.RequireRefMoveOk).Def(0, G));
    k.push_back(Bool("RequirePlcOk", Glob.RequirePlcOk).Def(0, G));
    k.push_back(Bool("RequireSpindleCheck", Glob.RequireSpindleCheck).Def(0, G));
    k.push_back(Bool("RequireInputStabOk", Glob.RequireInputStabOk).Def(0, G));
    k.push_back(Bool("RequireMinMaxOk", Glob.RequireMinMaxOk).Def(1, G));
    k.push_back(Bool("OnStartInputTest", Glob.OnStartInputTest).Def(1, G));
    k.push_back(RealRound("InputTestCount", Glob.InputTestCount).Def(255, G));
    k.push_back(Bool("AutoDetectIdLock", Glob.AutoDetectIdLock).Def(0, G));
    k.push_back(Bool("CtrlMinWin", Glob.CtrlMinWin).Def(0, G));
    k.push_back(Bool("MinMaxVisible", Glob.MinMaxVisible).Def(0, G));
    k.push_back(Bool("ReadToolComment", Glob.ReadToolComment).Def(0, G));
    k.push_back(Bool("GC3Dprint", Glob.GC3Dprint).Def(0, G));
    k.push_back(Bool("DoNotSaveSens1Pos", Glob.DoNotSaveSens1Pos).Def(0, G));
    k.push_back(Bool("DoNotSaveRefPt", Glob.DoNotSaveRefPt).Def(0, G));
    // Written here, read by the machine reader only.
    k.push_back(Bool("UseRefBodSetSens", Glob.UseRefBodSetSens).Def(0, G).NotRead());
    k.push_back(Bool("UseRefBodSetProbe", Glob.UseRefBodSetProbe).Def(0, G).NotRead());
    k.push_back(Bool("UseRefBodSetJog", Glob.UseRefBodSetJog).Def(1, G).NotRead());
    k.push_back(Bool("UseRefBodSetMpg", Glob.UseRefBodSetMpg).Def(1, G).NotRead());
    k.push_back(Bool("UseRefBodSetDrill", Glob.UseRefBodSetDrill).Def(1, G).NotRead());
    return k;
}

// A real of the block: its rows read no negative number.
ReadStatus SetupReal(const std::string& value, long double& v) {
    // The number must also fit a double: where long double is wider, 1e400 can parse and is still
    // refused as NotFinite. The comparison is false for NaN as well.
    if (ParseNumber(value, v, 1, false) == 1) return std::fabs(v) <= DBL_MAX ? ReadStatus::Taken : ReadStatus::NotFinite;
    const ReadStatus r = NumberFault(value, false);
    // The parse has failed, yet NumberFault may find nothing wrong with the text. Passing its
    // Taken on would make the caller store a value that was never read, so that case becomes
    // OutOfRange.
    return r == ReadStatus::Taken ? ReadStatus::OutOfRange : r;
}

// One value of the block by its row's form; Taken when it counts.
ReadStatus TakeSetupValue(const CfgKey& k, const std::string& value) {
    long double v = 0;
    // Stays Refused for a form without a case below; nothing is then stored and the row's hook
    // does not run.
    ReadStatus r = ReadStatus::Refused;
    switch (k.form) {
        case Form::Text:
            *std::get<std::string*>(k.field) = CutShort(value);
            r = ReadStatus::Taken;
            break;
        case Form::Int: {
            int32_t i = 0;
            // The field is written only after a successful parse, so a bad number leaves the
            // previous value in place and NumberFault names the reason.
            if (ParseSetupInt(value, i))
                *std::get<int32_t*>(k.field) = i, r = ReadStatus::Taken;
            else
                r = NumberFault(Trim(value), true);
            break;
        }
        case Form::Bool:
            // ReadGlobalCfg upper-cases the line first, so "True" is accepted here, while "1" or
            // "YES" is not. The early return leaves the field alone and skips the hook.
            if (value != "TRUE" && value != "FALSE") return ReadStatus::NotBoolean;
            *std::get<uint8_t*>(k.field) = value == "TRUE" ? 1 : 0;
            r = ReadStatus::Taken;
            break;
        case Form::Real:
            r = SetupReal(value, v);
            if (r == ReadStatus::Taken) *std::get<long double*>(k.field) = v;
            break;
        case Form::RealRound:
            r = SetupReal(value, v);
            // In the default rounding mode halves go to the even neighbour: 2.5 becomes 2 and 3.5
            // becomes 4. StoreWholeNumber has the last word, and its status replaces the one from
            // the parse.
            if (r == ReadStatus::Taken) r = StoreWholeNumber(k, std::nearbyint(v));
            break;
        case Form::RealWhole:
            r = SetupReal(value, v);
            // Here v only proves that the text is an acceptable number; the stored value comes
            // from the digits of the text, not from rounding v.
            if (r == ReadStatus::Taken) r = StoreWholeNumber(k, static_cast<long double>(LeadingDigits(value)));
            break;
        case Form::Custom: {
            // Lets a custom row use the same reader signature as a machine configuration line. The
            // key stays empty, and raw is upper-cased here, unlike the raw that ReadCfgLine fills
            // in, so a reader must not depend on either.
            CfgLine line;
            line.raw = line.word = value;
            line.hasValue = true;
            r = k.read(line);
            break;
        }
        default:
            break;
    }
    // Comes after the store because a hook reads the new value from Glob; a refused value triggers
    // no display.
    if (r == ReadStatus::Taken && k.afterTaken) k.afterTaken();
    return r;
}

// A layer line; returns the values it gave.
int TakeLayer(const std::string& key, const std::string& value, bool packed) {
    // Keys are compared whole, so LAYER12 is not mistaken for LAYER1. A number outside
    // 1..LayerCount matches nothing and ends in the 0 at the bottom.
    for (int n = 1; n <= LayerCount; ++n) {
        const std::string stem = "LAYER" + std::to_string(n);
        LayerRecord& layer = Glob.Layer[n];
        if (packed) {
            if (key != stem) continue;
            // The name is never read back: a comma inside it shifts the fields.
            const size_t comma = value.find(',');
            if (comma == std::string::npos) return 0;
            // For "T3,1,65280" the rest is "1,65280": its first character is the show flag and the
            // colour starts at index 2, after the second comma.
            std::string rest = value.substr(comma + 1);
            layer.Show = !rest.empty() && rest[0] == '1';
            int32_t colour = 0;
            // The show flag is already stored at this point, so a missing or unreadable colour
            // still leaves one value given, and the old colour stays.
            if (!ParseSetupInt(rest.size() > 2 ? rest.substr(2) : std::string(), colour)) return 1;
            layer.Color = colour;
            // Two values, the same as the separate Show and Color lines give, so a block reaches
            // the same count in either layout.
            return 2;
        }
        if (key == stem + "SHOW") {
            // Looser than the Bool rows: text other than TRUE hides the layer and still counts as
            // a value.
            layer.Show = value == "TRUE" ? 1 : 0;
            return 1;
        }
        int32_t colour = 0;
        // An unreadable colour keeps the old one and adds nothing to the count. A Name line
        // matches neither test and also ends in 0.
        if (key == stem + "COLOR" && ParseSetupInt(value, colour)) {
            layer.Color = colour;
            return 1;
        }
    }
    return 0;
}

// The block keeps folders upper-cased; on a case-sensitive file system they
// are found again whatever their case. An empty drawing or program folder
// stays empty, and its users take the program folder for it: filled in
// here, the next save would write this installation's path into a file
// that names none (the shipped one).
void ResolveDataDirs() {
    for (std::string* dir : {&Glob.DataDir2D, &Glob.DataDir3D, &Glob.DataDirWork}) {
        if (dir->empty()) continue;
        std::string real = FindPathNoCase(*dir);
        // A folder that is not found stays as it was read.
        if (!real.empty()) *dir = real;
    }
}

// The file stays where the configuration names it, and the program goes on
// with what was read; nothing writes it, nor its backup, unless the
// operator chooses to (base/StoredFile.h).
void ReportDamaged(const std::string& fileName, bool hasBlock, int count) {
    Log.AddSysLog("Err:corrupted Cfg (global)=" + fileName, 5238);
    // A block that was found but came up short is described by its count against the full one;
    // with no SETUP line there is nothing to count, so another text is used.
    const std::string cause =
        hasBlock ? Msg(514) + " " + std::to_string(count) + "/" + std::to_string(SetupFullCount) : Msg(513);
    ReportDamagedFile({.path = fileName,
                       .backup = ConfigBackupName(fileName),
                       .cause = cause,
                       .keep = KeepBy::Copy,
                       .goesOn = Msg(436) + "\r\n" + Msg(129),
                       .logCode = 5238,
                       // "Soubor" ends without a blank, like every table text.
                       .head = Msg(11) + ": " + fileName + " " + Msg(153),
                       .kind = MkWarning});
}

// A layer's line names no row: its name and value are the first line's own.
TDamagedValue SetupKeyTwice(const std::vector<std::string>& lines, size_t at, size_t first, const CfgKey* k) {
    // The two positions differ in base: "at" is an index from 0, "first" a line number from 1,
    // hence at + 1 and first - 1 below.
    std::string name, used;
    SplitKeyValue(lines[first - 1], name, used);
    // A row gives its own spelling of the key and the value Glob holds now, which is the one in
    // effect even if the first line was itself refused.
    if (k) name = k->key, used = FormatKeyValue(*k);
    return KeyWrittenTwice(at + 1, lines[at], name, used, first, lines[first - 1]);
}

}  // namespace

const std::vector<CfgKey>& SetupKeys() {
    // Built on the first call and never changed afterwards, so pointers to its rows, such as those
    // in ReadGlobalCfg's index, stay valid.
    static const std::vector<CfgKey> keys = BuildSetupKeys();
    return keys;
}

std::string FormatSetupBlock(bool packed) {
    std::string out = "SETUP\r\n";
    // Has to precede the layer lines, because the reader changes to the packed layout only once it
    // has met this word.
    if (packed) out += "  PACKED\r\n";
    // No row carries this key, so the reader passes over the line and does not count it.
    out += std::string("  TolvexVer=") + kVersionText + "\r\n";
    for (const CfgKey& k : SetupKeys()) {
        if (k.present && !k.present()) continue;
        out += "  " + k.key + "=" + FormatKeyValue(k) + "\r\n";
    }
    for (int n = 1; n <= LayerCount; ++n) {
        const LayerRecord& layer = Glob.Layer[n];
        const std::string stem = "  Layer" + std::to_string(n);
        if (packed) {
            // Tool layer 3 with its start values becomes "Layer3=T3,1,65280", the colour being
            // 0x00FF00 in decimal.
            std::string line = CutShort(stem + "=" + layer.Name + ",");
            line = CutShort(line + (layer.Show ? "1" : "0") + "," + std::to_string(layer.Color));
            out += line + "\r\n";
        } else {
            out += CutShort(stem + "Name=" + layer.Name) + "\r\n";
            out += stem + "Show=" + (layer.Show ? "TRUE" : "FALSE") + "\r\n";
            out += stem + "Color=" + std::to_string(layer.Color) + "\r\n";
        }
    }
    out += "ENDSETUP\r\n";
    return out;
}

int ReadGlobalCfg(const std::string& fileName, const TCfgText& text, std::vector<TDamagedValue>* damaged) {
    // The check only chooses the log line. The lines were loaded by the caller, and text.error
    // alone decides whether reading goes on.
    if (FileExists(fileName)) {
        Log.AddSysLog("Sys:Load GlobalCfg=" + std::filesystem::path(fileName).filename().string(), 0);
    } else {
        Log.AddSysLog("Err:GlobalCFG file=" + fileName + " not found", 5014);
    }
    if (text.error) {
        Log.AddSysLog("Err:Read global cfg FAILED, ErCode:" + SystemErrorText(text.error), 5110);
        // Leaves Glob untouched and skips the damage report, since a file that could not be read
        // says nothing about its content.
        return 0;
    }
    const std::vector<std::string>& lines = text.lines;
    std::unordered_map<std::string, const CfgKey*> byKey;
    // Rows not read here stay out of the index, so their lines are neither stored, counted nor
    // checked for repetition.
    for (const CfgKey& k : SetupKeys())
        if (k.readHere) byKey[UpperCaseStr(k.key)] = &k;

    size_t i = 0;
    std::string key, value;
    for (; i < lines.size(); ++i) {
        SplitKeyValue(UpperCaseStr(lines[i]), key, value);
        if (key == "SETUP") break;
    }
    // Without a SETUP line i equals the size, the next loop never starts and the count stays 0.
    const bool hasBlock = i < lines.size();
    int count = 0;
    bool packed = false;
    KeyFirstLines seen;
    for (++i; i < lines.size(); ++i) {
        // A line without an operator names no value: it must not take the one before.
        value.clear();
        const bool hasValue = SplitKeyValue(UpperCaseStr(lines[i]), key, value);
        if (key == "ENDSETUP") break;
        // Tested before the check for a value, because PACKED stands alone on its line and would
        // be skipped by it.
        if (key == "PACKED") packed = true;
        if (!hasValue) continue;
        auto it = byKey.find(key);
        // A key shorter than five characters simply compares unequal. Each key starting with LAYER
        // is watched for repeats, even one that TakeLayer does not take.
        const bool known = it != byKey.end() || key.compare(0, 5, "LAYER") == 0;
        // Lines are numbered from 1, which leaves 0 free to mean that the key has not appeared
        // before.
        if (const size_t first = known ? seen.Seen(key, i + 1) : 0; first != 0) {
            // The value of its first line stays; the line counts as one of the block's.
            ++count;
            if (damaged) damaged->push_back(SetupKeyTwice(lines, i, first, it != byKey.end() ? it->second : nullptr));
            continue;
        }
        if (it != byKey.end()) {
            const ReadStatus r = TakeSetupValue(*it->second, value);
            // A damaged value is a line of the block all the same: the count
            // tells a block cut short, the value is told of its own.
            if (r == ReadStatus::Taken || IsValueDamage(r)) ++count;
            if (IsValueDamage(r) && damaged) damaged->push_back(DamagedKeyValue(*it->second, i + 1, lines[i], r));
        }
        // No row's key starts with LAYER, so a line is not counted both here and above.
        if (key.compare(0, 5, "LAYER") == 0) count += TakeLayer(key, value, packed);
    }
    ResolveDataDirs();
    // Values already stored stay in Glob even when the block is too short; the report does not
    // undo them.
    if (count < SetupMinCount) ReportDamaged(fileName, hasBlock, count);
    return count;
}

}  // namespace tolvex
