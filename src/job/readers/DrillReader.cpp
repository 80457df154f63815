#include "job/readers/DrillReader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <vector>

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "base/TextHelpers.h"
#include "base/TextInPlace.h"
#include "config/ValueForms.h"
#include "job/geometry/DrawingLists.h"
#include "job/readers/DrawingFormats.h"
#include "job/program/NcNumbers.h"
#include "job/program/GcodeWords.h"
#include "base/MsgTable.h"
#include "platform/FileOps.h"
#include "platform/LineReader.h"

namespace tolvex {
namespace {

constexpr uint8_t kOtherToolLayer = 16;
constexpr int kCodeReadFailed = 5138;
constexpr int kCodeNoHits = 5138;
constexpr long double kMmPerInch = 25.4L;
// Beyond these a digit format is no format.
constexpr int kMaxFormatDigits = 9;
// More repeats than this on one line, or in one file, are no pattern of a
// board: a small file must not fill the memory with holes.
constexpr int kMaxRepeat = 10000;
constexpr int kMaxRepeatedHoles = 1000000;

// A line as the message shows it: at most `n` bytes, whole characters.
std::string TrimCopy(const std::string& line, size_t n) {
    if (line.size() <= n) return line;
    while (n > 0 && (static_cast<unsigned char>(line[n]) & 0xC0) == 0x80) --n;
    return line.substr(0, n) + "...";
}

// The digits of a coordinate as written: sign, digits, and whether it had a
// decimal point (then `value` is the number itself).
struct CoordText {
    bool present = false;
    bool ok = false;
    bool unreadable = false;  // a number beyond every position, "NAN", "INF"
    int why = 421;            // the message of why it does not read
    bool point = false;
    int digits = 0;
    long double value = 0;  // the number, or the whole count without a point
};

CoordText CoordWord(const std::string& line, char letter) {
    CoordText c;
    size_t at = line.find(letter);
    if (at == std::string::npos) return c;
    c.present = true;
    size_t begin = at + 1;
    while (begin < line.size() && line[begin] == ' ') ++begin;
    const std::string_view run = std::string_view(line).substr(begin, NumberRunEnd(line, begin) - begin);
    std::string_view word;
    // The word and what follows its run: "NAN" and "INF" (signed too) are
    // no run at all. A letter inside a word of text ("MAX INFO") is no
    // coordinate's.
    const bool wordStart = at == 0 || !(line[at - 1] >= 'A' && line[at - 1] <= 'Z');
    // A coordinate's digits end at the line's end, a blank, a comment or the
    // next word's letter: anything else ("X1,5", "X1E400", "X1/2") would
    // leave the number read as its head, a hole far from where it belongs.
    const size_t after = begin + run.size();
    const char next = after < line.size() ? line[after] : ' ';
    const bool endsWell = next == ' ' || next == '\t' || next == ';' || (next >= 'A' && next <= 'Z');
    const std::string_view own = std::string_view(line).substr(at, after - at + 8);
    const bool digits = run.find_first_of("0123456789") != std::string_view::npos;
    const bool wordUnreadable = FindUnreadableNumber(own, word) && word.data() == own.data();
    c.unreadable = wordStart && ((digits && !endsWell) || wordUnreadable);
    // A word that is no number says why; a run another character cuts
    // ("X1,5", "X1/2") does not read at all.
    if (c.unreadable && wordUnreadable) c.why = UnreadableNumberMessage(word);
    c.ok = !c.unreadable && ParseNcNumber(run, c.value);
    c.point = run.find('.') != std::string_view::npos;
    for (char ch : run) c.digits += ch >= '0' && ch <= '9';
    return c;
}

// A coordinate in millimetres. Undeclared files: whole counts of hundredths
// of a millimetre in metric, ten-thousandths of an inch (the inch format's
// usual 2.4 digits) otherwise. Declared ones by their units and format; a
// number with a decimal point is that number of the unit. Each is converted
// once, as it is read, so a carried-over value keeps its millimetres.
long double CoordToMm(const CoordText& c, const DrillReadState& st) {
    const long double unit = st.metric ? 1 : kMmPerInch;
    if (!st.declared) return st.metric ? c.value / 100 : c.value * kMmPerInch / 10000;
    if (c.point) return c.value * unit;
    if (st.leadingZeros) {
        // Trailing zeros left out: the first digits are the whole part.
        const int whole = st.intDigits > 0 ? st.intDigits : st.metric ? 3 : 2;
        return c.value * std::pow(10.0L, whole - c.digits) * unit;
    }
    // Leading zeros left out: the last digits are the fraction. Metric
    // without a format keeps the hundredths undeclared files have.
    const int fraction = st.decDigits > 0 ? st.decDigits : st.metric ? 2 : 4;
    return c.value / std::pow(10.0L, fraction) * unit;
}

// One digit, blanks around it allowed.
bool ParseDigit(std::string_view text, int& n) {
    const size_t a = text.find_first_not_of(' ');
    if (a == std::string_view::npos || text.find_first_not_of(' ', a + 1) != std::string_view::npos) return false;
    if (text[a] < '0' || text[a] > '9') return false;
    n = text[a] - '0';
    return true;
}

// "a:b" with single digits (blanks allowed around them): the digit format.
bool DigitFormat(std::string_view text, DrillReadState& st) {
    const size_t colon = text.find(':');
    if (colon == std::string_view::npos) return false;
    int a = 0, b = 0;
    if (!ParseDigit(text.substr(0, colon), a) || !ParseDigit(text.substr(colon + 1), b) || a + b == 0) return false;
    st.intDigits = a;
    st.decDigits = b;
    st.declared = true;
    return true;
}

// "; Format : 3.3 / Absolute / MM / Leading": digits before and after the
// point, units, and which zeros are left out (the leading ones: the last
// digits are the fraction; the trailing ones: the first digits are the
// whole part). False when the comment is not of this form.
bool ColonFormat(const std::string& line, DrillReadState& st) {
    const size_t f = line.find("FORMAT");
    if (f == std::string::npos) return false;
    const size_t colon = line.find_first_not_of(' ', f + 6);
    if (colon == std::string::npos || line[colon] != ':') return false;
    std::vector<std::string> fields;
    for (size_t b = colon + 1;;) {
        const size_t slash = line.find('/', b);
        fields.push_back(Trim(line.substr(b, slash == std::string::npos ? std::string::npos : slash - b)));
        if (slash == std::string::npos) break;
        b = slash + 1;
    }
    std::string digits = fields[0];
    std::replace(digits.begin(), digits.end(), '.', ':');
    if (!DigitFormat(digits, st)) return false;
    for (size_t i = 1; i < fields.size(); ++i) {
        const std::string& w = fields[i];
        if (w == "MM" || w == "METRIC") st.metric = true;
        if (w == "IN" || w == "INCH" || w == "INCHES") st.metric = false;
        if (w == "LEADING") st.leadingZeros = false;
        if (w == "TRAILING") st.leadingZeros = true;
    }
    return true;
}

// One header line: what it declares about units, zeros and the format.
void ReadHeaderLine(const std::string& line, DrillReadState& st) {
    if (line.rfind("METRIC", 0) == 0 || line.rfind("INCH", 0) == 0) {
        st.declared = true;
        st.metric = line[0] == 'M';
        size_t comma = line.find(',');
        while (comma != std::string::npos) {
            const size_t next = line.find(',', comma + 1);
            const std::string field = line.substr(comma + 1, next == std::string::npos ? std::string::npos : next - comma - 1);
            if (field == "LZ") st.leadingZeros = true;
            if (field == "TZ") st.leadingZeros = false;
            // ",000.000": the digits before and after the point.
            const size_t point = field.find('.');
            if (point != std::string::npos && field.find_first_not_of("0.") == std::string::npos) {
                const int a = static_cast<int>(point), b = static_cast<int>(field.size() - point - 1);
                if (a + b > 0 && a <= kMaxFormatDigits && b <= kMaxFormatDigits) st.intDigits = a, st.decDigits = b;
            }
            comma = next;
        }
        return;
    }
    if (line.rfind("FMAT", 0) == 0) {
        st.declared = true;
        return;
    }
    if (line.empty() || line[0] != ';') return;
    // The format comments of the common CAD programs.
    if (size_t f = line.find("FILE_FORMAT"); f != std::string::npos) {
        const size_t eq = line.find('=', f);
        if (eq != std::string::npos) DigitFormat(std::string_view(line).substr(eq + 1), st);
        return;
    }
    if (ColonFormat(line, st)) return;
    if (size_t f = line.find("FORMAT={"); f != std::string::npos) {
        const size_t end = line.find('}', f);
        const std::string inner = line.substr(f + 8, end == std::string::npos ? std::string::npos : end - f - 8);
        const size_t slash = inner.find('/');
        DigitFormat(std::string_view(inner).substr(0, slash), st);
        if (inner.find("METRIC") != std::string::npos) st.metric = true, st.declared = true;
        if (inner.find("INCH") != std::string::npos) st.metric = false, st.declared = true;
        if (inner.find("SUPPRESS TRAILING") != std::string::npos || inner.find("KEEP ZEROS") != std::string::npos)
            st.leadingZeros = true, st.declared = true;
        if (inner.find("SUPPRESS LEADING") != std::string::npos) st.leadingZeros = false, st.declared = true;
        if (inner.find("DECIMAL") != std::string::npos) st.declared = true;
    }
}

uint8_t ToolLayer(const std::string& rest) {
    int32_t n = 0;
    if (!ParseCfgInt(rest, n)) return kOtherToolLayer;
    const int layer = (n % 256 + 256) % 256;
    return layer >= 1 && layer <= 12 ? static_cast<uint8_t>(layer) : kOtherToolLayer;
}

void ReportReadFailure(const std::string& fileName, int error) {
    Log.AddSysLog("Err:DRL file read FAILED (" + fileName + ") ErCode:" + SystemErrorText(error), kCodeReadFailed);
    if (error == ENOENT)
        ShowMsg(Msg(11) + ": " + fileName + " " + Msg(10), MkError, MbOk);
    else
        ShowMsg(Msg(344) + fileName, MkError, MbOk);
}

void AddHit(DrillReadState& st, AxisPos4& min, AxisPos4& max, EntityRecord*& head, EntityRecord*& tail) {
    min.X = std::min(min.X, st.x);
    min.Y = std::min(min.Y, st.y);
    max.X = std::max(max.X, st.x);
    max.Y = std::max(max.Y, st.y);
    TEnPoint::CreatePoint({st.x, st.y}, st.layer, head, tail);
    ++st.hits;
}

// "R<n>X<dx>Y<dy>": n more holes, each moved on by dx, dy (either may be
// left out) from the one before; the last becomes the current position.
void RepeatHits(const std::string& line, DrillReadState& st, AxisPos4& min, AxisPos4& max, EntityRecord*& head,
                EntityRecord*& tail) {
    size_t end = 1;
    while (end < line.size() && line[end] >= '0' && line[end] <= '9') ++end;
    int32_t count = 0;
    const CoordText dx = CoordWord(line, 'X');
    const CoordText dy = CoordWord(line, 'Y');
    if (dx.unreadable || dy.unreadable) {
        st.unreadable = true;
        st.unreadableWhy = dx.unreadable ? dx.why : dy.why;
        return;
    }
    if (!ParseCfgInt(line.substr(1, end - 1), count) || count < 1 || count > kMaxRepeat ||
        st.repeated + count > kMaxRepeatedHoles || (!dx.ok && !dy.ok) || (dx.present && !dx.ok) ||
        (dy.present && !dy.ok)) {
        ++st.lost;
        st.lostWhat = "repeat not read";
        return;
    }
    st.repeated += count;
    const long double stepX = dx.ok ? CoordToMm(dx, st) : 0, stepY = dy.ok ? CoordToMm(dy, st) : 0;
    for (int i = 0; i < count; ++i) {
        st.x += stepX;
        st.y += stepY;
        AddHit(st, min, max, head, tail);
    }
}

}  // namespace

void ReadDrillLine(std::string_view raw, DrillReadState& st, AxisPos4& min, AxisPos4& max, EntityRecord*& head,
                   EntityRecord*& tail) {
    std::string line(raw);
    ReadDrillText(line, st, min, max, head, tail);
}

void ReadDrillText(std::string& line, DrillReadState& st, AxisPos4& min, AxisPos4& max, EntityRecord*& head,
                   EntityRecord*& tail) {
    // The line is read whole: cut at 255 characters, a word standing further
    // on would be lost and its hit land where the previous one left off. It
    // is trimmed and upper-cased in place, so a huge line is held once.
    TrimInPlace(line);
    UpperCaseInPlace(line);
    if (!st.body) {
        st.body = line == "%";
        if (!st.body) ReadHeaderLine(line, st);
        return;
    }
    if (!line.empty() && line[0] == 'T') st.layer = ToolLayer(line.substr(1));
    if (line.find("M72") != std::string::npos) st.metric = false;
    if (line.find("M71") != std::string::npos) st.metric = true;
    if (!line.empty() && line[0] == 'R') return RepeatHits(line, st, min, max, head, tail);
    const CoordText cx = CoordWord(line, 'X');
    const CoordText cy = CoordWord(line, 'Y');
    if (cx.unreadable || cy.unreadable) {
        st.unreadable = true;
        st.unreadableWhy = cx.unreadable ? cx.why : cy.why;
        return;
    }
    // G93 sets the zero of the coordinates that follow; it drills nothing.
    if (line.find("G93") != std::string::npos) {
        if (cx.ok) st.offsetX = CoordToMm(cx, st);
        if (cy.ok) st.offsetY = CoordToMm(cy, st);
        return;
    }
    if (cx.ok) st.x = st.offsetX + CoordToMm(cx, st);
    if (cy.ok) st.y = st.offsetY + CoordToMm(cy, st);
    if (!cx.ok && !cy.ok) return;
    // A routed slot has no drawing object here: its start is drilled, and
    // the slot is told as not read.
    if (line.find("G85") != std::string::npos) {
        ++st.lost;
        st.lostWhat = "slot G85 drilled as one hole at its start";
    }
    AddHit(st, min, max, head, tail);
}

bool LoadDRL(const std::string& fileName, AxisPos4& min, AxisPos4& max) {
    min.X = min.Y = 9999;
    max.X = max.Y = -9999;
    LineReader reader;
    if (int error = reader.Open(fileName); error != 0) {
        ReportReadFailure(fileName, error);
        return false;
    }
    DrillReadState st;
    std::string line;
    long long number = 0;
    while (reader.Next(line)) {
        ++number;
        // Control bytes are no drill file's text: a binary file read as one
        // would drill wherever its bytes happened to spell coordinates.
        if (!IsTextLine(line)) {
            Log.AddSysLog("Err:DRL not a text file (" + fileName + ") line " + std::to_string(number), kCodeNoHits);
            ShowMsg(Msg(344) + fileName + " - " + Msg(484) + " " + std::to_string(number) + ")", MkError, MbOk);
            return false;
        }
        const int lost = st.lost;
        ReadDrillText(line, st, min, max, DrawingList.Head, DrawingList.Tail);
        // A coordinate that does not read would put the hole anywhere.
        if (st.unreadable) {
            const std::string at = std::to_string(number);
            Log.AddSysLog("Err:DRL number does not read (" + fileName + ") line " + at, kCodeNoHits);
            ShowMsg(Msg(344) + fileName + " - " + Msg(st.unreadableWhy) + " " + TrimCopy(line, 40) + ", " + Msg(455) + " " + at,
                    MkError, MbOk);
            return false;
        }
        if (st.lost > lost)
            Log.AddSysLog("Err:DRL " + st.lostWhat + " (line " + std::to_string(number) + ") in (" + fileName + ")",
                          kCodeNoHits);
    }
    if (reader.Error() != 0) {
        ReportReadFailure(fileName, reader.Error());
        return false;
    }
    // An empty drawing with no word would look like a file that loaded: the
    // load is refused, and says so.
    if (!st.body) {
        Log.AddSysLog("Err:DRL no header end (%) in (" + fileName + ")", kCodeNoHits);
        ShowMsg(Msg(344) + fileName + " - " + Msg(482), MkError, MbOk);
        return false;
    }
    if (st.hits == 0) {
        Log.AddSysLog("Err:DRL no holes in (" + fileName + ")", kCodeNoHits);
        ShowMsg(Msg(344) + fileName + " - " + Msg(483), MkError, MbOk);
        return false;
    }
    ReportDrawingObjectsLost(st.lost);
    return true;
}

}  // namespace tolvex
