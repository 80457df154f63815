/*
 * Writes the generator's G-code words as numbered lines and keeps the run's state in step with
 * them. The emitters pass their text to EmitNcLine, which sends it to the run's sink or to
 * NcLineList. Spindle and coolant requests are compared with the state in GenContext, so a
 * repeated one writes nothing. Moves and arcs store their end in NcCurPos, from which the object
 * procedures read where the tool stands, and then feed the preview.
 */
#include "job/generator/GcodeEmitters.h"

#include <algorithm>
#include <cmath>

#include "base/Numbers.h"
#include "config/Glob.h"
#include "job/geometry/ArcDirection.h"
#include "job/geometry/Geometry4.h"
#include "job/program/GcodeCfg.h"
#include "job/program/NcProgram.h"
#include "job/readers/DrawingFileState.h"
#include "job/view/ViewPaths.h"

namespace tolvex {
namespace {

constexpr long double kZero = 1e-6L;
constexpr size_t kMaxLine = 255;

// A coordinate that rounding left a hair off zero (a cosine of a right
// angle) is written as 0.0, not as "-0.0".
std::string Num(long double v) { return FloatToTrimStr(std::fabs(v) < 5e-13L ? 0 : v); }

void Dwell(GenContext& g, long double d) {
    // A dwell of zero or less writes no G4 line, so callers can pass an unset time.
    if (d > kZero) EmitNcLine(g, "G4 X" + Num(d));
}

// The per-tool overrides are kept for tools 1..64; the current tool may be a
// layer number or 0 when no tool line was written yet.
long double ToolOverride(const std::array<int32_t, MagazineSize + 1>& table, int tool) {
    // The check keeps the index inside the table; a number outside it gets 100 percent, which
    // leaves the value unchanged.
    if (tool < 0 || tool > MagazineSize) return 100;
    return table[static_cast<size_t>(tool)];
}

// The preview calls take no coordinates, so a move has to store its end in NcCurPos before it
// comes here.
void Preview(bool rapid) {
    if (!Glob.UseGL) return;
    if (rapid)
        GlAddRapid();
    else
        GlAddFeed();
}

const char* MoveWord(bool rapid) { return rapid ? "G0 " : "G1 "; }

}  // namespace

const TRTool& LayerTool(const GenContext& g) {
    const int n = g.Layer >= 1 && g.Layer <= ToolLayerCount ? g.Layer : 1;
    return Glob.RTool[static_cast<size_t>(n)];
}

void EmitNcLine(GenContext& g, const std::string& text) {
    if (text.empty()) return;
    ++g.LineNumber;
    std::string line = "N" + std::to_string(g.LineNumber) + " " + text;
    // The limit includes the number: "N100 " takes 5 characters and leaves 250 for the text.
    if (line.size() > kMaxLine) line.resize(kMaxLine);
    if (g.Sink)
        (*g.Sink)(ShortStringPrefix(line));
    else
        AddString(line, NcLineList);
}

void EmitSpindle(GenContext& g, long double dwell, long double speed) {
    if (std::fabs(g.LastSpindleSpeed - speed) <= kZero) return;
    if (speed <= kZero) {
        // With one tool for everything the M5 is left out and SpindleOn stays set, but the stored
        // speed still drops to the one asked, so the next real speed writes S and M3 again.
        if (!AllOneToolMnuChecked) {
            EmitNcLine(g, "M5");
            g.SpindleOn = false;
        }
        g.LastSpindleSpeed = speed;
        return;
    }
    if (Glob.RVymenaNastroje.AutomatickaVymena)
        speed = speed * ToolOverride(Glob.RVymenaNastroje.ToolsSpinOvr, g.CurrentTool) / 100;
    EmitNcLine(g, "S" + Num(speed));
    EmitNcLine(g, "M3");
    Dwell(g, dwell);
    g.SpindleOn = true;
    g.LastSpindleSpeed = speed;
}

void EmitCoolant(GenContext& g, int mode, long double dwell) {
    // Modes are compared, not words, so a change from 1 to 2 writes M7 and its dwell once more.
    if (mode == g.CoolantState) return;
    switch (mode) {
        case 0: EmitNcLine(g, "M9"); break;
        case 1:
        case 2: EmitNcLine(g, "M7"); break;
        case 3: EmitNcLine(g, "M8"); break;
        default: break;
    }
    if (mode != 0) Dwell(g, dwell);
    g.CoolantState = static_cast<uint8_t>(mode);
}

void EmitLaser(GenContext& g, bool on, long double dwell) {
    if (!LayerTool(g).UseLaser) return;
    if (on) {
        EmitNcLine(g, GcodeCfg.LaserOn + " ;zapnout laser");
        Dwell(g, dwell);
    } else {
        EmitNcLine(g, GcodeCfg.LaserOff + " ;vypnout laser");
    }
}

void EmitAirBlow(GenContext& g, int layer) {
    if (layer < 1 || layer > ToolLayerCount) return;
    const TRTool& t = Glob.RTool[static_cast<size_t>(layer)];
    if (!t.UseOfuk || t.OfukCount < 1) return;
    const std::string on = GcodeCfg.OfukOn + " ;zapnout ofuk";
    const std::string off = GcodeCfg.OfukOff + " ;vypnout ofuk";
    const std::string wait = "G4 X" + Num(t.OfukTime);
    EmitNcLine(g, on);
    EmitNcLine(g, wait);
    EmitNcLine(g, off);
    // The repetitions are counted in a byte, as the set files have always had them.
    const int more = static_cast<uint8_t>(t.OfukCount - 1);
    // The first blow has no wait in front of it, while each repetition starts with one. A count of
    // 3 gives 3 lines and then 2 times 4, 11 in all.
    for (int i = 0; i < more; ++i) {
        EmitNcLine(g, wait);
        EmitNcLine(g, on);
        EmitNcLine(g, wait);
        EmitNcLine(g, off);
    }
}

void EmitFeed(GenContext& g, bool plunge, long double feed) {
    const Axis4& v = Glob.AxisMaxSpeedIp1;
    const long double fastest = *std::max_element(v.begin(), v.end());
    // The limit is applied before and after the override, since an override above 100 could lift
    // the feed past it. With a fastest axis of 50, a feed of 80 becomes 50; an override of 120
    // makes it 60 and the second limit 50 again, while an override of 50 gives 25.
    feed = std::min(feed, fastest);
    if (Glob.RVymenaNastroje.AutomatickaVymena) {
        feed = feed * ToolOverride(Glob.RVymenaNastroje.ToolsFeedOvr, g.CurrentTool) / 100;
        feed = std::min(feed, fastest);
    }
    EmitNcLine(g, "F" + Num(feed) + (plunge ? " ;zapich" : " ;posuv"));
}

void EmitMoveZ(GenContext& g, bool rapid, long double z) {
    // Z is replaced before it is written and stored, so the line and NcCurPos agree on an XY-only
    // machine.
    if (Glob.XYOnlyMachine) z = 0;
    EmitNcLine(g, std::string(MoveWord(rapid)) + "Z" + Num(z));
    NcCurPos.Z = z;
    Preview(rapid);
}

void EmitMoveXY(GenContext& g, bool rapid, const AxisPos4& p) {
    EmitNcLine(g, std::string(MoveWord(rapid)) + "X" + Num(p.X) + " Y" + Num(p.Y));
    NcCurPos.X = p.X;
    NcCurPos.Y = p.Y;
    Preview(rapid);
}

// The written line moves X, Y and Z only; A stays where it is, and so does
// the position the preview and the executor follow.
void EmitMoveXYZ(GenContext& g, bool rapid, const AxisPos4& p) {
    const long double z = Glob.XYOnlyMachine ? 0 : p.Z;
    EmitNcLine(g, std::string(MoveWord(rapid)) + "X" + Num(p.X) + " Y" + Num(p.Y) + " Z" + Num(z));
    NcCurPos.X = p.X;
    NcCurPos.Y = p.Y;
    NcCurPos.Z = z;
    Preview(rapid);
}

void EmitMoveXYZA(GenContext& g, bool rapid, const AxisPos4& p) {
    // The copy lets Z be zeroed without touching the caller's point; the whole of it, A included,
    // then becomes the current position.
    AxisPos4 q = p;
    if (Glob.XYOnlyMachine) q.Z = 0;
    EmitNcLine(g, std::string(MoveWord(rapid)) + "X" + Num(q.X) + " Y" + Num(q.Y) + " Z" + Num(q.Z) + " A" +
                      Num(q.A));
    NcCurPos = q;
    Preview(rapid);
}

void EmitArc(GenContext& g, const AxisPos4& start, const AxisPos4& end, long double angle) {
    AxisPos4 s = start, e = end, c = start;
    long double radius = 0;
    ArcFromChord(s, e, angle, c, radius);
    // The centre is worked out before Z is flattened, so it still comes from the points as they
    // were given.
    if (Glob.XYOnlyMachine) s.Z = e.Z = c.Z = 0;
    // The word follows the one rule of the arc's sense, so that the reader and
    // the executor turn the way the angle says in every plane.
    const bool clockwise = angle < 0;
    // The rule is asked for one word, and G2 is chosen when its answer matches the wanted sense.
    // An angle of -1.5 wants clockwise: an answer of true gives G2, false gives G3.
    const bool g2 = ArcTurnsClockwise(true, ActivePlane) == clockwise;
    const std::string word = g2 ? "G2 " : "G3 ";
    // The centre is given in the plane's two axes; the third axis gets its end value only, so a
    // different height there turns the arc into a helix.
    switch (ActivePlane) {
        case 1:
            EmitNcLine(g, word + "X" + Num(e.X) + " Y" + Num(e.Y) + " Z" + Num(e.Z) + " I" + Num(c.X) + " J" +
                              Num(c.Y));
            break;
        case 2:
            EmitNcLine(g, word + "X" + Num(e.X) + " Z" + Num(e.Z) + " Y" + Num(e.Y) + " I" + Num(c.X) + " K" +
                              Num(c.Z));
            break;
        case 3:
            EmitNcLine(g, word + "Y" + Num(e.Y) + " Z" + Num(e.Z) + " X" + Num(e.X) + " J" + Num(c.Y) + " K" +
                              Num(c.Z));
            break;
        // An unknown plane writes no line, so the position and the preview are left alone too.
        default: return;
    }
    // No A word is written for an arc, so the current A is kept over the one in the end point.
    const long double a = NcCurPos.A;
    NcCurPos = e;
    NcCurPos.A = a;
    if (Glob.UseGL) GlAddArc(s, c, e, clockwise);
}

}  // namespace tolvex
