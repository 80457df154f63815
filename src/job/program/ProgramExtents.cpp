#include "job/program/ProgramExtents.h"

#include <cmath>
#include <limits>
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
constexpr long double kHuge = std::numeric_limits<long double>::infinity();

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
        d = TurnRemainder(d);
        if (d < 0) d += 2 * kPi;
        if (d <= std::fabs(sweep))
            Widen(PointOnCircle(start, centre, r, quadrants.cosine[k], quadrants.sine[k]), mn, mx);
    }
}

// Whether the square of half side r about the centre lies, in the active
// plane, within the box. The points of an arc the box takes besides its
// ends (the quadrant points and a long arc's mid point) are the centre's
// plane coordinates plus r times a cosine or a sine, which the rounding
// keeps within the square's rounded sides, and the start's other
// coordinates: within such a square, they widen the box by nothing the
// start has not, and the arc needs no angles.
bool SquareWithin(const AxisPos4& centre, long double r, const AxisPos4& mn, const AxisPos4& mx) {
    long double cu, cv, lowU, lowV, highU, highV;
    if (!PlaneCoords(centre, cu, cv) || !PlaneCoords(mn, lowU, lowV) || !PlaneCoords(mx, highU, highV)) return false;
    return cu - r >= lowU && cu + r <= highU && cv - r >= lowV && cv + r <= highV;
}

// A tool's number as the T word of a line gives it; 0 for one out of range.
void TakeTool(std::string_view code, int& tool) {
    long double v;
    if (GetWordValue('T', code, v)) {
        const long double r = std::nearbyint(v);
        tool = r > 1e9L || r < -1e9L || r != r ? 0 : static_cast<int>(r);
    }
}

// The boxes of the program last loaded, and the program they hold for.
struct KeptExtents {
    NcLines::Revision revision;
    bool held = false;
    bool firstMotionSeen = false;
    bool firstMotionMeasurable = false;
    uint8_t plane = 1;
    std::array<ExtentsFeed::ToolBox, ExtentsFeed::kTools> boxes;
};
KeptExtents kept;

bool HoldsNegativeZero(const AxisPos4& p) {
    return NegativeZero(p.X) || NegativeZero(p.Y) || NegativeZero(p.Z) || NegativeZero(p.A);
}

// The extents from the kept boxes: false in `answered` when they cannot give
// what reading the program would to the last bit.
bool KeptProgramExtents(bool machineCoords, AxisPos4& minimum, AxisPos4& maximum, bool& answered) {
    answered = false;
    if (!kept.held || !(kept.revision == NcLineList.CurrentRevision())) return false;
    // Which of two equal values a box keeps shows only in a zero's sign; a
    // zero of either sign in one box keeps the order of the program deciding.
    for (const ExtentsFeed::ToolBox& b : kept.boxes)
        if (b.used && (HoldsNegativeZero(b.min) || HoldsNegativeZero(b.max))) return false;
    AxisPos4 mn{4000, 4000, 4000, 500};
    AxisPos4 mx{-4000, -4000, -4000, -500};
    for (int tool = 0; tool < ExtentsFeed::kTools; ++tool) {
        const ExtentsFeed::ToolBox& b = kept.boxes[static_cast<size_t>(tool)];
        if (!b.used) continue;
        const bool measured =
            !Glob.MinMaxVisible || tool < 1 || tool > LayerCount || Glob.Layer[static_cast<size_t>(tool)].Show;
        if (!measured) continue;
        const long double zCorrection = machineCoords ? ToolLengthCorrection(tool) : 0;
        if (b.zBoundArc && (zCorrection != 0 || std::signbit(zCorrection))) return false;
        // Adding the same correction keeps the order of the values, so the
        // corrected extreme is the extreme corrected.
        Widen({b.min.X, b.min.Y, b.min.Z + zCorrection, b.min.A}, mn, mx);
        Widen({b.max.X, b.max.Y, b.max.Z + zCorrection, b.max.A}, mn, mx);
    }
    answered = true;
    if (kept.firstMotionSeen && !kept.firstMotionMeasurable) return false;
    ActivePlane = kept.plane;
    G52Offset = AxisPos4{};
    if (mn.X > mx.X) return false;
    minimum = mn;
    maximum = mx;
    return true;
}

}  // namespace

