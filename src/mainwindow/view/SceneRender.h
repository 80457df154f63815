#pragma once
#include <cstdint>
#include <string>

#include "job/view/PathBuffers.h"

namespace tolvex {

// The fixed-function GL calls one frame of the job view needs. The view form
// implements them on the GL context; tests record them.
enum class GlPrim : uint8_t { Points, Lines, LineStrip, LineLoop, Quads };

class GlCalls {
public:
    virtual ~GlCalls() = default;
    virtual void ClearColor(float r, float g, float b, float a) = 0;
    virtual void Clear() = 0;
    virtual void LoadIdentity() = 0;
    virtual void Translate(float x, float y, float z) = 0;
    virtual void Rotate(float degrees, float x, float y, float z) = 0;
    virtual void Color(float r, float g, float b, float a) = 0;
    virtual void LineWidth(float w) = 0;
    virtual void PointSize(float s) = 0;
    // Points drawn round with smoothed edges (the view's state), or, off,
    // as plain squares of their size.
    virtual void PointSmooth(bool on) = 0;
    // Blending with what is drawn (the view's state), or, off, each pixel
    // written as drawn: the same picture for an opaque colour, which a
    // software GL then writes without reading what lies under it.
    virtual void Blend(bool on) = 0;
    // Stipple off when factor is 0.
    virtual void LineStipple(int factor, uint16_t pattern) = 0;
    // Immediate mode: the primitive through the given vertices.
    virtual void Draw(GlPrim prim, const TVertex* vertices, int count) = 0;
    // An indexed draw of the first `count` vertices of a path array; without
    // indices the first `count` vertices in order.
    virtual void DrawArray(GlPrim prim, const TVertex* vertices, const int32_t* indices, int count) = 0;
    // A bitmap (rows bottom-up, least significant bit first, byte-aligned
    // rows) with its origin at the projected point.
    virtual void Bitmap(float x, float y, float z, int width, int height, float originX, float originY,
                        const uint8_t* bits) = 0;
    // The overlay: pixel coordinates over the viewport, y downwards, with
    // lighting, depth test, texturing and blending off until its end.
    virtual void BeginOverlay(int width, int height) = 0;
    virtual void EndOverlay() = 0;
    // A bitmap at a pixel position of the overlay.
    virtual void OverlayBitmap(float x, float y, int width, int height, float originX, float originY,
                               const uint8_t* bits) = 0;
    // A picture of the frame as drawn so far, kept under `key` for a later
    // frame: KeepPicture keeps it (in place of any kept before),
    // RestorePicture puts it back over the whole viewport when the one kept
    // has that key and says whether it did. Calls that keep no pictures (the
    // default) make every frame draw whole.
    virtual void KeepPicture(uint64_t key) { (void)key; }
    virtual bool RestorePicture(uint64_t key) { (void)key; return false; }
};

// Calls that do nothing: the base of a recorder that notes only some of
// them, or of calls that cost nothing beside the view's own code.
class SilentGlCalls : public GlCalls {
public:
    void ClearColor(float, float, float, float) override {}
    void Clear() override {}
    void LoadIdentity() override {}
    void Translate(float, float, float) override {}
    void Rotate(float, float, float, float) override {}
    void Color(float, float, float, float) override {}
    void LineWidth(float) override {}
    void PointSize(float) override {}
    void PointSmooth(bool) override {}
    void Blend(bool) override {}
    void LineStipple(int, uint16_t) override {}
    void Draw(GlPrim, const TVertex*, int) override {}
    void DrawArray(GlPrim, const TVertex*, const int32_t*, int) override {}
    void Bitmap(float, float, float, int, int, float, float, const uint8_t*) override {}
    void BeginOverlay(int, int) override {}
    void EndOverlay() override {}
    void OverlayBitmap(float, float, int, int, float, float, const uint8_t*) override {}
};

// Calls that pass everything on to other calls: the base of a decorator
// that changes or counts only some of them.
class ForwardingGlCalls : public GlCalls {
public:
    explicit ForwardingGlCalls(GlCalls& inner) : inner_(inner) {}
    void ClearColor(float r, float g, float b, float a) override { inner_.ClearColor(r, g, b, a); }
    void Clear() override { inner_.Clear(); }
    void LoadIdentity() override { inner_.LoadIdentity(); }
    void Translate(float x, float y, float z) override { inner_.Translate(x, y, z); }
    void Rotate(float d, float x, float y, float z) override { inner_.Rotate(d, x, y, z); }
    void Color(float r, float g, float b, float a) override { inner_.Color(r, g, b, a); }
    void LineWidth(float w) override { inner_.LineWidth(w); }
    void PointSize(float s) override { inner_.PointSize(s); }
    void PointSmooth(bool on) override { inner_.PointSmooth(on); }
    void Blend(bool on) override { inner_.Blend(on); }
    void LineStipple(int factor, uint16_t pattern) override { inner_.LineStipple(factor, pattern); }
    void Draw(GlPrim prim, const TVertex* v, int count) override { inner_.Draw(prim, v, count); }
    void DrawArray(GlPrim prim, const TVertex* v, const int32_t* idx, int count) override {
        inner_.DrawArray(prim, v, idx, count);
    }
    void Bitmap(float x, float y, float z, int w, int h, float ox, float oy, const uint8_t* bits) override {
        inner_.Bitmap(x, y, z, w, h, ox, oy, bits);
    }
    void BeginOverlay(int width, int height) override { inner_.BeginOverlay(width, height); }
    void EndOverlay() override { inner_.EndOverlay(); }
    void OverlayBitmap(float x, float y, int w, int h, float ox, float oy, const uint8_t* bits) override {
        inner_.OverlayBitmap(x, y, w, h, ox, oy, bits);
    }
    void KeepPicture(uint64_t key) override { inner_.KeepPicture(key); }
    bool RestorePicture(uint64_t key) override { return inner_.RestorePicture(key); }

private:
    GlCalls& inner_;
};

// Text in the overlay font from pixel (x, y) of the overlay; with `setup` the
// overlay is begun over a viewport of width x height and ended afterwards.
void GlDrawText(GlCalls& gl, bool setup, const std::string& text, float x, float y, int width = 0,
                int height = 0);

// The view's projection: the vertical field of view in degrees and the near
// and far planes.
constexpr double ViewFieldOfView = 45;
constexpr double ViewNear = 0.1;
constexpr double ViewFar = 20000;

// How a frame sends the path arrays: `Culled` draws the coarsest level that
// keeps their look at the frame's scale (within half a line width or point
// size) and only the runs of it that reach into the picture, thinned to the
// picture (PathThinning.h: one point per half pixel, one segment per pair of
// ends, none of solid lines along a line sent before within
// AlongKeptPixelsStanding) when the viewport's width is given; `Whole` sends
// every vertex, as a reference for the picture. `Moving` is `Culled` that
// leaves out the segments along a line sent before within
// AlongKeptPixelsMoving: for the frames of a camera the operator is turning,
// zooming or panning, which a dense path's long moves drawn over one another
// would slow below the mouse's pace, and that draws a path of points as
// plain squares of their size, not smoothed discs. Its picture lies within
// a pixel of `Culled`'s, but for an array too large to thin in a frame,
// drawn from a coarser level (below).
enum class PathRoute : uint8_t { Culled, Whole, Moving };

// The most vertices of one array of lines a `Moving` frame thins: beyond
// them in the picture it draws the finest coarser level of the array that
// holds at most MovingCellVertices there (else the coarsest), its short
// moves as the squares of a grid they lie in, MovingCellPixels at least on
// a side. A software GL's frame then keeps the mouse's pace whatever the
// program's length: thinning a dense level weighs some 40 million vertices
// a second (a level of 170,000 took 4 ms of a 16 ms frame, and the GL as
// much again for the long moves it kept), and a GL draws some ten thousand
// squares in a frame's time.
constexpr size_t MovingFrameVertices = 100000;
constexpr size_t MovingCellVertices = 800000;
constexpr float MovingCellPixels = 6;

// One frame on a viewport of viewWidth x viewHeight pixels: clear, camera,
// table, travel box, paths per layer, extents, executed path, symbols, tool
// marker. Without a width no run is left out. The picture up to the paths
// is kept (KeepPicture) under a key made of every call that draws it and
// of the paths' edition, and put back instead of drawn while that key
// stands: a standing camera over a large path costs a copy, not the path.
void RenderScene(GlCalls& gl, int viewHeight, int viewWidth = 0, PathRoute route = PathRoute::Culled);

}  // namespace tolvex
