#include "job/program/NcPreview.h"

#include <array>
#include <cmath>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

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
#include "base/MsgTable.h"
#include "job/view/ViewPaths.h"
#include "job/ViewState.h"
#include "platform/BigBlocks.h"

namespace tolvex {
namespace {

constexpr long double kPi = std::numbers::pi_v<long double>;
constexpr long double kVertexTolerance = 0.000001L;
// A polyline is closed and a new one begun after this many segments, so
// that no record grows without bound and two records fill one of the big
// blocks previews are packed in (job/geometry/Entities.cpp): at the
// drawing's 3D limit (job/geometry/PlineBuilder.h) a quarter of every block
// stayed unused, a fifth of a long program's preview.
constexpr size_t kPolylineSegments = (kBigBlockAlign / 2 - 256) / sizeof(PathSegment3D);

// The tool layer a T line selects: the one or two number characters after its
// first T, forming a number from 1 to 64.
std::optional<int> ToolLayer(std::string_view code) {
    const size_t t = code.find('T');
    if (t == std::string_view::npos || t + 1 >= code.size() || !IsNumberChar(code[t + 1])) return std::nullopt;
    size_t len = 1;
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
    return PointOnCircle(halfWay, centre, PlaneDistance(centre, start), VectorAngle(centre, start) + sweep / 2);
}

// The preview's polyline under construction. The previous end is kept at the
// program's own precision, so which segments are too short to keep does not
// depend on how the kept ones are stored.
class PathPolyline {
public:
    bool Open() const { return open_; }

    void Begin(const AxisPos4& at) {
        segments_.clear();
        start_ = prev_ = at;
        open_ = true;
    }

    void Add(const AxisPos4& end, long double angle) { Add(end.X, end.Y, end.Z, angle); }

    // The end's coordinates where they stand: a point put together just
    // before would be read back while its copies are still on the way to
    // memory, which stalls the processor on every line.
    void Add(const long double& x, const long double& y, const long double& z, long double angle) {
        if (!open_ || WithinDistance3D(prev_, x, y, z, kVertexTolerance)) return;
        segments_.push_back(
            {static_cast<double>(angle), static_cast<double>(x), static_cast<double>(y), static_cast<double>(z)});
        CopyValue(prev_.X, x);
        CopyValue(prev_.Y, y);
        CopyValue(prev_.Z, z);
        prev_.A = 0;
    }

    bool Full() const { return open_ && segments_.size() >= kPolylineSegments; }

    // Appends the polyline (also one without a segment) to the list.
    void End(uint8_t layer, EntityList& list) {
        if (!open_) return;
        Path3DEntity* pl = NewPath3DEntity(static_cast<int>(segments_.size()), layer, segments_.data());
        pl->StartX = static_cast<double>(start_.X);
        pl->StartY = static_cast<double>(start_.Y);
        pl->StartZ = static_cast<double>(start_.Z);
        ListAppend(pl, list.Head, list.Tail);
        segments_.clear();
        open_ = false;
    }

private:
    std::vector<PathSegment3D> segments_;
    AxisPos4 start_, prev_;
    bool open_ = false;
};

// Builds the preview line by line into `list`. What it sets beside the
// list (the layers in use, the tool names, the current NC position) waits
// for Finish, so that a preview built while the program is being read
// leaves them alone until the program is complete.
class PreviewBuilder {
public:
    PreviewBuilder(bool drawPath, EntityList& list) : drawPath_(drawPath), list_(list) {}

    void Line(const NcLineRead& line) {
        const std::string_view code = line.code;
        switch (line.kind) {
            case 0:
                Close();
                TakePointWords(line.words, 0, cur_);
                Moved();
                if (drawPath_) GlAddRapid();
                break;
            case 1: {
                OpenIfNone();
                const NcAxisWords& w = line.words;
                if (w.present[0] || w.present[1] || w.present[2] || w.present[3]) {
                    path_.Add(AxisAfterWords(w, 0, cur_.X), AxisAfterWords(w, 1, cur_.Y), AxisAfterWords(w, 2, cur_.Z),
                              0);
                    TakePointWords(w, 0, cur_);
                    Moved();
                    if (drawPath_) GlAddFeed();
                }
                Split();
                break;
            }
            case 2:
            case 3: Arc(line.words, ArcTurnsClockwise(line.kind == 2, ActivePlane)); break;
            default: ApplyNcModeLine(line.kind, code); break;
        }
        if (auto layer = line.holdsT ? ToolLayer(code) : std::nullopt) {
            Close();
            layer_ = *layer;
            const auto l = static_cast<size_t>(layer_);
            toolName_[l].assign(ShortStringPrefix(line.comment));
            named_[l] = true;
            if (drawPath_) GlBeginLayer(layer_);
        }
    }

    void Start(const AxisPos4& at) { cur_ = at; }

