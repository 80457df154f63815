#include "job/program/ProgramExtents.h"

#include <cmath>
#include <numbers>

#include "base/runstate/LocalOffset.h"
#include "dialogs/LoadMessage.h"
#include "config/Glob.h"
#include "job/geometry/ArcDirection.h"
#include "job/program/GcodeWords.h"
#include "job/geometry/Geometry4.h"
#include "job/program/NcLineClass.h"
#include "job/program/NcProgram.h"

namespace tolvex {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

void Widen(long double v, long double& mn, long double& mx) {
    if (v < mn) mn = v;
    if (v > mx) mx = v;
}

void Widen(const AxisPos4& p, AxisPos4& mn, AxisPos4& mx) {
    Widen(p.X, mn.X, mx.X);
    Widen(p.Y, mn.Y, mx.Y);
    Widen(p.Z, mn.Z, mx.Z);
    Widen(p.A, mn.A, mx.A);
}

// The quadrant directions and their cosines and sines, worked out once
// rather than for every arc of a long program. They are the library's own
// values at run time (cos(π/2) is not exactly 0), so the box comes out to
// the last bit as it did when every arc took them.
struct Quadrants {
    long double angle[4], cosine[4], sine[4];
    Quadrants() {
        for (int k = 0; k < 4; ++k) {
            // Not folded by the compiler, whose rounding may differ.
            volatile long double q = k * kPi / 2;
            angle[k] = q;
            cosine[k] = std::cos(angle[k]);
            sine[k] = std::sin(angle[k]);
        }
    }
};

// One piece of at most half a turn: its ends and the quadrant points it passes.
void PieceBox(const AxisPos4& start, const AxisPos4& end, const AxisPos4& centre, long double r, long double a0,
              long double sweep, AxisPos4& mn, AxisPos4& mx) {
    static const Quadrants quadrants;
    Widen(start, mn, mx);
    Widen(end, mn, mx);
    for (int k = 0; k < 4; ++k) {
        const long double q = quadrants.angle[k];
        long double d = sweep >= 0 ? q - a0 : a0 - q;
        d = std::fmod(d, 2 * kPi);
        if (d < 0) d += 2 * kPi;
        if (d <= std::fabs(sweep))
            Widen(PointOnCircle(start, centre, r, quadrants.cosine[k], quadrants.sine[k]), mn, mx);
    }
}

}  // namespace

void AddArcBox(const AxisPos4& start, const AxisPos4& end, const AxisPos4& centre, bool clockwise,
               AxisPos4& minimum, AxisPos4& maximum) {
    const long double sweep = ArcSweep(start, end, centre, clockwise);
    const long double r = PlaneDistance(centre, start);
    const long double a0 = VectorAngle(centre, start);
    if (std::fabs(sweep) <= kPi) {
        PieceBox(start, end, centre, r, a0, sweep, minimum, maximum);
        return;
    }
    AxisPos4 mid = PointOnCircle(start, centre, r, a0 + sweep / 2);
    PieceBox(start, mid, centre, r, a0, sweep / 2, minimum, maximum);
    PieceBox(mid, end, centre, r, a0 + sweep / 2, sweep / 2, minimum, maximum);
}

bool ComputeProgramExtents(bool machineCoords, AxisPos4& minimum, AxisPos4& maximum) {
    SetLoadCaption(machineCoords ? "Počítám minima a maxima (MCS)" : "Počítám minima a maxima (WCS)");
    // The start point: the first motion must be a linear move with X, Y and Z.
    // Plane and other mode lines before it do not count as motions.
    AxisPos4 cur;
    for (NcLine line = NcLineList.Head(); line; line = line.Next()) {
        const std::string_view code = CodePart(line.Text());
        const int kind = ClassifyNcLine(code);
        if (kind < 0 || kind > 3) continue;
        if (kind >= 2) return false;
        long double v;
        if (!GetWordValue('X', code, v) || !GetWordValue('Y', code, v) || !GetWordValue('Z', code, v)) return false;
        ParsePointLine(code, 0, cur);
        break;
    }

    AxisPos4 mn{4000, 4000, 4000, 500};
    AxisPos4 mx{-4000, -4000, -4000, -500};
    ActivePlane = 1;
    int tool = 0;
    G52Offset = AxisPos4{};
    LoadProgress progress(static_cast<long long>(NcLineList.Count()));
    for (NcLine line = NcLineList.Head(); line; line = line.Next()) {
        progress.Step();
        const std::string_view code = CodePart(line.Text());
        long double v;
        if (GetWordValue('T', code, v)) {
            const long double r = std::nearbyint(v);
            tool = r > 1e9L || r < -1e9L || r != r ? 0 : static_cast<int>(r);
        }
        const int kind = ClassifyNcLine(code);
        if (kind == NcNoCode) continue;
        const bool measured =
            !Glob.MinMaxVisible || tool < 1 || tool > LayerCount || Glob.Layer[static_cast<size_t>(tool)].Show;
        // Machine Z is where the tool tip goes: the programmed Z plus the length correction.
        const long double zCorrection = machineCoords ? ToolLengthCorrection(tool) : 0;
        const AxisPos4& o = G52Offset;
        switch (kind) {
            case 0:
            case 1: {
                ParsePointLine(code, 0, cur);
                if (measured) Widen({cur.X + o.X, cur.Y + o.Y, cur.Z + o.Z + zCorrection, cur.A + o.A}, mn, mx);
                break;
            }
            case 2:
            case 3: {
                AxisPos4 end = cur, centre = cur;
                ParseArcLine(code, end, centre, 0);
                if (measured) {
                    const AxisPos4 shift{o.X, o.Y, o.Z + zCorrection, o.A};
                    AddArcBox(AddPoints(cur, shift), AddPoints(end, shift), AddPoints(centre, shift),
                              ArcTurnsClockwise(kind == 2, ActivePlane), mn, mx);
                }
                cur = end;
                break;
            }
            default: ApplyNcModeLine(kind, code); break;
        }
    }
    G52Offset = AxisPos4{};
    // Nothing measured (no motion, or only on hidden layers): a box with its
    // minimum above its maximum would read as limits.
    if (mn.X > mx.X) return false;
    minimum = mn;
    maximum = mx;
    return true;
}

}  // namespace tolvex
