/*
 * Estimates path lengths and machining times and writes them as text into LengthGrids.
 * LengthFormFill runs Fill, which sums the drawing by layer when DrawingList has entities and
 * otherwise walks the NC program by tool. Both routes yield PathSums with times in seconds, and
 * WriteRow converts these to minutes. The estimate text functions read the finished grid cells, so
 * they show what the last fill left there.
 */
#include "job/estimate/PathLengths.h"

#include <cmath>
#include <cstdio>
#include <exception>

#include "base/AppState.h"
#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Numbers.h"
#include "base/TextHelpers.h"
#include "cam/JobSetValues.h"
#include "config/Glob.h"
#include "dialogs/MessageBox.h"
#include "job/geometry/DrawingLists.h"
#include "job/geometry/Geometry4.h"
#include "job/geometry/PlineGeometry.h"
#include "job/program/GcodeWords.h"
#include "job/program/NcProgram.h"
#include "job/text/TextEntities.h"
#include "platform/Clock.h"

namespace tolvex {

TLengthGrids LengthGrids;
TLengthTexts LengthTexts;

namespace {

// Serves both as the tolerance for angles and as the smallest feed that is divided by; below it
// the time is left out.
constexpr long double kTiny = 1e-6L;
constexpr long double kTwoPi = 6.283185307179586476925286766559L;

// What the walk over one layer's objects gathers.
struct LayerWalk {
    int layer = 0;
    int count = 0;
    // Starts at the origin, so the first rapid is measured from X0 Y0.
    AxisPos4 last{};
    long double rapid = 0;    // between objects
    long double cutting = 0;
    long double back = 0;     // from each polyline's start to its end
};

AxisPos4 XY(long double x, long double y) {
    AxisPos4 p{};
    p.X = x;
    p.Y = y;
    return p;
}

void VisitPline(LayerWalk& w, const PlineEntity& pline) {
    ++w.count;
    const AxisPos4 first = XY(pline.Start.x, pline.Start.y);
    const AxisPos4 end = PlineLastEnd(pline);
    const AxisPos4 lastEnd = XY(end.X, end.Y);
    w.rapid += PlaneDistance(w.last, first);
    w.cutting += TEnPline::PlineLength(pline);
    // Straight way between start and end, the travel needed to run the same polyline again. A
    // closed polyline adds 0.
    w.back += PlaneDistance(first, lastEnd);
    w.last = lastEnd;
}

void Visit(LayerWalk& w, const EntityRecord* head, bool inGroup);

void VisitOne(LayerWalk& w, const EntityRecord* e) {
    switch (e->Kind) {
        case EkGroup: {
            const auto* g = static_cast<const GroupEntity*>(e);
            Visit(w, g->ChildHead, true);
            return;
        }
        case EkPoint: {
            const auto* p = static_cast<const PointEntity*>(e);
            ++w.count;
            const AxisPos4 at = XY(p->P.x, p->P.y);
            w.rapid += PlaneDistance(w.last, at);
            w.last = at;
            return;
        }
        case EkPline: VisitPline(w, *static_cast<const PlineEntity*>(e)); return;
        case EkText: {
            EntityRecord* strokesHead = nullptr;
            EntityRecord* strokesTail = nullptr;
            // The strokes are a temporary list owned by this case: they are counted like ordinary
            // polylines, one object per stroke, and must be released after the walk.
            TEnText::ExplodeText(static_cast<const TextEntity*>(e), strokesHead, strokesTail);
            for (const EntityRecord* s = strokesHead; s != nullptr; s = s->Next)
                if (s->Kind == EkPline) VisitPline(w, *static_cast<const PlineEntity*>(s));
            DeleteObjectList(strokesHead, strokesTail, 7);
            return;
        }
        default: ++w.count; return;  // a 3D polyline only counts
    }
}

// Groups are entered whatever their own layer, because the layer test is applied to their members
// in the nested call.
void Visit(LayerWalk& w, const EntityRecord* head, bool) {
    for (const EntityRecord* e = head; e != nullptr; e = e->Next)
        if (e->Kind == EkGroup || e->Layer == w.layer) VisitOne(w, e);
}

}  // namespace

// Walks the layer once for its distances, then turns them into times pass by pass from the
// settings of the tool with the same number. The returned length is that of a single walk, while
// the cutting time grows with the number of passes in use.
PathSums SumDrawingLayer(int layer, const EntityRecord* head) {
    LayerWalk w;
    w.layer = layer;
    Visit(w, head, false);
    // Closes the path with the way back to the origin; on a layer without objects this adds 0.
    w.rapid += PlaneDistance(w.last, AxisPos4{});
    PathSums s;
    s.length = w.cutting;
    if (w.count == 0) return s;
    const TRTool& tool = Glob.RTool[static_cast<size_t>(layer)];
    const long double count = w.count;
    const long double h = SetValues.PrejezdNadMat;
    const long double v = SetValues.Rychloposuv;
    long double prev = 0;
    for (int p = 1; p <= ToolPassCount; ++p) {
        const RToolPass& pass = tool.Passes[static_cast<size_t>(p)];
        if (!PassInUse(pass)) continue;
        if (pass.Zapich >= kTiny) {
            // Hloubka is a depth from the surface, so a pass plunges only the part below the
            // previous one. With 10 objects, depths 2 and 5 and Zapich 1, this adds 20 and then 30
            // seconds.
            s.plunge += count * (pass.Hloubka - prev) / pass.Zapich;
            prev = pass.Hloubka;
        }
        if (pass.Posuv >= kTiny) s.cutting += w.cutting / pass.Posuv;
        s.dwell += count * (tool.LaserTime + tool.ChlazTime + tool.OfukTime);
    }
    s.dwell += 4 * tool.VretTime;
    // A rapid feed of 0 leaves the rapid time out instead of failing the
    // whole estimate.
    if (PassInUse(tool.Passes[1]) && v >= kTiny) {
        // Obrob 1 runs the whole layer once per pass, so the travel between objects repeats with
        // each pass. Otherwise an object gets its passes in a row: the travel between objects
        // counts once, and w.back is added for each pass in use.
        const bool passByPass = tool.Obrob == 1;
        prev = 0;
        s.rapid = passByPass ? 0 : w.rapid / v;
        for (int p = 1; p <= ToolPassCount; ++p) {
            const RToolPass& pass = tool.Passes[static_cast<size_t>(p)];
            if (!PassInUse(pass)) continue;
            const long double between = passByPass ? w.rapid : w.back;
            // Vertical travel per object: the clearance twice, plus this depth and the previous
            // one. With a clearance of 5 and depths 2 and 5, the passes take 12 and 17.
            s.rapid += ((2 * h + pass.Hloubka + prev) * count + between) / v;
            prev = pass.Hloubka;
        }
    }
    return s;
}

namespace {

// The G words of a line as numbers: "G01" is 1, "G1.5" none. Words are
// read whole, so "G01" is no rapid and "G40" no dwell.
bool HasGWord(std::string_view line, int number) {
    for (size_t i = 0; i < line.size(); ++i) {
        if (line[i] != 'G' && line[i] != 'g') continue;
        size_t j = i + 1;
        int value = 0;
        while (j < line.size() && line[j] >= '0' && line[j] <= '9') value = value * 10 + (line[j++] - '0');
        // A G without digits, or with a decimal point after them, is passed over and the search
        // goes on, so a later G word on the line can still match.
        if (j == i + 1 || (j < line.size() && line[j] == '.')) continue;
        if (value == number) return true;
    }
    return false;
}

// A T word of one or two characters of "-", "." and digits.
bool ToolWord(std::string_view line, int& tool) {
    const size_t t = line.find_first_of("Tt");
    if (t == std::string_view::npos) return false;
    std::string digits;
    for (size_t i = t + 1; i < line.size() && digits.size() < 2; ++i) {
        const char c = line[i];
        if (!((c >= '0' && c <= '9') || c == '-' || c == '.')) break;
        digits += c;
    }
    if (digits.empty()) return false;
    char* end = nullptr;
    const long n = std::strtol(digits.c_str(), &end, 10);
    // Rejects text that is not a whole number, such as "1.", and keeps the result within 1..64,
    // which the caller uses directly as an index into its 65 sums.
    if (end == nullptr || *end != '\0' || n < 1 || n > 64) return false;
    tool = static_cast<int>(n);
    return true;
}

// The difference of the two directions is brought to the sign of the turning sense. Clockwise from
// 0 to π/2 gives π/2, which becomes -3π/2; with radius 10 the length is about 47.1. Equal
// directions count as a full circle.
long double ArcLength(const AxisPos4& from, const AxisPos4& centre, const AxisPos4& end, bool clockwise) {
    const long double r = Distance3D(from, centre);
    long double sweep = VectorAngleXY(centre, end) - VectorAngleXY(centre, from);
    if (clockwise) {
        if (std::fabs(sweep) < kTiny)
            sweep = -kTwoPi;
        else if (sweep > 0)
            sweep -= kTwoPi;
    } else {
        if (std::fabs(sweep) < kTiny)
            sweep = kTwoPi;
        else if (sweep < 0)
            sweep += kTwoPi;
    }
    return std::fabs(sweep * r);
}

}  // namespace

// Replays the program line by line, carrying position, plane, tool, feed and rapid mode from one
// line to the next. Distances and times go to the slot of the current tool; slot 0 takes what
// comes before the first T word, and Fill reads from slot 1 on.
std::array<PathSums, 65> SumNcProgram(const NcLines& program) {
    std::array<PathSums, 65> sums{};
    const TGlob& g = Glob;
    AxisPos4 cur{};
    // The replay starts at the local reference point expressed relative to the global one, so the
    // first move has a real length.
    cur.X = g.RefBodLoc.X - g.RefBodGlob.X;
    cur.Y = g.RefBodLoc.Y - g.RefBodGlob.Y;
    cur.Z = g.RefBodLoc.Z - g.RefBodGlob.Z;
    int plane = 1;
    int tool = 0;
    long double feed = g.DefaultPosuv;
    bool rapidMode = true;
    const long double rapidFeed = SetValues.Rychloposuv;
    auto rapid = [&](long double d) {
        if (rapidFeed >= kTiny) sums[static_cast<size_t>(tool)].rapid += d / rapidFeed;
    };
    auto cut = [&](long double d) {
        PathSums& s = sums[static_cast<size_t>(tool)];
        s.length += d;
        if (feed >= kTiny) s.cutting += d / feed;
    };
    for (std::string_view text : program) {
        std::string line(text.substr(0, text.find(';')));
        line = line.substr(0, line.find('('));
        line = UpperCaseStr(line);
        // A line with a plane word changes the plane and nothing else; the position stays as it
        // was.
        if (HasGWord(line, 17) || HasGWord(line, 18) || HasGWord(line, 19)) {
            plane = HasGWord(line, 17) ? 1 : HasGWord(line, 18) ? 2 : 3;
            continue;
        }
        // A feed word counts from its own line on, move lines included.
        long double f = 0;
        if (GetWordValue('F', line, f)) feed = f;
        // Both begin as the current position, so axes missing from the line keep their value.
        // Without a K word the centre also shares the start's Z, which leaves the arc radius flat
        // in XY.
        AxisPos4 end = cur, centre = cur;
        if (HasGWord(line, 0)) {
            rapidMode = true;
            // ParseArcLine answers false when the line has no coordinates; a bare G0 then changes
            // the mode without adding travel. Tool 0 keeps length corrections out of the
            // distances.
            if (ParseArcLine(line, end, centre, 0)) rapid(Distance3D(cur, end));
        } else if (HasGWord(line, 1)) {
            rapidMode = false;
            if (ParseArcLine(line, end, centre, 0)) cut(Distance3D(cur, end));
        } else if (HasGWord(line, 2) || HasGWord(line, 3)) {
            if (ParseArcLine(line, end, centre, 0)) {
                rapidMode = false;
                // The sweep is worked out for XY arcs; in the other planes the straight distance
                // from start to end is used.
                cut(plane == 1 ? ArcLength(cur, centre, end, HasGWord(line, 2)) : Distance3D(cur, end));
            }
        } else if (HasGWord(line, 4)) {
            // The reader and the generator write a dwell as "G4 X" with
            // seconds: its X is no move target.
            long double seconds = 0;
            if (GetWordValue('X', line, seconds) && seconds > 0) sums[static_cast<size_t>(tool)].dwell += seconds;
            // Leaves before the position update, so the dwell's X cannot move the current point.
            continue;
        } else {
            int t = 0;
            // The tool changes before the coordinates are handled, so a move on the same line is
            // charged to the new tool.
            if (ToolWord(line, t)) tool = t;
            if (ParseArcLine(line, end, centre, 0)) {
                // Coordinates without a G word from 0 to 4 repeat the last kind of motion. After
                // an arc they count as a straight cut, since only rapid or not is remembered.
                if (rapidMode)
                    rapid(Distance3D(cur, end));
                else
                    cut(Distance3D(cur, end));
            }
        }
        cur = end;
    }
    return sums;
}

// Values up to 1e-6 become an empty cell. 12.3456 is written as "12.346" and gets three leading
// spaces to fill nine places.
std::string FormatLengthCell(long double value) {
    if (value <= kTiny) return "";
    char buf[64];
    std::snprintf(buf, sizeof buf, "%5.3Lf", value);
    // Right-aligned in nine places; a longer number is written whole.
    std::string cell = buf;
    if (cell.size() < 9) cell.insert(0, 9 - cell.size(), ' ');
    return cell;
}

namespace {

// Column 0 belongs to the caller. Times change from seconds to minutes here, so 90 seconds appear
// as 1.500, while the length is written unchanged.
void WriteRow(std::array<std::string, LengthGridCols>& row, const PathSums& s, bool plungeColumn) {
    row[1] = FormatLengthCell(s.length);
    row[2] = plungeColumn ? FormatLengthCell(s.plunge / 60) : "";
    row[3] = FormatLengthCell(s.cutting / 60);
    row[4] = FormatLengthCell(s.rapid / 60);
    row[5] = FormatLengthCell(s.dwell / 60);
    row[6] = FormatLengthCell(s.Total() / 60);
}

void Add(PathSums& total, const PathSums& s) {
    total.length += s.length;
    total.plunge += s.plunge;
    total.cutting += s.cutting;
    total.rapid += s.rapid;
    total.dwell += s.dwell;
}

// Hours are not wrapped at 24. 3725000 ms gives "01:02:05"; the fraction of a second is dropped.
std::string HhNnSs(uint64_t ms) {
    const uint64_t s = ms / 1000;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%02llu:%02llu:%02llu", static_cast<unsigned long long>(s / 3600),
                  static_cast<unsigned long long>(s / 60 % 60), static_cast<unsigned long long>(s % 60));
    return buf;
}

// Clears the old cells, writes two heading rows and then the figures. Since the headings take rows
// 0 and 1, layer or tool n stands in row n + 1, a shift that ToolEstimateText relies on.
void Fill() {
    TLengthGrids& grids = LengthGrids;
    for (auto& row : grids.StrGrid) row.fill("");
    grids.StrGridSum.fill("");
    const TLengthTexts& texts = LengthTexts;
    const std::string& minutes = texts.StrTimeUnits;
    grids.StrGrid[0] = {"", texts.StrLengths, texts.StrEngages, texts.StrWorkFeeds, texts.StrRapidFeeds, texts.StrDwells,
                        texts.StrSum};
    grids.StrGrid[1] = {texts.StrLayers, texts.StrLengthUnits, minutes, minutes, minutes, minutes, minutes};
    for (int l = 1; l <= 64; ++l) grids.StrGrid[static_cast<size_t>(l + 1)][0] = Glob.Layer[static_cast<size_t>(l)].Name;
    PathSums total;
    // A drawing takes precedence over the program. DrawingList decides which source is used, but
    // the entities are walked from ViewList.
    if (DrawingList.Head != nullptr) {
        for (int l = 1; l <= 64; ++l) {
            const PathSums s = SumDrawingLayer(l, ViewList.Head);
            WriteRow(grids.StrGrid[static_cast<size_t>(l + 1)], s, true);
            Add(total, s);
        }
    } else {
        // The program is walked once for the whole table, whereas a drawing is walked anew for
        // each layer. The plunge column stays blank because SumNcProgram has no separate plunge
        // time.
        const std::array<PathSums, 65> sums = SumNcProgram(NcLineList);
        for (int t = 1; t <= 64; ++t) {
            WriteRow(grids.StrGrid[static_cast<size_t>(t + 1)], sums[static_cast<size_t>(t)], false);
            Add(total, sums[static_cast<size_t>(t)]);
        }
    }
    grids.StrGridSum[0] = texts.StrSum;
    WriteRow(grids.StrGridSum, total, true);
}

}  // namespace

