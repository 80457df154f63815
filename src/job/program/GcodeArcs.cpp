#include <algorithm>
#include <cmath>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "job/geometry/ArcDirection.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeReaderState.h"
#include "job/program/GcodeWords.h"
#include "job/geometry/Geometry4.h"

namespace tolvex {
namespace {

// How far the half chord may exceed a radius before the end is out of reach:
// radii written with three or four decimals (inch programs scaled to
// millimetres too) fall short of a half circle's chord by a rounding step.
constexpr long double kRadiusSlack = 0.005L;

// How far the centre's distances to the start and to the end may differ
// before the end counts as off the arc's circle: the larger of 0.05 mm and
// 0.1 % of the radius. Centres and ends rounded to three decimals (or inch
// programs to four) stay far inside; a program read with the wrong centre
// mode (relative centres taken as absolute) misses by whole millimetres.
constexpr long double kArcRadiusTolerance = 0.05L;
constexpr long double kArcRadiusShare = 0.001L;

// An arc whose end is not on the circle through its start, or that has no
// centre at all, is no arc the machine can cut: the load stops, naming the
// line and both radii. False then.
std::string Mm(long double v) { return TrimLeft(FormatFixed3(v)); }

// Whether the words a comment cut off hold a centre word of any plane: I,
// J, K or R with a number after it.
bool CentreAfterComment(std::string_view words) {
    for (size_t i = 0; i + 1 < words.size(); ++i) {
        const char c = static_cast<char>(words[i] & ~0x20);
        const char next = words[i + 1];
        if ((c == 'I' || c == 'J' || c == 'K' || c == 'R') && (IsNumberChar(next) || next == '+' || next == ' '))
            return true;
    }
    return false;
}

bool ArcOnItsCircle(GcodeReaderState& st, bool centreGiven) {
    const long double rStart = PlaneDistance(st.ArcCentre, st.ProgPos);
    const long double rEnd = PlaneDistance(st.ArcCentre, st.ArcEnd);
    const long double allowed = std::max(kArcRadiusTolerance, kArcRadiusShare * std::max(rStart, rEnd));
    if (centreGiven && std::fabs(rStart - rEnd) <= allowed) return true;
    const std::string radii = Mm(rStart) + Msg(466) + " " + Mm(rEnd) + " mm";
    const std::string numbers = Mm(rStart) + " at the start, " + Mm(rEnd) + " at the end";
    if (!centreGiven && CentreAfterComment(st.WordsAfterComment)) {
        // The centre was written, but where the dialect no longer reads.
        st.FailCause = "the arc's centre words stand after a bracketed comment, which is read to the line's end";
        st.FailShown = Msg(418) + " " + std::string(st.WordsAfterComment);
        st.WordsAfterCommentTold = true;
    } else if (!centreGiven) {
        st.FailCause = "the arc has no centre words (radius " + numbers + ")";
        st.FailShown = Msg(464) + Msg(465) + " " + radii;
    } else {
        st.FailCause = "the arc's end is not on its circle (radius " + numbers +
                       "); the program may use relative centres";
        st.FailShown = Msg(467) + Msg(468) + " " + radii + Msg(469);
    }
    return false;
}

// Writes the two half circles of a full circle straight to the program. They
// keep the program's own word: a line means in every plane what the same
// word means in G-code.
void WriteFullCircle(const GcodeReaderState& st, const std::string& word) {
    const AxisPos4& s = st.ProgPos;
    const AxisPos4& e = st.ArcEnd;
    const AxisPos4& c = st.ArcCentre;
    AxisPos4 opposite{2 * c.X - s.X, 2 * c.Y - s.Y, 2 * c.Z - s.Z, s.A};
    // The third axis of the plane: twice the centre minus the mean of start and end.
    switch (ActivePlane) {
        case 1: opposite.Z = 2 * c.Z - (s.Z + e.Z) / 2; break;
        case 2: opposite.Y = 2 * c.Y - (s.Y + e.Y) / 2; break;
        case 3: opposite.X = 2 * c.X - (s.X + e.X) / 2; break;
        default: break;
    }
    for (const AxisPos4* to : {static_cast<const AxisPos4*>(&opposite), &s}) {
        std::string line = word;
        AppendWord(line, 'X', to->X);
        AppendWord(line, 'Y', to->Y);
        AppendWord(line, 'Z', to->Z);
        AppendWord(line, 'I', c.X);
        AppendWord(line, 'J', c.Y);
        AppendWord(line, 'K', c.Z);
        EmitLine(line);
    }
}

// The centre of an arc of radius r (negative: the longer way round) from the
// start to the end; false when the end is out of the radius's reach.
bool CentreFromRadius(GcodeReaderState& st, long double r) {
    AxisPos4 start = st.ProgPos, end = st.ArcEnd;
    long double *su = nullptr, *sv = nullptr, *eu = nullptr, *ev = nullptr, *cu = nullptr, *cv = nullptr;
    if (!PlaneAxisRefs(start, su, sv) || !PlaneAxisRefs(end, eu, ev) || !PlaneAxisRefs(st.ArcCentre, cu, cv)) return true;
    const long double chord = PlaneDistance(start, end);
    if (chord / 2 > std::fabs(r) + kRadiusSlack || r == 0) return false;
    const long double q = chord / (2 * r);
    if (q <= -1 || q >= 1) {
        // A half circle: the centre halves the chord, also for a radius a
        // rounding step too short.
        *cu = (*su + *eu) / 2;
        *cv = (*sv + *ev) / 2;
        return true;
    }
    long double angle = VectorAngle(start, end);
    angle += st.ArcClockwise ? -std::acos(q) : std::acos(q);
    *cu = *su + r * std::cos(angle);
    *cv = *sv + r * std::sin(angle);
    return true;
}

// A word of the line: its value where it was read (null when the line
// lacks the word); `v` holds it for a line read from its text.
const long double* TakeArcWord(GcodeReaderState& st, char letter, std::string& line, long double& v) {
    if (st.Words) return st.Words->Take(letter);
    return TakeReaderWord(st, letter, line, v) ? &v : nullptr;
}

// A word of a plain line whose value goes unscaled and without an offset
// (`offset` false) to `to`: copied there as its bytes, and its number's
// text given where that is the writer's text of the value, so that the
// writer need not convert it back. The value times 1 plus 0 is the value
// itself but for -0, which that sum makes 0. False, nothing done, for any
// other word.
inline bool AsRead(const GcodeReaderState& st, char letter, const long double& read, long double scale, bool offset,
            long double& to, std::string_view& text) {
    if (!st.Words || scale != 1 || offset || NegativeZero(read)) return false;
    CopyValue(to, read);
    text = st.Words->WrittenNumber(letter);
    return true;
}

}  // namespace

ArcLine ParseArcWords(GcodeReaderState& st, std::string& line, const std::string& word) {
    const long double mul = LengthMul(st);
    std::string& out = st.Out;
    st.ModalWord = word;
    const uint8_t plane = ActivePlane;
    st.ArcClockwise = ArcTurnsClockwise(word == "G2", plane);
    st.ArcEnd = st.ArcCentre = st.ProgPos;

    // The words the line is written with: the end's axes, then the centre's
    // two coordinates in the plane. They are written once all are known,
    // each as its own text where it has one (AsRead).
    WordText words[6];
    size_t count = 0;
    long double v;
    long double* end[4] = {&st.ArcEnd.X, &st.ArcEnd.Y, &st.ArcEnd.Z, &st.ArcEnd.A};
    const long double* prog[4] = {&st.ProgPos.X, &st.ProgPos.Y, &st.ProgPos.Z, &st.ProgPos.A};
    const char letters[4] = {'X', 'Y', 'Z', st.FourthAxisLetter};
    const char written[4] = {'X', 'Y', 'Z', 'A'};
    for (int i = 0; i < 4; ++i) {
        const long double* read = TakeArcWord(st, letters[i], line, v);
        if (!read) continue;
        // The fourth axis turns in degrees, whatever the program's unit.
        const long double scale = i < 3 ? mul : GcodeCfg.NasobitelSouradnic;
        std::string_view text;
        if (!AsRead(st, letters[i], *read, scale, st.Incremental, *end[i], text))
            *end[i] = *read * scale + (st.Incremental ? *prog[i] : 0);
        words[count++] = {written[i], end[i], text};
    }

    long double *cu = nullptr, *cv = nullptr;
    const bool knownPlane = PlaneAxisRefs(st.ArcCentre, cu, cv);
    const char uLetter = plane == 3 ? 'J' : 'I';
    const char vLetter = plane == 1 ? 'J' : 'K';
    std::string_view uText, vText;
    if (TakeReaderWord(st, 'R', line, v)) {
        // A radius that cannot reach the end leaves no arc to make: any
        // centre chosen for it would cut somewhere the program never said.
        if (!CentreFromRadius(st, v * mul)) {
            st.FailCause = "the arc's radius does not reach its end";
            st.FailShown = Msg(470);
            return ArcLine::Failed;
        }
    } else if (knownPlane) {
        // Centres are absolute; incremental mode and 3D-printer G-code give
        // them relative to the start.
        const bool relative = st.Incremental || (Glob.GC3Dprint && st.Fc16 == nullptr);
        AxisPos4 start = st.ProgPos;
        long double *su = nullptr, *sv = nullptr;
        PlaneAxisRefs(start, su, sv);
        const long double* uRead = TakeArcWord(st, uLetter, line, v);
        if (uRead && !AsRead(st, uLetter, *uRead, mul, relative, *cu, uText)) *cu = *uRead * mul + (relative ? *su : 0);
        const long double* vRead = TakeArcWord(st, vLetter, line, v);
        if (vRead && !AsRead(st, vLetter, *vRead, mul, relative, *cv, vText)) *cv = *vRead * mul + (relative ? *sv : 0);
        if (!ArcOnItsCircle(st, uRead || vRead)) return ArcLine::Failed;
    }

    if (PointsEqual(st.ArcEnd, st.ProgPos)) {
        WriteFullCircle(st, word);
        // The halves carry no comment; words the circle did not use stay in
        // the line for the next call or the ignored lines.
        st.PendingComment.clear();
        TakeReaderWord(st, 'N', line, v);
        out.clear();
        return ArcLine::FullCircle;
    }
    if (knownPlane) {
        words[count++] = {uLetter, cu, uText};
        words[count++] = {vLetter, cv, vText};
    }
    WriteWords(out, word, words, count);
    st.ProgPos = st.EmittedPos = st.ArcEnd;
    return ArcLine::Written;
}

}  // namespace tolvex
