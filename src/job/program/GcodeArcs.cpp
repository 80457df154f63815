#include <cmath>

#include "config/Glob.h"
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

}  // namespace

ArcLine ParseArcWords(GcodeReaderState& st, std::string& line, const std::string& word) {
    const long double mul = LengthMul(st);
    std::string& out = st.Out;
    st.ModalWord = word;
    const uint8_t plane = ActivePlane;
    st.ArcClockwise = ArcTurnsClockwise(word == "G2", plane);
    st.ArcEnd = st.ArcCentre = st.ProgPos;
    out = word;

    long double v;
    long double* end[4] = {&st.ArcEnd.X, &st.ArcEnd.Y, &st.ArcEnd.Z, &st.ArcEnd.A};
    const long double* prog[4] = {&st.ProgPos.X, &st.ProgPos.Y, &st.ProgPos.Z, &st.ProgPos.A};
    const char letters[4] = {'X', 'Y', 'Z', st.FourthAxisLetter};
    const char written[4] = {'X', 'Y', 'Z', 'A'};
    for (int i = 0; i < 4; ++i) {
        if (!TakeReaderWord(st, letters[i], line, v)) continue;
        // The fourth axis turns in degrees, whatever the program's unit.
        const long double value = i < 3 ? v * mul : v * GcodeCfg.NasobitelSouradnic;
        *end[i] = value + (st.Incremental ? *prog[i] : 0);
        AppendWord(out, written[i], *end[i]);
    }

    long double *cu = nullptr, *cv = nullptr;
    const bool knownPlane = PlaneAxisRefs(st.ArcCentre, cu, cv);
    if (TakeReaderWord(st, 'R', line, v)) {
        // A radius that cannot reach the end leaves no arc to make: any
        // centre chosen for it would cut somewhere the program never said.
        if (!CentreFromRadius(st, v * mul)) {
            st.FailCause = "the arc's radius does not reach its end";
            st.FailShown = "poloměr oblouku nedosáhne do jeho koncového bodu";
            return ArcLine::Failed;
        }
    } else if (knownPlane) {
        const char uLetter = plane == 3 ? 'J' : 'I';
        const char vLetter = plane == 1 ? 'J' : 'K';
        // Centres are absolute; incremental mode and 3D-printer G-code give
        // them relative to the start.
        const bool relative = st.Incremental || (Glob.GC3Dprint && st.Fc16 == nullptr);
        AxisPos4 start = st.ProgPos;
        long double *su = nullptr, *sv = nullptr;
        PlaneAxisRefs(start, su, sv);
        if (TakeReaderWord(st, uLetter, line, v)) *cu = v * mul + (relative ? *su : 0);
        if (TakeReaderWord(st, vLetter, line, v)) *cv = v * mul + (relative ? *sv : 0);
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
    switch (plane) {
        case 1: AppendWord(out, 'I', st.ArcCentre.X), AppendWord(out, 'J', st.ArcCentre.Y); break;
        case 2: AppendWord(out, 'I', st.ArcCentre.X), AppendWord(out, 'K', st.ArcCentre.Z); break;
        case 3: AppendWord(out, 'J', st.ArcCentre.Y), AppendWord(out, 'K', st.ArcCentre.Z); break;
        default: break;
    }
    st.ProgPos = st.EmittedPos = st.ArcEnd;
    return ArcLine::Written;
}

}  // namespace tolvex
