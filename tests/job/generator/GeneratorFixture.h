#pragma once
// What a test of the drawing's G-code generator needs: a program folder with
// the G-code settings (through GcodeFixture), a fixed wall clock for the
// header, tool layers at their defaults with one plain pass, set values, a
// recording preview, and helpers that build the drawing in the view list.
#include <gtest/gtest.h>

#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/Log.h"
#include "base/Operator.h"
#include "cam/JobSetValues.h"
#include "cam/ToolLayers.h"
#include "config/Glob.h"
#include "job/GcodeTestSupport.h"
#include "job/generator/ClampAreas.h"
#include "job/generator/GcodeGenerator.h"
#include "job/geometry/DrawingLists.h"
#include "job/geometry/Entities.h"
#include "job/geometry/Geometry4.h"
#include "job/program/NcProgram.h"
#include "job/readers/DrawingLoadOptions.h"
#include "job/view/ViewPaths.h"
#include "platform/WallClock.h"
#include "support/ScriptedOperator.h"
#include "job/program/LoadedJob.h"

namespace tolvex::test {

// The preview's moves as texts, numbers rounded to 1e-6 so that a program
// read back from its text compares with the one that wrote it.
class PreviewMoves final : public ViewPathSink {
public:
    void ClearPaths() override {}
    void ResetView(int) override {}
    void BeginLayer(int) override {}
    // A move that goes nowhere draws nothing (the reader does not pass it on).
    void AddRapid(const AxisPos4& to) override { Move("rapid ", to); }
    void AddFeed(const AxisPos4& to) override { Move("feed ", to); }
    void AddArc(const AxisPos4& s, const AxisPos4& c, const AxisPos4& e, bool cw) override {
        moves.push_back("arc " + P(s) + " c " + P(c) + " to " + P(e) + (cw ? " cw" : " ccw"));
        last_ = P(e);
    }
    void SetPrevPoint(const AxisPos4&) override {}
    void SetCurPoint(const AxisPos4&) override {}

    static std::string N(long double v) {
        char buf[48];
        std::snprintf(buf, sizeof buf, "%.5Lf", v);
        std::string s = buf;
        return s == "-0.00000" ? "0.00000" : s;
    }
    static std::string P(const AxisPos4& p) { return N(p.X) + "," + N(p.Y) + "," + N(p.Z); }
    std::vector<std::string> moves;

private:
    void Move(const char* kind, const AxisPos4& to) {
        const std::string p = P(to);
        if (p != last_) moves.push_back(kind + p);
        last_ = p;
    }
    std::string last_;
};

inline LocalDateTime FixedNow() { return {2026, 3, 14, 9, 26, 53, 0}; }

class GeneratorFixture {
public:
    GeneratorFixture() : opScope_(op) {
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(500);
        SetLocalNowSource(FixedNow);
        InitTool();
        for (int n = 1; n <= ToolLayerCount; ++n) {
            TRTool& t = Glob.RTool[static_cast<size_t>(n)];
            t.JmNastroje = "Fréza " + std::to_string(n);
            t.VretTime = 0;
            t.OfukCount = 0;
            t.Passes[1] = {1, 2, 10, 12000};
            Glob.Layer[static_cast<size_t>(n)].Run = 1;
        }
        SetValues.PrejezdNadMat = 5;
        SetValues.PrejezdNadUpin = 10;
        SetValues.VyskaZapichRez = 1;
        Glob.AxisMaxSpeedIp1 = {100, 100, 50, 20};
        Glob.RefBodGlob = Glob.RefBodLoc = AxisPos4{};
        Glob.RefBodGlob.Z = -100;  // machine Z 0 lies 100 above the work's zero
        LoadedJob.JobFileName = "vykres.ydf";
        ActivePlane = 1;
        DrawingPlane = 1;
        NcCurPos = AxisPos4{};
    }
    ~GeneratorFixture() {
        FreeJobLists();
        DeleteObjectList(ClampAreas.Head, ClampAreas.Tail, 5);
        SetLocalNowSource(nullptr);
        ActivePlane = 1;
        DrawingPlane = 1;
    }
    GeneratorFixture(const GeneratorFixture&) = delete;
    GeneratorFixture& operator=(const GeneratorFixture&) = delete;

    static TRTool& Tool(int n) { return Glob.RTool[static_cast<size_t>(n)]; }

    static PointEntity* Point(long double x, long double y, uint8_t layer, EntityList& list = ViewList) {
        TEnPoint::CreatePoint({x, y}, layer, list.Head, list.Tail);
        return static_cast<PointEntity*>(list.Tail);
    }
    // A polyline from `start` through the segments (angle, end x, end y).
    static PlineEntity* Pline(PointXY start, std::initializer_list<PlineSegment> segs, uint8_t layer,
                              EntityList& list = ViewList) {
        PlineEntity* p = NewPlineEntity(static_cast<int>(segs.size()), layer);
        p->Start = start;
        int k = 0;
        for (const PlineSegment& s : segs) p->Segments()[k++] = s;
        ListAppend(p, list.Head, list.Tail);
        return p;
    }
    static PlineEntity* Square(long double x, long double y, long double size, uint8_t layer,
                               EntityList& list = ViewList) {
        return Pline({x, y}, {{0, x + size, y}, {0, x + size, y + size}, {0, x, y + size}, {0, x, y}}, layer, list);
    }
    static Pline3DEntity* Pline3D(AxisPos4 start, std::initializer_list<Pline3DSegment> segs, uint8_t layer) {
        Pline3DEntity* p = NewPline3DEntity(static_cast<int>(segs.size()), layer);
        p->StartX = start.X;
        p->StartY = start.Y;
        p->StartZ = start.Z;
        int k = 0;
        for (const Pline3DSegment& s : segs) p->Segments()[k++] = s;
        ListAppend(p, ViewList.Head, ViewList.Tail);
        return p;
    }

    // Runs the generator over the view list; the lines without their numbers.
    std::vector<std::string> Generate() {
        NcLineList.Clear();
        ViewPathSinkScope scope(preview);
        GenerateGcode(ViewList.Head);
        numbered = gcode.Lines();
        std::vector<std::string> out;
        for (const std::string& l : numbered) {
            const size_t blank = l.find(' ');
            out.push_back(blank == std::string::npos ? l : l.substr(blank + 1));
        }
        return out;
    }
    // The lines after the header's "G90".
    std::vector<std::string> Body() {
        std::vector<std::string> all = Generate();
        for (size_t i = 0; i < all.size(); ++i)
            if (all[i] == "G90") return {all.begin() + static_cast<long>(i) + 1, all.end()};
        return {};
    }

    GcodeFixture gcode;
    ScriptedOperator op;
    PreviewMoves preview;
    std::vector<std::string> numbered;

private:
    OperatorScope opScope_;
};

// Counts the lines equal to `text`.
inline int Count(const std::vector<std::string>& lines, const std::string& text) {
    int n = 0;
    for (const std::string& l : lines) n += l == text;
    return n;
}

}  // namespace tolvex::test
