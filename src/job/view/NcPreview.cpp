/*
 * Walks the NC program once and turns its feed and arc moves into 3D polylines on the view list,
 * filed by tool layer. BuildNcPreview resets the shared layer flags, offset and plane, then passes
 * the lines in order to PreviewBuilder, which carries position and layer from one to the next.
 * Rapids and tool lines end the open polyline, and the next cutting move opens another where the
 * last move ended. Tool lines also mark their layer as used.
 */
#include "job/view/NcPreview.h"

#include <cmath>
#include <numbers>
#include <optional>

#include "base/runstate/LocalOffset.h"
#include "dialogs/LoadMessage.h"
#include "base/Log.h"
#include "config/Glob.h"
#include "job/geometry/ArcDirection.h"
#include "job/geometry/DrawingLists.h"
#include "job/program/GcodeWords.h"
#include "job/geometry/Geometry4.h"
#include "job/program/NcLineClass.h"
#include "job/program/NcLines.h"
#include "job/program/NcNumbers.h"
#include "job/program/NcProgram.h"
#include "job/geometry/PlineBuilder.h"
#include "base/MsgTable.h"
#include "job/view/ViewPaths.h"
#include "job/view/ViewState.h"

namespace tolvex {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kVertexTolerance = 0.000001L;
// A polyline is closed and a new one begun before the scratch area fills up.
constexpr int32_t kPolylineLimit = 999000;

// The tool layer a T line selects: the one or two number characters after its
// first T, forming a number from 1 to 64.
std::optional<int> ToolLayer(std::string_view code) {
    const size_t t = code.find('T');
    if (t == std::string_view::npos || t + 1 >= code.size() || !IsNumberChar(code[t + 1])) return std::nullopt;
    size_t len = 1;
    // At most two characters are taken, so "T123" selects layer 12.
    if (t + 2 < code.size() && IsNumberChar(code[t + 2])) len = 2;
    long double v;
    if (!ParseNcNumber(code.substr(t + 1, len), v) || v < 1 || v > 64) return std::nullopt;
    return static_cast<int>(v);
}

// The point at the middle of an arc: rotated about the centre by half the
// sweep in the plane, the other axes half way.
AxisPos4 ArcMidPoint(const AxisPos4& start, const AxisPos4& end, const AxisPos4& centre, long double sweep) {
    const AxisPos4 halfWay{(start.X + end.X) / 2, (start.Y + end.Y) / 2, (start.Z + end.Z) / 2,
                           (start.A + end.A) / 2};
    // Example: a start at angle 0 with a sweep of 3π/2 puts the point at 3π/4.
    return PointOnCircle(halfWay, centre, PlaneDistance(centre, start), VectorAngle(centre, start) + sweep / 2);
}

// Call Start before the first line and Close after the last. Between lines cur_ is the end of the
// last move, and whether a polyline is open is told by PlineBuilder.Kind, not by a member here.
class PreviewBuilder {
public:
    // The flags are read once, so a change during the run has no effect on it.
    PreviewBuilder() : drawPath_(Glob.UseGL && !ViewState.GLNoPath) {}

    void Line(std::string_view text) {
        std::string_view commentText;
        const std::string_view code = CodePart(text, &commentText);
        const int kind = ClassifyNcLine(code);
        switch (kind) {
            case 0:
                Close();
                ParsePointLine(code, 0, cur_);
                NcCurPos = cur_;
                if (drawPath_) GlAddRapid();
                break;
            case 1: {
                // Opened before cur_ changes, because the polyline has to begin where the tool
                // stands.
                OpenIfNone();
                // Parsed into a copy, so a line that yields no point leaves the position as it
                // was.
                AxisPos4 p = cur_;
                if (ParsePointLine(code, 0, p)) {
                    AddPline3DSegment(p, 0, kVertexTolerance);
                    cur_ = p;
                    NcCurPos = cur_;
                    if (drawPath_) GlAddFeed();
                }
                Split();
                break;
            }
            case 2:
            case 3: Arc(code, ArcTurnsClockwise(kind == 2, ActivePlane)); break;
            default: ApplyNcModeLine(kind, code); break;
        }
        // Handled after the motion, so a move on the same line still belongs to the previous
        // layer.
        if (auto layer = ToolLayer(code)) {
            // Must come before layer_ changes, since Close files the polyline under the current
            // layer_.
            Close();
            layer_ = *layer;
            Glob.RTool[static_cast<size_t>(layer_)].JmNastroje.assign(ShortStringPrefix(commentText));
            Glob.Layer[static_cast<size_t>(layer_)].Run = 1;
            Glob.Layer[static_cast<size_t>(layer_)].Use = 1;
            if (drawPath_) GlBeginLayer(layer_);
        }
    }

