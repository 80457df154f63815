#pragma once
#include <cstdint>

#include "mainwindow/view/SceneRender.h"

class QOpenGLFunctions_1_1;

namespace tolvex {

// The picture a view keeps between its frames: a texture of the viewport's
// size on the view's context, and the key it was drawn for.
struct GlKeptPicture {
    unsigned texture = 0;
    int width = 0, height = 0;
    uint64_t key = 0;
    bool held = false;
    // Frees the texture; the context it was made on must be current.
    void Release(QOpenGLFunctions_1_1& f);
};

// The job view's frame calls on a GL context's fixed-function entry points;
// with a kept picture they keep and put back the frame's underlay.
class QtGlCalls final : public GlCalls {
public:
    explicit QtGlCalls(QOpenGLFunctions_1_1& f, GlKeptPicture* kept = nullptr) : f_(f), kept_(kept) {}
    void ClearColor(float r, float g, float b, float a) override;
    void Clear() override;
    void LoadIdentity() override;
    void Translate(float x, float y, float z) override;
    void Rotate(float d, float x, float y, float z) override;
    void Color(float r, float g, float b, float a) override;
    void LineWidth(float w) override;
    void PointSize(float s) override;
    void PointSmooth(bool on) override;
    void Blend(bool on) override;
    void LineStipple(int factor, uint16_t pattern) override;
    void Draw(GlPrim prim, const TVertex* v, int count) override;
    void DrawArray(GlPrim prim, const TVertex* v, const int32_t* idx, int count) override;
    void Bitmap(float x, float y, float z, int w, int h, float ox, float oy, const uint8_t* bits) override;
    void BeginOverlay(int width, int height) override;
    void EndOverlay() override;
    void OverlayBitmap(float x, float y, int w, int h, float ox, float oy, const uint8_t* bits) override;
    void KeepPicture(uint64_t key) override;
    bool RestorePicture(uint64_t key) override;

private:
    void BitmapLayout();
    QOpenGLFunctions_1_1& f_;
    GlKeptPicture* kept_;
    bool saved_[4] = {};  // lighting, depth test, texturing, blending before the overlay
};

// The projection of the view: a 45-degree vertical field of view between
// 0.1 and 20000 for a viewport of w x h pixels.
void SetViewProjection(QOpenGLFunctions_1_1& f, int w, int h);

// The GL state the view draws with.
void SetViewState(QOpenGLFunctions_1_1& f);

}  // namespace tolvex