    // Closes the last polyline and sets the layers the program uses, their
    // tool names and the current NC position.
    void Finish() {
        Close();
        for (int i = 1; i <= ToolLayerCount; ++i) {
            const auto l = static_cast<size_t>(i);
            Glob.Layer[l].Use = named_[l];
            Glob.Layer[l].Run = named_[l];
            if (named_[l]) Glob.RTool[l].JmNastroje = toolName_[l];
        }
        if (moved_) NcCurPos = cur_;
    }

private:
    void Close() { path_.End(static_cast<uint8_t>(layer_), list_); }

    // The view's sink draws from the shared position, so it follows every move.
    void Moved() {
        moved_ = true;
        if (drawPath_) NcCurPos = cur_;
    }

    void OpenIfNone() {
        if (!path_.Open()) path_.Begin({cur_.X, cur_.Y, cur_.Z, 0});
    }

    void Split() {
        if (path_.Full()) {
            Close();
            OpenIfNone();
        }
    }

    void Arc(const NcAxisWords& words, bool clockwise) {
        AxisPos4 end = cur_, centre = cur_;
        TakeArcWords(words, end, centre, 0);
        OpenIfNone();
        const long double sweep = ArcSweep(cur_, end, centre, clockwise);
        if (std::fabs(sweep) > kPi) {
            path_.Add(ArcMidPoint(cur_, end, centre, sweep), sweep / 2);
            path_.Add(end, sweep / 2);
        } else {
            path_.Add(end, sweep);
        }
        if (drawPath_) GlAddArc(cur_, centre, end, clockwise);
        cur_ = end;
        Moved();
        Split();
    }

    bool drawPath_;
    EntityList& list_;
    PathPolyline path_;
    AxisPos4 cur_;
    bool moved_ = false;
    int layer_ = 1;
    std::array<bool, ToolLayerCount + 1> named_{};
    std::array<std::string, ToolLayerCount + 1> toolName_;
};

// Where the preview of a program starts: the machine's zero in program coordinates.
AxisPos4 PreviewStart() {
    const AxisPos4& loc = Glob.RefBodLoc;
    const AxisPos4& glob = Glob.RefBodGlob;
    return {loc.X - glob.X, loc.Y - glob.Y, loc.Z - glob.Z, 0};
}

}  // namespace

void BuildNcPreview() {
    Log.AddSysLog("Sys:Load NC");
    G52Offset = AxisPos4{};
    PreviewBuilder builder(Glob.UseGL && !ViewState.GLNoPath, ViewList);
    const PathsBuildingScope building;
    builder.Start(PreviewStart());
    ActivePlane = 1;
    SetLoadCaption(Msg(108));
    LoadProgress progress(static_cast<long long>(NcLineList.Count()));
    NcLineRead line;
    for (std::string_view text : NcLineList) {
        progress.Step();
        ReadNcLine(text, line);
        builder.Line(line);
    }
    builder.Finish();
    G52Offset = AxisPos4{};
}

bool NcPreviewFeed::Serves() { return !(Glob.UseGL && !ViewState.GLNoPath); }

struct NcPreviewFeed::Builder : PreviewBuilder {
    using PreviewBuilder::PreviewBuilder;
};

NcPreviewFeed::NcPreviewFeed() : builder_(std::make_unique<Builder>(false, list_)) { builder_->Start(PreviewStart()); }

NcPreviewFeed::~NcPreviewFeed() { DeleteObjectList(list_.Head, list_.Tail, 1); }

void NcPreviewFeed::Line(const NcLineRead& line) {
    // Moves and the lines that set nothing leave the globals alone.
    if (line.kind == 0 || line.kind == 1 || line.kind == NcNoCode) {
        builder_->Line(line);
        return;
    }
    // An arc reads the plane and sets nothing.
    if (line.kind == 2 || line.kind == 3) {
        const uint8_t readerPlane = ActivePlane;
        ActivePlane = plane_;
        builder_->Line(line);
        ActivePlane = readerPlane;
        return;
    }
    // The reader keeps its own plane and local offset in the same globals.
    const uint8_t readerPlane = ActivePlane;
    const AxisPos4 readerOffset = G52Offset;
    ActivePlane = plane_;
    G52Offset = offset_;
    builder_->Line(line);
    plane_ = ActivePlane;
    offset_ = G52Offset;
    ActivePlane = readerPlane;
    G52Offset = readerOffset;
}

void NcPreviewFeed::Commit() {
    Log.AddSysLog("Sys:Load NC");
    SetLoadCaption(Msg(108));
    builder_->Finish();
    while (EntityRecord* r = list_.Head) {
        Unlink(r, list_.Head, list_.Tail);
        ListAppend(r, ViewList.Head, ViewList.Tail);
    }
    ActivePlane = plane_;
    G52Offset = AxisPos4{};
}

}  // namespace tolvex
