/*
 * Turns the running magazine state into the text of a state file, and reads such a file back into
 * an RToolMagStatus. Writing goes from Glob, SpindleTool and the correction tables through
 * ToolMagFileText to a file in CfgDir. Reading goes through ReadToolMagLines to a Reader, which
 * sets a `has` flag for each key whose data came in full and keeps the first fault for the
 * operator. ReadToolMagFiles accepts the three files only when they are valid and agree.
 * ApplyToolMagStatus then copies a record into the running state. Writer and Reader must keep the
 * same keys, separators and item counts.
 */
#include "tools/ToolMagFile.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <set>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/StartVars.h"
#include "base/StoredFile.h"
#include "base/TextHelpers.h"
#include "platform/FileOps.h"
#include "tools/ToolCorrections.h"

namespace tolvex {

const std::array<const char*, 3> ToolMagFileNames = {"ToolMag1.tmp", "ToolMag2.tmp", "ToolMag3.tmp"};
// Both markers are compared without regard to case; an empty one switches its removal off.
std::string ToolNoteProbeMarker = "[Sonda]";
std::string ToolNoteRefMarker = "[Ref.nást.]";

namespace {

constexpr const char* kCrLf = "\r\n";
// Counted in bytes of UTF-8, not in characters.
constexpr size_t kMaxNote = 255;

// Up to 15 significant digits, never in exponent form: a value such as
// 1e-05 would fall apart into several items when read back.
std::string NumberText(long double v) {
    char buf[80];
    std::snprintf(buf, sizeof buf, "%.15Lg", v);
    std::string s = buf;
    if (s.find_first_of("eE") == std::string::npos) return s;
    // For 2.5e-05 the exponent is -5, so 14 + 5 = 19 decimals are printed and
    // "0.0000250000000000000" is trimmed to "0.000025". From 1e15 upwards the decimals clamp to 0.
    const int exponent = static_cast<int>(std::floor(std::log10(std::fabs(v))));
    const int decimals = std::clamp(14 - exponent, 0, 60);
    std::snprintf(buf, sizeof buf, "%.*Lf", decimals, v);
    s = buf;
    // Zeros are cut only behind a decimal point; without this test "1000000000000000" would shrink
    // to "1".
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    return s;
}

// A note must stay one item of one line.
std::string NoteText(const std::string& note) {
    std::string s = note;
    // An '@' left in a note would split it in two and move every later note up by one tool. A
    // blank in its place keeps the note's length.
    for (char& c : s)
        if (c == '@' || c == '\r' || c == '\n') c = ' ';
    return s;
}

// Index 0 is not written, as tools count from 1. The separator also follows the last item: 64
// empty notes become 64 '@', which Notes reads back as 64 items, while 63 would give only 63.
template <typename T>
std::string List(const char* key, const std::array<T, MagazineSize + 1>& values, const char* sep,
                  const std::function<std::string(const T&)>& text) {
    std::string line = key;
    for (int t = 1; t <= MagazineSize; ++t) line += text(values[static_cast<size_t>(t)]) + sep;
    return line + kCrLf;
}

// The head line must be followed directly by its 64 lines in tool order, because ReadCorrections
// goes by position. The blank before "T" is taken off again by TrimLeft.
std::string Corrections(const char* kind, const TStaticCorrections& c) {
    std::string out = std::string("Correction=") + kind + kCrLf;
    for (int t = 1; t <= MagazineSize; ++t) {
        const TStaticCorrection& e = c[static_cast<size_t>(t)];
        out += " T" + std::to_string(t) + "=" + NumberText(e.Length) + ";" + NumberText(e.Second) + kCrLf;
    }
    return out;
}

// With `comma` set a comma belongs to the number, and the items need another separator such as
// '@'; without it a comma ends the item. Exponent letters are no number characters, so "1e-05"
// would be read as "1" and "-05".
bool IsNumberChar(char c, bool comma) { return (c >= '0' && c <= '9') || c == '-' || c == '.' || (comma && c == ','); }

bool WholeInteger(const std::string& text, int64_t& value) {
    size_t i = text.size() > 1 && text[0] == '-' ? 1 : 0;
    // Twelve digits at most, so std::stoll cannot overflow and throw. An empty text fails here and
    // a lone "-" fails in the digit loop; `value` is then left untouched.
    if (i >= text.size() || text.size() - i > 12) return false;
    for (size_t k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9') return false;
    value = std::stoll(text);
    return true;
}

// Cuts a UTF-8 text to at most `n` bytes without splitting a character.
std::string CutUtf8(const std::string& s, size_t n) {
    if (s.size() <= n) return s;
    // s[end] is the first byte left out. If it continues a character, the cut moves back to that
    // character's first byte: with a two-byte character at 254 and 255 and n = 255, 254 bytes are
    // kept.
    size_t end = n;
    while (end > 0 && (static_cast<unsigned char>(s[end]) & 0xC0) == 0x80) --end;
    return s.substr(0, end);
}

std::string RemoveMarker(const std::string& note, const std::string& marker) {
    if (marker.empty()) return note;
    const std::string um = UpperCaseStr(marker);
    std::string upper = UpperCaseStr(note);
    const size_t first = upper.find(um);
    // A note that begins with the marker is returned whole, even if the marker occurs again later;
    // only text added behind something is taken out.
    if (first == std::string::npos || first == 0) return note;
    std::string out = note;
    // Both strings are shortened in step, so a position found in the upper-cased copy still fits
    // the note. The search goes on at `at`, where the rest of the text has moved to.
    for (size_t at = upper.find(um); at != std::string::npos; at = upper.find(um, at)) {
        out.erase(at, marker.size());
        upper.erase(at, um.size());
    }
    return out;
}

// Parses one file into the caller's record. An object serves one Read: the record is cleared at
// its start, but keyLines_, twice_ and damaged_ are not.
class Reader {
public:
    Reader(const std::string& name, int maxToolPos, RToolMagStatus& r) : name_(name), maxToolPos_(maxToolPos), r_(r) {}

    bool Read(const std::vector<std::string>& lines) {
        InitToolMagStatus(r_);
        for (size_t i = 0; i < lines.size(); ++i) {
            lineNo_ = static_cast<int>(i) + 1;
            const std::string& line = lines[i];
            const size_t eq = line.find('=');
            // Without '=' the whole line becomes the key and the value is empty. Keys that are not
            // known are passed over without a report.
            const std::string key = UpperCaseStr(TrimLeft(line.substr(0, eq)));
            const std::string raw = eq == std::string::npos ? std::string() : line.substr(eq + 1);
            std::string upper = UpperCaseStr(raw);
            // Only `upper` ends at the first blank. Notes need `raw`, since blanks and letter case
            // are part of their text.
            if (const size_t blank = upper.find(' '); blank != std::string::npos) upper.resize(blank);
            const bool block = key == "CORRECTION" && (upper == "STATIC" || upper == "DYNAMIC");
            // Asked for every line, since this call also records where a key was first seen. The
            // kind is added to a block's key so that the static and the dynamic block do not count
            // as one key twice.
            if (WrittenTwice(block ? key + "=" + upper : key, lines)) {
                // A second block's lines are passed over, its values not taken.
                if (block) {
                    // The copy brings back the values as well as the `has` flags, so a complete
                    // second block cannot stand in for a damaged first one. The block still has to
                    // be read to learn how many lines to skip.
                    const RToolMagStatus kept = r_;
                    i += ReadCorrections(lines, i + 1, upper == "STATIC");
                    r_ = kept;
                }
                continue;
            }
            if (block) {
                // With the head at index 20 and 64 lines consumed, i becomes 84 and the loop goes
                // on at 85.
                i += ReadCorrections(lines, i + 1, upper == "STATIC");
                continue;
            }
            Line(key, raw, upper);
        }
        const bool complete = Complete();
        // A key written twice or an unreadable SpindleUnknown fails the file even when every `has`
        // flag is set.
        return complete && !twice_ && !damaged_;
    }

private:
    void Line(const std::string& key, const std::string& raw, const std::string& upper) {
        using K = RToolMagStatus;
        // The only list whose needed length follows the configured magazine, as the writer puts
        // out just that many places. With 0 places an empty list is enough, but the key must still
        // be there.
        if (key == "TOOLSUSED") IntList(upper, r_.ToolsUsed, K::KToolsUsed, "corrupted (Tools in mag)", maxToolPos_, false);
        if (key == "TOOLSMAN") IntList(upper, r_.ToolsMan, K::KToolsMan, "corrupted (Tools in man)", 64, false);
        if (key == "TOOLSNOTES") Notes(raw);
        if (key == "TOOLSMAXLIVE") FloatList(raw, r_.MaxLive, K::KMaxLive, "corupted (Tools max.live)");
        if (key == "TOOLSUSEDLIVE") FloatList(raw, r_.UsedLive, K::KUsedLive, "corupted (Tools used live)");
        if (key == "TOOLSWARNLIVE") IntList(raw, r_.WarnLive, K::KWarnLive, "corupted (Tools warning live)", 64, true);
        if (key == "TOOLSFEEDOVR") IntList(raw, r_.FeedOvr, K::KFeedOvr, "corupted (Tools Feed override)", 64, true);
        if (key == "TOOLSSPINOVR") IntList(raw, r_.SpinOvr, K::KSpinOvr, "corupted (Tools Spindle override)", 64, true);
        if (key == "AKTTOOL") Whole(raw, upper, K::KAktTool, [this](int64_t v) { r_.AktTool = static_cast<int32_t>(v); });
        if (key == "LASTTOOL") Whole(raw, upper, K::KLastTool, [this](int64_t v) { r_.LastTool = static_cast<int32_t>(v); });
        if (key == "REFTOOL") Whole(raw, upper, K::KRefTool, [this](int64_t v) { r_.RefTool = static_cast<int32_t>(v); });
        if (key == "WINDEX") Whole(raw, upper, K::KWIndex, [this](int64_t v) { r_.WIndex = static_cast<uint8_t>(v & 0xFF); });
        if (key == "SPINDLEUNKNOWN") SpindleUnknown(raw, upper);
    }

    // Only ever written as 1. A value that does not read keeps the lock: a
    // spindle taken as known on a damaged line could name a tool it lacks.
    void SpindleUnknown(const std::string& raw, const std::string& word) {
        int64_t v = 0;
        if (!WholeInteger(word, v)) {
            const std::string shown = QuotedShort(TrimRight(raw));
            Bad("'" + shown + "' is no whole number", shown, NumberTextWhy(raw, Msg(551)));
            // This key has no `has` flag, so the flag here is what makes the file invalid.
            damaged_ = true;
            v = 1;
        }
        r_.SpindleUnknown = v != 0 ? 1 : 0;
    }

    // The writer writes each key once: a second line of one is damage, and
    // the first one's value stays.
    bool WrittenTwice(const std::string& key, const std::vector<std::string>& lines) {
        static const std::set<std::string> kKeys = {
            "TOOLSUSED",    "TOOLSMAN", "TOOLSNOTES", "TOOLSMAXLIVE", "TOOLSUSEDLIVE",      "TOOLSWARNLIVE",
            "TOOLSFEEDOVR", "TOOLSSPINOVR", "AKTTOOL", "LASTTOOL",     "REFTOOL",            "WINDEX",
            "CORRECTION=STATIC", "CORRECTION=DYNAMIC", "SPINDLEUNKNOWN"};
        // A "CORRECTION" line of another kind is not in the set and so counts as an unknown key.
        if (!kKeys.contains(key)) return false;
        // Line numbers count from 1, which leaves 0 free to mean that the key was not seen before.
        const size_t first = keyLines_.Seen(key, static_cast<size_t>(lineNo_));
        if (first == 0) return false;
        twice_ = true;
        const TDamagedValue v =
            KeyWrittenTwice(static_cast<size_t>(lineNo_), lines[static_cast<size_t>(lineNo_) - 1], key, {}, first,
                            lines[first - 1]);
        Log.AddSysLog("Err:" + name_ + " line " + std::to_string(lineNo_) + ": " + key + " written twice", 0);
        Cause(DamagedValuesCause({v}));
        return true;
    }

    // The log keeps its own words; the operator reads the cause in the
    // program's language, with the line and the value as the file has them.
    void Bad(const std::string& cause, const std::string& value, const std::string& why) {
        // Only reports. A rejected list item makes the file invalid through the count checked in
        // Finish, a rejected single value through its unset `has` flag.
        Log.AddSysLog("Err:" + name_ + " line " + std::to_string(lineNo_) + ": " + cause, 0);
        Cause(Msg(455) + " " + std::to_string(lineNo_) + ": " + value + " (" + why + ")");
    }

    // "corrupted (Tools notes)": the list's name is what the operator reads.
    void Corrupted(const std::string& text, int read, int need) {
        Log.AddSysLog("Err:" + name_ + " " + text + ". Readed=" + std::to_string(read) + "/" + std::to_string(need), 0);
        // "corrupted (Tools in mag)" gives "Tools in mag", so a text passed in here needs the
        // operator's name for the list in brackets.
        const size_t open = text.find('('), close = text.rfind(')');
        const std::string list = open != std::string::npos && close > open ? text.substr(open + 1, close - open - 1) : text;
        Cause(Msg(518) + " " + list + " (" + std::to_string(read) + "/" + std::to_string(need) + ")");
    }

    // The first fault found is the one the operator is told.
    void Cause(const std::string& text) {
        // Faults come in line order and missing keys last, so a missing key is told only if no
        // line was at fault before.
        if (r_.cause.empty()) r_.cause = text;
    }

    // The items of a list: maximal runs of the number characters, each
    // followed by one separator character. A run that is empty or not a
    // number is reported and not counted, so the list comes out short.
    std::vector<std::string> Items(const std::string& value, bool comma) {
        std::vector<std::string> items;
        size_t pos = 0;
        // Items beyond the 64th are not looked at. In "5,,7" the empty place adds nothing and 7
        // becomes the second item, so a list with a gap has its later items under wrong indexes
        // and shows it only by its length.
        while (pos < value.size() && items.size() < MagazineSize) {
            size_t end = pos;
            while (end < value.size() && IsNumberChar(value[end], comma)) ++end;
            if (end > pos)
                items.push_back(value.substr(pos, end - pos));
            else if (value[pos] != ',' && value[pos] != '@')  // a lone separator is only an empty item
                Bad("'" + std::string(1, value[pos]) + "' is no number", std::string(1, value[pos]), Msg(515));
            pos = end + 1;
        }
        return items;
    }

    template <typename T>
    void IntList(const std::string& value, std::array<T, MagazineSize + 1>& out, int key, const char* what, int need,
                 bool nonNegative) {
        int n = 0;
        for (const std::string& item : Items(value, nonNegative)) {
            long double v = 0;
            // The range is checked before the cast, because casting a floating value that does not
            // fit the integer type is undefined.
            if (!ParseNumber(item, v, nonNegative ? 1 : 0, false) || std::fabs(v) > 2147483647.0L) {
                Bad("'" + item + "' is no " + (nonNegative ? "value of 0 or more" : "number"), item,
                    Msg(nonNegative ? 516 : 515));
                // No gap is left: the next good item takes this index. As Items returns 64 at
                // most, one rejected item already leaves a 64-item list short.
                continue;
            }
            out[static_cast<size_t>(++n)] = static_cast<T>(std::nearbyint(v));
        }
        Finish(key, what, n, need);
    }

    void FloatList(const std::string& value, std::array<long double, MagazineSize + 1>& out, int key, const char* what) {
        int n = 0;
        // The comma counts as part of a number here, so the items are parted by '@'.
        for (const std::string& item : Items(value, true)) {
            long double v = 0;
            if (!ParseNumber(item, v, 1, false)) {
                Bad("'" + item + "' is no value of 0 or more", item, Msg(516));
                continue;
            }
            out[static_cast<size_t>(++n)] = v;
        }
        Finish(key, what, n, 64);
    }

    void Notes(const std::string& value) {
        int n = 0;
        size_t pos = 0;
        while (pos < value.size() && n < MagazineSize) {
            // Unlike in Items, an empty item counts, so a tool without a note keeps its place. A
            // last item without '@' behind it is taken too.
            size_t at = value.find('@', pos);
            std::string item = value.substr(pos, at == std::string::npos ? std::string::npos : at - pos);
            item = RemoveMarker(RemoveMarker(item, ToolNoteProbeMarker), ToolNoteRefMarker);
            // Cut after the markers are gone, so that they use up none of the 255 bytes.
            r_.Notes[static_cast<size_t>(++n)] = CutUtf8(item, kMaxNote);
            if (at == std::string::npos) break;
            pos = at + 1;
        }
        Finish(RToolMagStatus::KNotes, "corrupted (Tools notes)", n, 64);
    }

    // The values read so far are already in the record when a list is too short; only the unset
    // flag tells that they must not be used.
    void Finish(int key, const char* what, int read, int need) {
        if (read >= need)
            r_.has[static_cast<size_t>(key)] = true;
        else
            Corrupted(what, read, need);
    }

    // `word`: the value upper-cased up to its first blank; `raw` as written,
    // which the operator is shown ("0x5", not "0X5").
    void Whole(const std::string& raw, const std::string& word, int key, const std::function<void(int64_t)>& take) {
        int64_t v = 0;
        // WholeInteger lets through up to 12 digits, such as 3000000000; the range test here keeps
        // the callers' casts to int32_t from changing the value.
        if (!WholeInteger(word, v) || v < INT32_MIN || v > INT32_MAX) {
            const std::string shown = QuotedShort(TrimRight(raw));
            Bad("'" + shown + "' is no whole number", shown, NumberTextWhy(raw, Msg(551)));
            return;
        }
        take(v);
        r_.has[static_cast<size_t>(key)] = true;
    }

    // The 64 lines after the block's head, whatever they hold; returns how
    // many lines were consumed.
    size_t ReadCorrections(const std::vector<std::string>& lines, size_t from, bool isStatic) {
        TStaticCorrections& out = isStatic ? r_.Static : r_.Dynamic;
        int counted = 0;
        size_t used = 0;
        // Lines are matched by position. If T7 is lost from the static block, T8 meets the place
        // of T7 and nothing after it fits: 6 of 64 are counted. The 64th line consumed is then the
        // head of the dynamic block, which is reported missing as well. A file that ends early
        // just ends the loop.
        for (int k = 1; k <= MagazineSize && from + used < lines.size(); ++k, ++used) {
            const std::string& line = lines[from + used];
            // Moved along with the block, so that Bad names the line at fault and not the block's
            // head.
            lineNo_ = static_cast<int>(from + used) + 1;
            const size_t eq = line.find('=');
            if (eq == std::string::npos || UpperCaseStr(TrimLeft(line.substr(0, eq))) != "T" + std::to_string(k)) {
                Bad("T" + std::to_string(k) + " expected", Trim(line), Msg(518) + " T" + std::to_string(k));
                continue;
            }
            std::string value = UpperCaseStr(line.substr(eq + 1));
            if (const size_t blank = value.find(' '); blank != std::string::npos) value.resize(blank);
            const size_t semi = value.find(';');
            long double a = 0, b = 0;
            // Without a ';' the whole value is the first number and the second stays 0.
            if (!ParseNumber(value.substr(0, semi), a, 0, false) ||
                (semi != std::string::npos && !ParseNumber(value.substr(semi + 1), b, 0, false)))
                Bad("'" + value + "' is no pair of numbers", value, Msg(515));
            out[static_cast<size_t>(k)] = {a, b};
            ++counted;
        }
        Finish(isStatic ? RToolMagStatus::KStatic : RToolMagStatus::KDynamic,
               isStatic ? "corrupted (Static correction)" : "corrupted (Dynamic correction)", counted, 64);
        return used;
    }

    bool Complete() {
        using K = RToolMagStatus;
        // Needs one row for each key. A key added to the enum without a row would leave a zeroed
        // one, which stands for KToolsUsed with a null text.
        static const std::array<std::pair<int, std::pair<const char*, int>>, K::KeyCount> kMissing = {{
            {K::KToolsUsed, {"Err:Used tools missing", 5213}},   {K::KToolsMan, {"Err:Manual tools missing", 5214}},
            {K::KNotes, {"Err:Tools note missing", 5215}},       {K::KMaxLive, {"Err:Max live missing", 5216}},
            {K::KUsedLive, {"Err:Used live missing", 5217}},     {K::KWarnLive, {"Err:Warn live missing", 5218}},
            {K::KAktTool, {"Err:Akt tool missing", 5223}},       {K::KLastTool, {"Err:Last tool missing", 5224}},
            {K::KRefTool, {"Err:Ref. tool missing", 5225}},      {K::KStatic, {"Err:Static corr. missing", 5221}},
            {K::KDynamic, {"Err:Dyn. corr missing", 5222}},      {K::KWIndex, {"Err:Write index missing", 5226}},
            {K::KFeedOvr, {"Err:Feed ovr missing", 5219}},       {K::KSpinOvr, {"Err:Spindle ovr missing", 5220}},
        }};
        for (const auto& [key, line] : kMissing)
            if (!r_.has[static_cast<size_t>(key)]) {
                // A list that was there but too short also comes here, so the log names it twice;
                // the operator keeps the earlier cause.
                Log.AddSysLog(line.first, line.second);
                // "Err:Max live missing" becomes "Max live": four characters go in front and "
                // missing" at the end, so each text in the table must keep this form.
                std::string what = std::string(line.first).substr(4);
                what = what.substr(0, what.rfind(" missing"));
                Cause(Msg(518) + " " + what);
            }
        return r_.Valid();
    }

    std::string name_;
    int maxToolPos_;
    RToolMagStatus& r_;
    // Counts from 1, as the lines are shown to the operator.
    int lineNo_ = 0;
    KeyFirstLines keyLines_;
    bool twice_ = false;
    bool damaged_ = false;  // a line of a key no file needs that does not read
};

}  // namespace

// Looks at the required keys only. Duplicate keys and a damaged SpindleUnknown show only in the
// result of Reader::Read.
bool RToolMagStatus::Valid() const {
    for (bool h : has)
        if (!h) return false;
    return true;
}

// File names are appended directly, so the folder has to end with its separator.
std::string CfgDir() { return StartVars.CfgPath.empty() ? Glob.ProgDir : StartVars.CfgPath; }

void InitToolMagStatus(RToolMagStatus& r) { r = RToolMagStatus{}; }

// The order of the keys does not matter to the Reader, except that each correction head stays
// together with its 64 lines.
std::string ToolMagFileText(const TGlob& g, const TSpindleTool& spindle, const TStaticCorrections& st,
                            const TStaticCorrections& dyn) {
    const TRVymenaNastroje& v = g.RVymenaNastroje;
    const auto whole = [](const int32_t& x) { return std::to_string(x); };
    const auto real = [](const long double& x) { return NumberText(x); };
    std::string out = "ToolsUsed=";
    // The same clamp as in ReadToolMagLines, so with MaxToolPos 24 exactly the 24 items that are
    // written are needed on reading. It also keeps the index inside the table.
    const int places = std::clamp(g.MaxToolPos, 0, MagazineSize);
    for (int p = 1; p <= places; ++p) out += std::to_string(v.ToolsInMag[static_cast<size_t>(p)]) + ",";
    out += kCrLf;
    out += List<int32_t>("ToolsMan=", v.ToolsMan, ",", whole);
    out += List<std::string>("ToolsNotes=", v.ToolsNotes, "@", [](const std::string& s) { return NoteText(s); });
    out += List<long double>("ToolsMaxLive=", v.ToolsMaxLive, "@", real);
    out += List<long double>("ToolsUsedLive=", v.ToolsUsedLive, "@", real);
    out += List<int32_t>("ToolsWarnLive=", v.ToolsWarnLive, "@", whole);
    out += List<int32_t>("ToolsFeedOvr=", v.ToolsFeedOvr, "@", whole);
    out += List<int32_t>("ToolsSpinOvr=", v.ToolsSpinOvr, "@", whole);
    out += "AktTool=" + std::to_string(spindle.AktTool) + kCrLf;
    out += "LastTool=" + std::to_string(spindle.LastTool) + kCrLf;
    out += "RefTool=" + std::to_string(spindle.RefTool) + kCrLf;
    out += Corrections("Static", st);
    out += Corrections("Dynamic", dyn);
    out += "WIndex=" + std::to_string(v.WIndex) + kCrLf;
    // Written only while set, so that the files of a known spindle stay as
    // every earlier version wrote and reads them.
    if (spindle.Unknown) out += std::string("SpindleUnknown=1") + kCrLf;
    return out;
}

// Writes the running state as it stands and leaves WIndex alone. The caller advances it before the
// first of the three files, so that all of them carry the same index.
int WriteToolMagFile(const std::string& name) {
    return ReplaceFileContent(CfgDir() + name, ToolMagFileText(Glob, SpindleTool, StaticCorrections, DynamicCorrections),
                              true);
}

bool ReadToolMagLines(const std::vector<std::string>& lines, const std::string& name, int maxToolPos,
                      RToolMagStatus& r) {
    return Reader(name, std::clamp(maxToolPos, 0, MagazineSize), r).Read(lines);
}

bool ReadToolMagFile(const std::string& name, RToolMagStatus& r) {
    // Cleared before anything can fail, so a retry with the same record does not keep values of
    // the try before.
    InitToolMagStatus(r);
    const std::string path = CfgDir() + name;
    // The one failure that leaves `cause` empty: a caller that shows the cause has to check for a
    // missing file itself.
    if (!FileExists(path)) {
        Log.AddSysLog("Err:Read " + path + " not found", 5111);
        return false;
    }
    std::vector<std::string> lines;
    if (const int err = ReadTextLines(path, lines, nullptr, kStoredFileMaxBytes); err != 0) {
        Log.AddSysLog("Err:Read " + path + " FAILED ErCode:" + SystemErrorText(err), 5111);
        r.cause = SystemErrorMsg(err);
        return false;
    }
    if (lines.empty()) {
        r.cause = Msg(508);
        Log.AddSysLog("Err:Read " + path + " FAILED, empty file", 5111);
        return false;
    }
    return ReadToolMagLines(lines, name, Glob.MaxToolPos, r);
}

// Compares values only, not `has` or `cause`, so both records should be valid ones. The floating
// values may be compared exactly, since equal text reads to equal numbers.
bool CompareToolMagStatus(const RToolMagStatus& a, const RToolMagStatus& b) {
    if (a.AktTool != b.AktTool || a.LastTool != b.LastTool || a.RefTool != b.RefTool || a.WIndex != b.WIndex ||
        a.SpindleUnknown != b.SpindleUnknown)
        return false;
    for (size_t t = 1; t <= MagazineSize; ++t) {
        if (a.ToolsUsed[t] != b.ToolsUsed[t] || a.ToolsMan[t] != b.ToolsMan[t] || a.MaxLive[t] != b.MaxLive[t] ||
            a.UsedLive[t] != b.UsedLive[t] || a.WarnLive[t] != b.WarnLive[t] || a.FeedOvr[t] != b.FeedOvr[t] ||
            a.SpinOvr[t] != b.SpinOvr[t] || a.Notes[t] != b.Notes[t])
            return false;
        if (a.Static[t].Length != b.Static[t].Length || a.Static[t].Second != b.Static[t].Second ||
            a.Dynamic[t].Length != b.Dynamic[t].Length || a.Dynamic[t].Second != b.Dynamic[t].Second)
            return false;
    }
    return true;
}

bool ReadToolMagFiles(RToolMagStatus& f1, RToolMagStatus& f2, RToolMagStatus& f3) {
    Log.AddSysLog("Sys:Read Toolmag status");
    RToolMagStatus* files[3] = {&f1, &f2, &f3};
    // Stops at the first file that fails, so after a false the later records were not read in this
    // call.
    for (int i = 0; i < 3; ++i)
        if (!ReadToolMagFile(ToolMagFileNames[static_cast<size_t>(i)], *files[i])) {
            Log.AddSysLog("Err:ToolMag" + std::to_string(i + 1) + ".tmp is corrupted", 5227);
            return false;
        }
    // The first unequal pair ends the check and is the one logged. "F1 differs from F2" comes both
    // when F1 is the odd one and when F2 is, while a lone different F3 shows as F1 and F3.
    static const int kPairs[6][2] = {{1, 2}, {1, 3}, {2, 1}, {2, 3}, {3, 1}, {3, 2}};
    for (const auto& p : kPairs)
        if (!CompareToolMagStatus(*files[p[0] - 1], *files[p[1] - 1])) {
            Log.AddSysLog("Err:Compare ToolMag status files content FAILED (F" + std::to_string(p[0]) + " differs from F" +
                              std::to_string(p[1]) + ")",
                          5228);
            return false;
        }
    return true;
}

// Checks nothing: an incomplete record would overwrite the running state with defaults. Whether
// the state counts as taken or still awaits the operator is set by the callers.
void ApplyToolMagStatus(const RToolMagStatus& r) {
    TRVymenaNastroje& v = Glob.RVymenaNastroje;
    v.WIndex = r.WIndex;
    SpindleTool.AktTool = r.AktTool;
    SpindleTool.LastTool = r.LastTool;
    SpindleTool.RefTool = r.RefTool;
    SpindleTool.Unknown = r.SpindleUnknown;
    for (size_t t = 1; t <= MagazineSize; ++t) {
        // Places the file's list did not reach hold 0 in the record and are cleared here.
        v.ToolsInMag[t] = r.ToolsUsed[t];
        v.ToolsMan[t] = r.ToolsMan[t];
        v.ToolsMaxLive[t] = r.MaxLive[t];
        v.ToolsUsedLive[t] = r.UsedLive[t];
        v.ToolsWarnLive[t] = r.WarnLive[t];
        v.ToolsFeedOvr[t] = r.FeedOvr[t];
        v.ToolsSpinOvr[t] = r.SpinOvr[t];
        v.ToolsNotes[t] = r.Notes[t];
        StaticCorrections[t] = r.Static[t];
        DynamicCorrections[t] = r.Dynamic[t];
    }
    // Comes last, once the spindle's tool and both correction tables hold the new values.
    SetToolLengthCorr();
}

}  // namespace tolvex