// Standard exceptions end here with a log entry and a message, so callers carry on. Rows written
// before the failure remain in the grids, because Fill writes into them directly.
void LengthFormFill() {
    const uint64_t start = GetTickCount64ms();
    try {
        Fill();
    } catch (const std::exception& e) {
        Log.AddSysLog(std::string("Err: path length calc FAILED ErCode:") + e.what(), 3003);
        ShowMsg(Msg(308), MkError, MbOk);
        return;
    }
    Log.AddSysLog("Sys:Path length Time=" + HhNnSs(GetTickCount64ms() - start));
}

// Fills the grids before switching UiMode; the switch also happens after a failed fill, since
// LengthFormFill reports no result.
void LengthDialogShow() {
    Log.AddSysLog("Sys:TimeAproxDg Open");
    LengthFormFill();
    UiMode = UiLengthDialog;
}

void LengthDialogOk() { Log.AddSysLog("Usr:Ok"); }
void LengthDialogClose() { Log.AddSysLog("Sys:TimeAproxDg Close"); }

// Takes the total time in minutes from column 6 and strips its padding. The text is empty for a
// number outside 1..64 and for a tool without time.
std::string ToolEstimateText(int tool) {
    if (tool < 1 || tool > 64) return "";
    return Trim(LengthGrids.StrGrid[static_cast<size_t>(tool + 1)][6]);
}

std::string TotalEstimateText() { return Trim(LengthGrids.StrGridSum[6]); }

}  // namespace tolvex
