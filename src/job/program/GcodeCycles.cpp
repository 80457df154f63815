#include <cmath>

#include "base/MsgTable.h"
#include "cam/JobSetValues.h"
#include "job/program/GcodeCfg.h"
#include "job/program/GcodeReaderState.h"
#include "job/program/GcodeWords.h"

namespace tolvex {
namespace {

constexpr long double kSame = 0.000001L;
// A peck step tiny against the depth would write millions of lines: the
// pecks are limited, the last one going to the full depth.
constexpr long long kMaxPecks = 10000;

enum class Cycle { G81, G82, G83, G85, G89 };

const char* CycleName(Cycle c) {
    switch (c) {
        case Cycle::G81: return "G81";
        case Cycle::G82: return "G82";
        case Cycle::G83: return "G83";
        case Cycle::G85: return "G85";
        case Cycle::G89: return "G89";
    }
    return "";
}

// Writes the Z moves of a cycle. A Z word is written when the level changes
// (or always for pecks, or while a tool change is pending), so a cycle never
// writes a Z move to where the tool already is.
class CycleWriter {
public:
    CycleWriter(const GcodeReaderState& st, long double level, std::string carriedComment)
        : st_(st), level_(level), carried_(std::move(carriedComment)) {}

    void ZMove(const char* word, long double z, const char* comment = "", bool force = false) {
        std::string line = word;
        if (force || st_.ToolChangePending || std::fabs(z - level_) > kSame) AppendWord(line, 'Z', z);
        level_ = z;
        Finish(line, comment);
    }
    void Dwell(long double w) {
        std::string line = "G4";
        AppendWord(line, 'X', w);
        Finish(line, " ;Prodleva");
    }

private:
    void Finish(std::string& line, const char* comment) {
        // The cycle comment that had no positioning line goes with the first line.
        line += carried_;
        carried_.clear();
        line += comment;
        EmitLine(line);
    }
    const GcodeReaderState& st_;
    long double level_;
    std::string carried_;
};

// What the expansion did not use stays in the line, so that the reader lists
// it as ignored (a repeat count, polar coordinates ...): the cycle word
// itself, R (the expansion returns to the start level) and G98 (which says
// that) are used up. FC16 lists nothing and drops the rest.
void LeaveUnusedWords(GcodeReaderState& st, std::string& line) {
    if (st.Fc16 != nullptr) return line.clear();
    for (const char* word : {"G81", "G82", "G83", "G85", "G89", "G98"}) {
        for (size_t p = line.find(word); p != std::string::npos; p = line.find(word, p)) {
            const char after = p + 3 < line.size() ? line[p + 3] : ' ';
            if ((after >= '0' && after <= '9') || after == '.') {
                ++p;
                continue;
            }
            line.erase(p, 3);
        }
    }
    long double r;
    TakeReaderWord(st, 'R', line, r);
}

// The drilling position: X, Y and A of the cycle line into Target. False
// when the first cycle after a tool word lacks X or Y.
bool TakeCyclePosition(GcodeReaderState& st, std::string& line, Cycle kind) {
    const long double mul = LengthMul(st);
    const bool inc = st.Incremental;
    long double v;
    const bool hasX = TakeReaderWord(st, 'X', line, v);
    if (hasX) st.Target.X = v * mul + (inc ? st.ProgPos.X : 0);
    const bool hasY = TakeReaderWord(st, 'Y', line, v);
    if (hasY) st.Target.Y = v * mul + (inc ? st.ProgPos.Y : 0);
    if (TakeReaderWord(st, 'A', line, v)) st.Target.A = v * GcodeCfg.NasobitelSouradnic + (inc ? st.ProgPos.A : 0);
    if ((!hasX || !hasY) && st.ToolChangePending) {
        st.FailCause = std::string("the first ") + CycleName(kind) + " after a tool word lacks X or Y";
        st.FailShown = Msg(471) + " " + CycleName(kind) + Msg(472);
        return false;
    }
    return true;
}

// The rapid to the drilling position, with the cycle's comment. Returns the
// comment when no such line was written: the first Z move carries it.
std::string WritePositioning(GcodeReaderState& st, Cycle kind) {
    std::string positioning = "G0";
    const long double* target[4] = {&st.Target.X, &st.Target.Y, &st.Target.Z, &st.Target.A};
    const long double* prog[4] = {&st.ProgPos.X, &st.ProgPos.Y, &st.ProgPos.Z, &st.ProgPos.A};
    const char letters[4] = {'X', 'Y', 'Z', 'A'};
    for (int i = 0; i < 4; ++i)
        if (st.ToolChangePending || std::fabs(*target[i] - *prog[i]) > kSame)
            AppendWord(positioning, letters[i], *target[i]);
    const std::string comment = std::string(" ;Cyklus ") + CycleName(kind);
    const bool always = st.Fc16 == nullptr && (kind == Cycle::G81 || kind == Cycle::G82 || kind == Cycle::G83);
    std::string carried;
    if (always || positioning.size() > 2) {
        EmitLine(positioning + comment);
    } else {
        carried = comment;
    }
    if (kind != Cycle::G83) st.EmittedPos = st.Target;
    return carried;
}

// The cycle's depth: the Z word, or the depth the last cycle line drilled to.
long double TakeCycleDepth(GcodeReaderState& st, std::string& line, Cycle kind) {
    const bool inc = st.Incremental;
    long double v;
    long double depth = TakeReaderWord(st, 'Z', line, v) ? v * LengthMul(st) : st.CycleDepth;
    if (inc) depth += st.ProgPos.Z;
    st.LastZTravel = std::fabs(st.EmittedPos.Z - depth);
    if (inc) {
        st.CycleDepth = -st.LastZTravel;
    } else if (kind == Cycle::G83) {
        st.CycleDepth = depth;
    }
    // The next cycle line without a Z drills to the same depth.
    st.Target.Z = depth;
    return depth;
}

// Q and P are read after the depth: in FC16 the depth may be an expression
// naming a parameter (Z P1), which a P read first would take for the dwell.
// False when G83 has no peck step to go by.
bool TakePeckAndDwell(GcodeReaderState& st, std::string& line, Cycle kind) {
    const long double dwellMul = GcodeCfg.NasobitelProdlev;
    long double v;
    if (kind == Cycle::G83) {
        if (TakeReaderWord(st, 'Q', line, v)) {
            st.PeckStep = v * st.UnitScale;
            st.PeckStepSet = true;
        } else if (st.ToolChangePending || !st.PeckStepSet) {
            st.FailCause = "G83 without a peck depth (Q)";
            st.FailShown = Msg(473);
            return false;
        }
        st.CycleDwell = TakeReaderWord(st, 'P', line, v) ? v * dwellMul : 0;
    } else if (kind == Cycle::G82 || kind == Cycle::G89) {
        if (TakeReaderWord(st, 'P', line, v)) st.CycleDwell = v * dwellMul;
    }
    return true;
}

// G83: pecks of PeckStep, each back to the start level and down again to
// just above the last one.
void WritePecks(const GcodeReaderState& st, CycleWriter& w, long double start, long double depth) {
    const long double step = st.PeckStep;
    const long double dwell = st.CycleDwell;
    long long n = 1;
    if (step > 0 && std::isfinite(step)) {
        // FC16 counts one peck more than the nearest whole number of
        // steps; the pecks beyond the depth go to the depth again.
        const long double count = st.Fc16 ? std::nearbyint(st.LastZTravel / step) + 1
                                          : std::ceil(st.LastZTravel / step);
        n = count < 1 ? 1 : count > kMaxPecks ? kMaxPecks + 1 : static_cast<long long>(count);
    }
    const bool limited = n > kMaxPecks;
    if (limited) n = kMaxPecks;
    for (long long i = 1; i <= n; ++i) {
        long double z = start - static_cast<long double>(i) * step;
        if (z < depth || (i == n && limited) || !(step > 0)) z = depth;
        w.ZMove("G1", z, "", true);
        if (dwell > 0) w.Dwell(dwell);
        w.ZMove("G0", start);
        if (i < n) w.ZMove("G0", z + SetValues.VyskaZapichRez);
    }
}

void WriteZMoves(const GcodeReaderState& st, Cycle kind, long double start, long double depth,
                 const std::string& carried) {
    CycleWriter w(st, start, carried);
    const long double dwell = st.CycleDwell;
    switch (kind) {
        case Cycle::G81:
            w.ZMove("G1", depth);
            w.ZMove("G0", start, " ;Konec cyklu");
            break;
        case Cycle::G82:
            w.ZMove("G1", depth);
            w.Dwell(dwell);
            w.ZMove("G0", start, " ;Konec cyklu");
            break;
        case Cycle::G83:
            WritePecks(st, w, start, depth);
            w.ZMove("G0", start, " ;Konec cyklu");
            break;
        case Cycle::G85:
            w.ZMove("G1", depth);
            w.ZMove("G1", start, " ;Konec cyklu");
            break;
        case Cycle::G89:
            w.ZMove("G1", depth);
            if (dwell > 0) w.Dwell(dwell);
            w.ZMove("G1", start, " ;Konec cyklu");
            break;
    }
}

// The cycle stays modal; the tool stands over the hole at the start level.
void EndCycle(GcodeReaderState& st, std::string& line, Cycle kind) {
    st.ProgPos.X = st.Target.X;
    st.ProgPos.Y = st.Target.Y;
    st.ProgPos.A = st.Target.A;
    st.EmittedPos = st.ProgPos;
    LeaveUnusedWords(st, line);
    st.ModalWord = CycleName(kind);
    st.Out.clear();
    st.PendingComment.clear();
}

bool Expand(GcodeReaderState& st, std::string& line, Cycle kind) {
    st.CycleDepth = st.Incremental ? -st.LastZTravel : st.Target.Z;
    st.Target = st.ProgPos;
    const long double start = st.Target.Z;
    if (!TakeCyclePosition(st, line, kind)) return false;
    const std::string carried = WritePositioning(st, kind);
    const long double depth = TakeCycleDepth(st, line, kind);
    if (!TakePeckAndDwell(st, line, kind)) return false;
    WriteZMoves(st, kind, start, depth, carried);
    EndCycle(st, line, kind);
    return true;
}

}  // namespace

bool ExpandCycleG81(GcodeReaderState& st, std::string& line) { return Expand(st, line, Cycle::G81); }
bool ExpandCycleG82(GcodeReaderState& st, std::string& line) { return Expand(st, line, Cycle::G82); }
bool ExpandCycleG83(GcodeReaderState& st, std::string& line) { return Expand(st, line, Cycle::G83); }
bool ExpandCycleG85(GcodeReaderState& st, std::string& line) { return Expand(st, line, Cycle::G85); }
bool ExpandCycleG89(GcodeReaderState& st, std::string& line) { return Expand(st, line, Cycle::G89); }

}  // namespace tolvex
