#include "job/program/CornerSmoothing.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "dialogs/LoadMessage.h"
#include "config/Glob.h"
#include "job/program/GcodeWords.h"
#include "job/geometry/Geometry4.h"
#include "job/program/NcLineClass.h"
#include "job/program/NcProgram.h"

namespace tolvex {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;

bool Holds(std::string_view s, std::string_view what) { return s.find(what) != std::string_view::npos; }

long double Distance4(const AxisPos4& a, const AxisPos4& b) {
    const long double dx = a.X - b.X, dy = a.Y - b.Y, dz = a.Z - b.Z, da = a.A - b.A;
    return std::sqrt(dx * dx + dy * dy + dz * dz + da * da);
}

// The point at distance t (in X, Y, Z) from `from` towards `to` (whose
// distance is `length`). A moves with the linear axes, as the machine moves
// them, so the point's A is the one the programmed move has there.
AxisPos4 Along(const AxisPos4& from, const AxisPos4& to, long double t, long double length) {
    const long double k = t / length;
    return {from.X + (to.X - from.X) * k, from.Y + (to.Y - from.Y) * k, from.Z + (to.Z - from.Z) * k,
            from.A + (to.A - from.A) * k};
}

// "G1 X" x " Y" y " Z" z with three decimals right-aligned in 8 characters,
// and " A" a likewise when A turns about the corner.
std::string ChamferLine(const AxisPos4& p, bool withA, std::string_view comment) {
    char buf[128];
    if (withA) {
        std::snprintf(buf, sizeof buf, "G1 X%8.3Lf Y%8.3Lf Z%8.3Lf A%8.3Lf", p.X, p.Y, p.Z, p.A);
    } else {
        std::snprintf(buf, sizeof buf, "G1 X%8.3Lf Y%8.3Lf Z%8.3Lf", p.X, p.Y, p.Z);
    }
    std::string line = buf;
    line.append(comment);
    return line;
}

// A stays put over both moves of the corner: the chamfer lines need no A
// word, every point of both moves having the same A.
bool AStill(const AxisPos4& prev, const AxisPos4& cur, const AxisPos4& next) {
    constexpr long double kSame = 0.000001L;
    return std::fabs(prev.A - cur.A) <= kSame && std::fabs(cur.A - next.A) <= kSame;
}

// The corner's two chamfer points, or false when the corner stays as it is.
bool Chamfer(const AxisPos4& prev, const AxisPos4& cur, const AxisPos4& next, AxisPos4& first, AxisPos4& second) {
    const long double a = Distance3D(prev, cur);
    const long double b = Distance3D(cur, next);
    const long double A = Distance4(prev, cur), B = Distance4(cur, next), C = Distance4(prev, next);
    const long double cosTheta = (A * A + B * B - C * C) / (2 * A * B);
    const long double limit = std::cos(kPi - Glob.MezniUhel[0] * kPi / 180);
    if (cosTheta >= limit && !Glob.ChamferAll) return false;
    if (!(cosTheta > -1 && cosTheta < 1)) return false;
    const long double theta = std::acos(cosTheta);
    const long double half = theta / 2;
    const long double maxError = Glob.MaxPathError;
    const long double t0 = maxError / std::sin(half);
    long double t = t0;
    if (a < 4 * t0 || b < 4 * t0) {
        long double deviation = maxError;
        if (a < 4 * t0) deviation = std::fmin(deviation, maxError * a / (4 * t0));
        if (b < 4 * t0) deviation = std::fmin(deviation, maxError * b / (4 * t0));
        t = deviation / std::sin(half);
    }
    if (!(2 * t * std::cos(half) > Glob.InputFiltr)) return false;
    if (!(theta > 0.01L * kPi / 180) || !(a > 0) || !(b > 0)) return false;
    first = Along(cur, prev, t, a);
    second = Along(cur, next, t, b);
    return true;
}

bool IsMotion(int kind) { return kind >= 0 && kind <= 3; }

// The point of the first motion line after `line` that holds an axis word;
// the X of a dwell is seconds, not a place.
bool NextPoint(NcLine line, AxisPos4& point) {
    for (line = line.Next(); line; line = line.Next()) {
        const std::string_view code = CodePart(line.Text());
        if (IsMotion(ClassifyNcLine(code)) && HoldsAxisWord(code)) {
            ParsePointLine(code, 0, point);
            return true;
        }
    }
    return false;
}

struct PassState {
    AxisPos4 prev;
    AxisPos4 cur;
};

// One pass; true when it changed a line. The new list is only built from the
// first change on, the lines before it being copied then.
bool SmoothingPass(PassState& s, long long lineCount) {
    LoadProgress progress(lineCount);
    int mode = Glob.PathMode;
    NcLines rebuilt;
    bool changed = false;
    long long index = 0;
    for (NcLine line = NcLineList.Head(); line; line = line.Next(), ++index) {
        progress.Step();
        const std::string_view text = line.Text();
        const std::string_view code = CodePart(text);
        size_t codeEnd = code.size();
        while (codeEnd > 0 && code[codeEnd - 1] == ' ') --codeEnd;
        const std::string_view comment = code.size() == text.size() ? std::string_view() : text.substr(codeEnd);
        if (Holds(code, "G61")) {
            mode = 0;
        } else if (Holds(code, "G64")) {
            mode = 1;
        }
        bool replaced = false;
        const bool motion = Holds(code, "G0") || Holds(code, "G1") || Holds(code, "G2") || Holds(code, "G3");
        const bool plane = Holds(code, "G17") || Holds(code, "G18") || Holds(code, "G19");
        if (!plane && motion) {
            ParsePointLine(code, 0, s.cur);
            AxisPos4 next = s.cur;
            AxisPos4 first, second;
            if (mode == 1 && Holds(code, "G1") && NextPoint(line, next) && Chamfer(s.prev, s.cur, next, first, second)) {
                if (!changed) {
                    changed = true;
                    long long i = 0;
                    for (NcLine old = NcLineList.Head(); i < index; old = old.Next(), ++i) rebuilt.Append(old.Text());
                }
                const bool withA = !AStill(s.prev, s.cur, next);
                rebuilt.Append(ChamferLine(first, withA, comment));
                rebuilt.Append(ChamferLine(second, withA, comment));
                replaced = true;
            }
            s.prev = s.cur;
        }
        if (changed && !replaced) rebuilt.Append(text);
    }
    if (changed) NcLineList = std::move(rebuilt);
    return changed;
}

// Searched in the whole line rather than its code part: a "G64" in a
// comment only costs a pass that changes nothing, and no line is cut.
bool AnyLineHoldsG64() {
    for (std::string_view text : NcLineList)
        if (Holds(text, "G64")) return true;
    return false;
}

// Chamfers are made only in continuous-path mode: without it at the start
// and without a G64 line a pass could change nothing.
void Smooth(const bool* linesHoldG64) {
    PassState s;
    const int passes = Glob.ChamferPass;
    for (int pass = 1; pass <= passes; ++pass) {
        SetLoadCaption("Počítám strojní dráhu, průchod:" + std::to_string(pass) + "/" + std::to_string(passes));
        if (pass == 1 && Glob.PathMode != 1 && !(linesHoldG64 ? *linesHoldG64 : AnyLineHoldsG64())) break;
        if (!SmoothingPass(s, static_cast<long long>(NcLineList.Count()))) break;
    }
}

}  // namespace

void SmoothCorners() { Smooth(nullptr); }
void SmoothCorners(bool linesHoldG64) { Smooth(&linesHoldG64); }

}  // namespace tolvex
