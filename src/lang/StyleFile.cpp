#include "lang/StyleFile.h"

#include <cerrno>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/StoredFile.h"
#include "base/TextHelpers.h"
#include "platform/FileOps.h"

namespace tolvex {
namespace {

constexpr const char* kHeader = "[Yarvil Tolvex ColorSet file]";
// The damaged line has no system error behind it; the log names it so.
constexpr const char* kDamagedLine = "damaged line";

std::string FormatValue(const TColourSet& set, CsField field) {
    if (KindOf(field) == CsKind::Flag) return CsFlag(set, field) ? "TRUE" : "FALSE";
    return std::to_string(CsValue(set, field));
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// An optional sign and decimal digits within the 32-bit range, or hex digits
// after "$", "X" or "0X" (already upper-cased) taken as the 32-bit pattern,
// as colours are often written ("$8000000F" is a system colour).
std::optional<int32_t> ParseStyleNumber(const std::string& value) {
    size_t i = 0;
    bool negative = false;
    if (i < value.size() && (value[i] == '+' || value[i] == '-')) negative = value[i++] == '-';
    int base = 10;
    if (value.compare(i, 1, "$") == 0 || value.compare(i, 1, "X") == 0) {
        base = 16;
        i += 1;
    } else if (value.compare(i, 2, "0X") == 0) {
        base = 16;
        i += 2;
    }
    if (i >= value.size()) return std::nullopt;
    uint64_t n = 0;
    const uint64_t limit = base == 16 ? 0xFFFFFFFFull : (negative ? 0x80000000ull : 0x7FFFFFFFull);
    for (; i < value.size(); ++i) {
        const int d = base == 16 ? HexDigit(value[i]) : (value[i] >= '0' && value[i] <= '9' ? value[i] - '0' : -1);
        if (d < 0) return std::nullopt;
        n = n * static_cast<uint64_t>(base) + static_cast<uint64_t>(d);
        if (n > limit) return std::nullopt;
    }
    const uint32_t bits = static_cast<uint32_t>(n);
    return static_cast<int32_t>(negative ? 0u - bits : bits);
}

// Returns the colour field the line gave a usable number, if it did;
// `unread` tells a number key whose value does not read.
std::optional<CsField> ApplyStyleLine(const std::string& key, const std::string& value, TColourSet& set,
                                      bool& unread) {
    const std::optional<int32_t> number = ParseStyleNumber(value);
    unread = false;
    for (const StyleKey& k : StyleKeys()) {
        if (UpperCaseStr(k.key) != key) continue;
        if (KindOf(k.field) == CsKind::Flag) {
            SetCsValue(set, k.field, value == "TRUE" ? 1 : 0);
        } else if (number) {
            SetCsValue(set, k.field, *number);
            if (KindOf(k.field) == CsKind::Colour) return k.field;
        } else {
            unread = true;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

const StyleKey* FindStyleKey(const std::string& key) {
    for (const StyleKey& k : StyleKeys())
        if (UpperCaseStr(k.key) == key) return &k;
    return nullptr;
}

// "StatbarCol" and "StatbarTextCol" stand twice in the key table, the second
// time as "StatBarCol" and "StatBarTextCol", which the reader takes for the
// same keys: the program wrote both lines, with one value, into every style
// file until it learnt to write each key once. Such a second line gives the
// value in force again and is no damage.
bool OlderWritersSecondLine(const std::string& key, const std::string& value, const TColourSet& set) {
    int listed = 0;
    for (const StyleKey& k : StyleKeys()) listed += UpperCaseStr(k.key) == key;
    const StyleKey* k = FindStyleKey(key);
    const std::optional<int32_t> number = ParseStyleNumber(value);
    return listed == 2 && number && *number == CsValue(set, k->field);
}

// The lines applied in turn; the number of the damaged line (from 1), else
// 0, and what is wrong with it: no key (which stops the reading), or the
// first number that does not read (the other lines still count; told as a
// colour missing, it would send the operator looking for a line that stands
// in the file). A key found again is refused and noted in `twice`, with its
// first line's value in force.
size_t ApplyStyleLines(const std::string& text, TColourSet& set, std::set<CsField>& coloured, std::string& why,
                       std::vector<TDamagedValue>* twice = nullptr) {
    std::vector<std::string> lines;
    SplitLines(text, lines);
    size_t damaged = 0;
    KeyFirstLines firstLines;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::string key, value;
        if (!ReadStyleLine(lines[i], key, value)) continue;
        if (key.empty()) {
            why.clear();
            return i + 1;
        }
        if (const StyleKey* k = FindStyleKey(key)) {
            if (const size_t first = firstLines.Seen(key, i + 1); first != 0) {
                if (twice && !OlderWritersSecondLine(key, value, set))
                    twice->push_back(
                        KeyWrittenTwice(i + 1, lines[i], k->key, FormatValue(set, k->field), first, lines[first - 1]));
                continue;
            }
        }
        bool unread = false;
        if (const auto field = ApplyStyleLine(key, value, set, unread)) coloured.insert(*field);
        if (unread && damaged == 0) {
            const std::string written = lines[i].substr(lines[i].find('=') + 1);
            why = ": " + QuotedShort(Trim(lines[i])) + " (" + NumberTextWhy(written, Msg(515)) + ")";
            damaged = i + 1;
        }
    }
    return damaged;
}

// The colour keys no line gave a value: a set read from zero would show
// them black.
std::string UnsetColours(const std::set<CsField>& coloured) {
    std::string names;
    int count = 0;
    for (const StyleKey& k : StyleKeys()) {
        if (KindOf(k.field) != CsKind::Colour || coloured.contains(k.field)) continue;
        if (++count <= 3) names += (names.empty() ? "" : ", ") + std::string(k.key);
    }
    if (count > 3) names += " (+" + std::to_string(count - 3) + ")";
    return count == 0 ? std::string() : Msg(526) + " " + names;
}

void LogReadFailure(const std::string& file, const std::string& error) {
    Log.AddSysLog("Err:ViewStyle load FAILED (" + file + ") ErCode:" + error, 5119);
}

}  // namespace

std::string StyleFileText(const TColourSet& set) {
    std::string text = std::string(kHeader) + "\r\n";
    // A field the table lists under a second key is written once, under its
    // first: the reader takes both keys for one.
    std::set<CsField> written;
    for (const StyleKey& k : StyleKeys())
        if (written.insert(k.field).second)
            text += std::string(" ") + k.key + "=" + FormatValue(set, k.field) + "\r\n";
    return text;
}

bool WriteStyleFile(const std::string& file, const TColourSet& set) {
    // A path built from a style name that is no plain file name is empty.
    const int error = file.empty() ? ENOENT : ReplaceFileContent(file, StyleFileText(set), false);
    if (error == 0) return true;
    Log.AddSysLog("Err:Visual style write FAILED (" + file + ") ErCode:" + SystemErrorText(error), 5142);
    return false;
}

bool ReadStyleLine(const std::string& line, std::string& key, std::string& value) {
    const size_t eq = line.find('=');
    if (eq == std::string::npos) return false;
    const size_t start = line.find_first_not_of(' ');
    key = UpperCaseStr(start < eq ? line.substr(start, eq - start) : std::string());
    const std::string rest = line.substr(eq + 1);
    value = UpperCaseStr(rest.substr(0, rest.find(' ')));
    return true;
}

bool ReadStyleText(const std::string& text, TColourSet& set) {
    std::set<CsField> coloured;
    std::string why;
    return ApplyStyleLines(text, set, coloured, why) == 0;
}

std::string ReadStyleFile(const std::string& file, TColourSet& set) {
    if (!FileExists(file)) return {};
    std::string text;
    const int error = ReadFileContent(file, text, kStoredFileMaxBytes);
    if (error != 0) {
        LogReadFailure(file, SystemErrorText(error));
        return SystemErrorMsg(error);
    }
    std::set<CsField> coloured;
    std::string why;
    std::vector<TDamagedValue> twice;
    if (const size_t line = ApplyStyleLines(text, set, coloured, why, &twice); line != 0) {
        LogReadFailure(file, kDamagedLine);
        return Msg(527) + " " + std::to_string(line) + why;
    }
    std::string unfit = UnsetColours(coloured);
    if (unfit.empty() && !twice.empty()) {
        // The style stands whole with each key's first value: it is taken,
        // and the file is told and kept as every stored file with a key
        // written twice (no save writes it unasked while it is so).
        LogDamagedValues(file, twice, 5119);
        ReportDamagedFile({.path = file,
                           .cause = DamagedValuesCause(twice),
                           .keep = KeepBy::Copy,
                           .goesOn = DamagedValuesGoOn(twice),
                           .logCode = 5119,
                           .head = Msg(325) + " " + file});
    }
    return unfit;
}

namespace {

// The shipped style file's key lines as they stand there.
constexpr const char* kShippedStyle = R"( BtnImg=TRUE
 FormCol=3551275
 PanelCol=4735034
 PanelHlCol=7103066
 PanelShCol=2499102
 PanelBordWidth=1
 GrBoxCol=4274740
 GrBoxTextCol=7522536
 GrBoxBordCol=7103066
 GrBoxBold=TRUE
 GrBoxBordWidth=1
 StatbarCol=2893603
 StatbarTextCol=14210256
 StatbarBorderIn=1
 StatbarBorderOut=1
 LabNormCol=14210256
 LabNormBold=FALSE
 LabDescCol=13815240
 LabDescBold=FALSE
 LabAxisCol=4699135
 LabAxisBold=TRUE
 LabNumCol=10157180
 LabNumBckCol=1578000
 LabNumBold=TRUE
 LabInfoWarnTextCol=2105376
 LabInfoWarnBckCol=5100287
 LabInfoWarnTextBold=TRUE
 LabInfoTextCol=15525600
 LabInfoTextBold=FALSE
 LabInfoBckCol=9067823
 LabOkTextCol=6084188
 LabOkTextBold=TRUE
 LabErrTextCol=6053119
 LabErrTextBold=TRUE
 HelpTextCol=14867928
 HelpTextBold=FALSE
 HelpBckCol=2959138
 StateIdleCol=6084188
 StateWaitCol=5100287
 StateRunCol=4553471
 PrgbarValCol=16753981
 PrgbarBackCol=2235930
 PrgbarBordCol=7103066
 StateIdleInv=FALSE
 StateWaitInv=TRUE
 StateRunInv=TRUE
 GcodesTextDoneCol=9471871
 GcodesTextDoneBold=FALSE
 GcodesTextNextCol=16777215
 GcodesTextNextBold=TRUE
 GcodesBckCol=2235930
 ValFrameBckCol=1578000
 ValFramePenCol=7103066
 VertMnuItemsCol=13815240
 VertMnuItemsBold=TRUE
 VertMnuInactiveCol=8156011
 VertMnuInactiveBold=FALSE
 VertMnuBckCol=3551275
 VertMnuSelCol=16777215
 VertMnuSelBold=FALSE
 VertMnuSelBckCol=9067823
 TabsActiveTextCol=16777215
 TabsActiveTextBold=TRUE
 TabsActiveBckCol=4735034
 TabsOtherTextCol=11577504
 TabsOtherTextBold=FALSE
 TabsOtherBckCol=3551275
 TextNormCol=14210256
 TextNormBold=FALSE
 TextNormBckCol=3551275
 TextNotSetCol=4562943
 TextNotSetBold=FALSE
 TextInactiveCol=8156011
 TextInactiveBold=FALSE
 BtnCol=4735034
 BtnTextCol=15790320
 BtnTextBold=TRUE
 JogBtnCol=9067823
 JogBtnTextCol=16777215
 JogBtnTextBold=TRUE
 OkBtnCol=3308846
 OkBtnTextCol=16777215
 OkBtnTextBold=TRUE
 CancBtnCol=3816099
 CancBtnTextCol=16777215
 CancBtnTextBold=TRUE
 BtnBevel=0
 AxisValText1LocCol=10157180
 AxisValText1GlobCol=16764006
 AxisValText1BckCol=1578000
 AxisValText1Bold=TRUE
 CounterTextCol=5100287
 CounterTextBold=TRUE
 CounterBckCol=1578000
 CounterFrameCol=7103066
 IntrWarnShBrushOnCol=3161087
 IntrWarnShBrushOffCol=4735034
 IntrWarnShPenCol=2499102
 IntrWarnLabTextCol=16777215
 IntrWarnLabBckCol=3816099
 TabFixCol=4735034
 TabEditCol=2959138
 TabTextCol=14867928
 TabHiTextCol=16777215
 TabHiBckCol=9067823
 TabTextBold=FALSE
 EditTextCol=15790320
 EditBckCol=2959138
 EditInputBckCol=1578000
 EditBold=FALSE
)";

}  // namespace

const TColourSet& ShippedColourSet() {
    static const TColourSet set = [] {
        TColourSet s{};
        ReadStyleText(kShippedStyle, s);
        return s;
    }();
    return set;
}

}  // namespace tolvex