    void Start(const AxisPos4& at) { cur_ = at; }

    void Close() { EndPline3D(static_cast<uint8_t>(layer_), ViewList.Head, ViewList.Tail); }

private:
    void OpenIfNone() {
        if (PlineBuilder.Kind != EkPline3D) BeginPline3D(cur_.X, cur_.Y, cur_.Z);
    }

    // Call only after cur_ holds the new end point: the next piece starts there, which joins the
    // two without a gap.
    void Split() {
        if (PlineBuilder.Kind == EkPline3D && PlineBuilder.Used > kPolylineLimit) {
            Close();
            OpenIfNone();
        }
    }

    void Arc(std::string_view code, bool clockwise) {
        // Both start from the current position, which stands for whatever the line does not set.
        AxisPos4 end = cur_, centre = cur_;
        ParseArcLine(code, end, centre, 0);
        OpenIfNone();
        const long double sweep = ArcSweep(cur_, end, centre, clockwise);
        // More than half a turn is drawn as two equal arcs: 3π/2 becomes twice 3π/4. A full turn
        // needs this, as its start and end coincide and one segment would have no chord.
        if (std::fabs(sweep) > kPi) {
            AddPline3DSegment(ArcMidPoint(cur_, end, centre, sweep), sweep / 2, kVertexTolerance);
            AddPline3DSegment(end, sweep / 2, kVertexTolerance);
        } else {
            AddPline3DSegment(end, sweep, kVertexTolerance);
        }
        // Needs cur_ as the arc's start, so it runs before cur_ moves to the end.
        if (drawPath_) GlAddArc(cur_, centre, end, clockwise);
        cur_ = end;
        NcCurPos = cur_;
        Split();
    }

    bool drawPath_;
    AxisPos4 cur_;
    // Moves before the first tool line are filed on layer 1.
    int layer_ = 1;
};

}  // namespace

void BuildNcPreview() {
    Log.AddSysLog("Sys:Load NC");
    // The scratch area belongs to the load that calls this; a caller that did
    // not allocate it still gets its preview.
    std::optional<PlineAreaScope> area;
    if (!PlineBuilder.Allocated) area.emplace();
    // Line only sets these flags, so those of the previous program have to be cleared here.
    for (int i = 1; i <= ToolLayerCount; ++i) {
        Glob.Layer[static_cast<size_t>(i)].Use = 0;
        Glob.Layer[static_cast<size_t>(i)].Run = 0;
    }
    // Cleared before and after the walk, so an offset left by one program does not shift the next.
    G52Offset = AxisPos4{};
    const AxisPos4& loc = Glob.RefBodLoc;
    const AxisPos4& glob = Glob.RefBodGlob;
    PreviewBuilder builder;
    // The start is the local reference minus the global one: local X 50 and global X 20 begin at X
    // 30.
    builder.Start({loc.X - glob.X, loc.Y - glob.Y, loc.Z - glob.Z, 0});
    ActivePlane = 1;
    SetLoadCaption(Msg(108));
    LoadProgress progress(static_cast<long long>(NcLineList.Count()));
    for (std::string_view text : NcLineList) {
        progress.Step();
        builder.Line(text);
    }
    // Files the last polyline, which has no rapid after it to end it, while the scratch area still
    // exists.
    builder.Close();
    G52Offset = AxisPos4{};
}

}  // namespace tolvex
