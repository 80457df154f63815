/*
 * Passes the readers' path calls on to the job view's path buffers. The sink holds no data of its
 * own, so whoever draws through it adds to the same buffers.
 */
#include "mainwindow/view/JobViewPaths.h"

#include "job/view/PathBuffers.h"
#include "mainwindow/view/ViewCamera.h"

namespace tolvex {
namespace {

class Paths final : public ViewPathSink {
public:
    void ClearPaths() override { PathsClear(); }
    void ResetView(int keepCamera) override {
        // The arrays are finished before the view is reset, so that the reset works on the
        // complete paths.
        PathsBuilt();
        GlResetView(keepCamera != 0);
    }
    void BeginLayer(int layer) override { PathsBeginLayer(layer); }
    void AddRapid(const AxisPos4& to) override { PathsAddRapid(to); }
    void AddFeed(const AxisPos4& to) override { PathsAddFeed(to); }
    void AddArc(const AxisPos4& s, const AxisPos4& c, const AxisPos4& e, bool cw) override { PathsAddArc(s, c, e, cw); }
    void SetPrevPoint(const AxisPos4& p) override { PathsSetPrevPoint(p); }
    void SetCurPoint(const AxisPos4& p) override { PathsSetCurPoint(p); }
};

}  // namespace

ViewPathSink& JobViewPaths() {
    // Made at the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static Paths paths;
    return paths;
}

}  // namespace tolvex