ExtentsFeed::ExtentsFeed() {
    for (ToolBox& b : boxes_) {
        b.min = {kHuge, kHuge, kHuge, kHuge};
        b.max = {-kHuge, -kHuge, -kHuge, -kHuge};
    }
}

void ExtentsFeed::Line(const NcLineRead& line) {
    if (line.holdsT) {
        TakeTool(line.code, tool_);
        pointWidened_ = false;
    }
    const int kind = line.kind;
    if (kind == NcNoCode) return;
    if (kind >= 0 && kind <= 3 && !firstMotionSeen_) {
        firstMotionSeen_ = true;
        firstMotionMeasurable_ = kind < 2 && line.words.present[0] && line.words.present[1] && line.words.present[2];
    }
    if (tool_ < 0 || tool_ >= kTools) {
        otherTool_ = true;
        return;
    }
    ToolBox& box = boxes_[static_cast<size_t>(tool_)];
    const AxisPos4& o = offset_;
    switch (kind) {
        case 0:
        case 1: {
            // The point from where its coordinates stand, words or the last
            // point: read back from cur_ right after the words were copied
            // there, they would wait for those copies to reach memory.
            const NcAxisWords& w = line.words;
            if (pointWidened_) {
                // Only the axes the line names: the others stand at the
                // values the last point widened this box by already.
                if (w.present[0]) Widen(w.value[0] + o.X, box.min.X, box.max.X);
                if (w.present[1]) Widen(w.value[1] + o.Y, box.min.Y, box.max.Y);
                if (w.present[2]) Widen(w.value[2] + o.Z, box.min.Z, box.max.Z);
                if (w.present[3]) Widen(w.value[3] + o.A, box.min.A, box.max.A);
            } else {
                Widen({AxisAfterWords(w, 0, cur_.X) + o.X, AxisAfterWords(w, 1, cur_.Y) + o.Y,
                       AxisAfterWords(w, 2, cur_.Z) + o.Z, AxisAfterWords(w, 3, cur_.A) + o.A},
                      box.min, box.max);
            }
            TakePointWords(w, 0, cur_);
            box.used = true;
            pointWidened_ = true;
            break;
        }
        case 2:
        case 3: {
            AxisPos4 end = cur_, centre = cur_;
            TakeArcWords(line.words, end, centre, 0);
            // As ComputeProgramExtents shifts it in work coordinates.
            const AxisPos4 shift{o.X, o.Y, o.Z + 0.0L, o.A};
            const uint8_t readerPlane = ActivePlane;
            ActivePlane = plane_;
            AddArcBox(AddPoints(cur_, shift), AddPoints(end, shift), AddPoints(centre, shift),
                      ArcTurnsClockwise(kind == 2, ActivePlane), box.min, box.max);
            ActivePlane = readerPlane;
            if (plane_ != 1 || o.Z != 0) box.zBoundArc = true;
            box.used = true;
            cur_ = end;
            pointWidened_ = false;
            break;
        }
        default: {
            // The reader keeps its own plane and local offset in the same globals.
            const uint8_t readerPlane = ActivePlane;
            const AxisPos4 readerOffset = G52Offset;
            ActivePlane = plane_;
            G52Offset = offset_;
            ApplyNcModeLine(kind, line.code);
            plane_ = ActivePlane;
            offset_ = G52Offset;
            ActivePlane = readerPlane;
            G52Offset = readerOffset;
            pointWidened_ = false;
            break;
        }
    }
}

void ExtentsFeed::Keep() const {
    kept.held = !otherTool_;
    kept.revision = NcLineList.CurrentRevision();
    kept.firstMotionSeen = firstMotionSeen_;
    kept.firstMotionMeasurable = firstMotionMeasurable_;
    kept.plane = plane_;
    kept.boxes = boxes_;
}

void AddArcBox(const AxisPos4& start, const AxisPos4& end, const AxisPos4& centre, bool clockwise,
               AxisPos4& minimum, AxisPos4& maximum) {
    const long double r = PlaneDistance(centre, start);
    if (SquareWithin(centre, r, minimum, maximum)) {
        Widen(start, minimum, maximum);
        Widen(end, minimum, maximum);
        return;
    }
    const long double a0 = VectorAngle(centre, start);
    const long double sweep = ArcSweep(start, end, centre, clockwise, a0);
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
    bool answered;
    const bool measured = KeptProgramExtents(machineCoords, minimum, maximum, answered);
    if (answered) return measured;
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
        TakeTool(code, tool);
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
