/*
 * Carries out the view's drawing calls on OpenGL 1.1 fixed-function entry points. SetViewState and
 * SetViewProjection prepare the context; the vertex draws and bitmaps then work under that state
 * and the current matrices. BeginOverlay and EndOverlay bracket drawing in pixel coordinates and
 * share saved_ for the states they turn off. KeepPicture copies the drawn viewport into a texture
 * under a key, and RestorePicture puts it back through such an overlay while key and size still
 * match.
 */
#include "gui/mainwindow/QtGlCalls.h"

#include <QOpenGLFunctions_1_1>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tolvex {
namespace {

GLenum Mode(GlPrim p) {
    switch (p) {
        case GlPrim::Points: return GL_POINTS;
        case GlPrim::Lines: return GL_LINES;
        case GlPrim::LineStrip: return GL_LINE_STRIP;
        case GlPrim::LineLoop: return GL_LINE_LOOP;
        case GlPrim::Quads: return GL_QUADS;
    }
    // Reached only by a value outside the enumerators.
    return GL_POINTS;
}

// Draws of at least this many vertices are flushed as they are sent.
constexpr int kFlushedDrawVertices = 2048;

}  // namespace

void QtGlCalls::ClearColor(float r, float g, float b, float a) { f_.glClearColor(r, g, b, a); }
void QtGlCalls::Clear() { f_.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }
void QtGlCalls::LoadIdentity() { f_.glLoadIdentity(); }
void QtGlCalls::Translate(float x, float y, float z) { f_.glTranslatef(x, y, z); }
void QtGlCalls::Rotate(float d, float x, float y, float z) { f_.glRotatef(d, x, y, z); }
void QtGlCalls::Color(float r, float g, float b, float a) { f_.glColor4f(r, g, b, a); }
// GL rejects a width of 0 or less and keeps the previous one, so such a width is drawn as 1.
// PointSize does the same.
void QtGlCalls::LineWidth(float w) { f_.glLineWidth(w > 0 ? w : 1); }
void QtGlCalls::PointSize(float s) { f_.glPointSize(s > 0 ? s : 1); }

void QtGlCalls::PointSmooth(bool on) {
    if (on)
        f_.glEnable(GL_POINT_SMOOTH);
    else
        f_.glDisable(GL_POINT_SMOOTH);
}

void QtGlCalls::Blend(bool on) {
    if (on)
        f_.glEnable(GL_BLEND);
    else
        f_.glDisable(GL_BLEND);
}

// Factor 0 stands for solid lines. GL itself clamps the factor to at least 1, so passing 0 on
// would leave the pattern in force.
void QtGlCalls::LineStipple(int factor, uint16_t pattern) {
    if (factor == 0) {
        f_.glDisable(GL_LINE_STIPPLE);
        return;
    }
    f_.glEnable(GL_LINE_STIPPLE);
    f_.glLineStipple(factor, pattern);
}

void QtGlCalls::Draw(GlPrim prim, const TVertex* v, int count) {
    f_.glBegin(Mode(prim));
    for (int i = 0; i < count; ++i) f_.glVertex3f(v[i].x, v[i].y, v[i].z);
    f_.glEnd();
}

// Needs GL_VERTEX_ARRAY enabled, as SetViewState does. Stride 0 means the vertices are read as
// tightly packed triples of floats, so TVertex must hold nothing but x, y and z. With idx, count
// is the number of indices, which GL reads as unsigned; without it, the first count vertices are
// drawn in order.
void QtGlCalls::DrawArray(GlPrim prim, const TVertex* v, const int32_t* idx, int count) {
    f_.glVertexPointer(3, GL_FLOAT, 0, v);
    if (idx)
        f_.glDrawElements(Mode(prim), count, GL_UNSIGNED_INT, idx);
    else
        f_.glDrawArrays(Mode(prim), 0, count);
    // A software GL starts rasterising a large draw only when it is flushed:
    // flushed at once, its threads draw it while the frame goes on.
    if (count >= kFlushedDrawVertices) f_.glFlush();
}

// The bitmaps' rows are byte-aligned, least significant bit first. Set at
// each use: the frame's set-up state does not hold over Qt's own painting.
void QtGlCalls::BitmapLayout() {
    f_.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    f_.glPixelStorei(GL_UNPACK_LSB_FIRST, GL_TRUE);
}

// The raster position goes through the current matrices and takes the colour current at that
// moment, so Color has to be called before. If the position is clipped, GL draws nothing of the
// bitmap, even where part of it would be in view.
void QtGlCalls::Bitmap(float x, float y, float z, int w, int h, float ox, float oy, const uint8_t* bits) {
    BitmapLayout();
    f_.glRasterPos3f(x, y, z);
    f_.glBitmap(w, h, ox, oy, 0, 0, bits);
}

namespace {
// The order ties each state to its index in saved_.
constexpr GLenum kOverlayStates[4] = {GL_LIGHTING, GL_DEPTH_TEST, GL_TEXTURE_2D, GL_BLEND};
}

// Sets up pixel coordinates with the origin at the top left: in an 800 x 600 overlay (0, 0) is the
// top left corner and (800, 600) the bottom right. Each call needs its EndOverlay before the next
// one, since saved_ holds one set of states and the matrices stay pushed until then.
void QtGlCalls::BeginOverlay(int width, int height) {
    for (int i = 0; i < 4; ++i) {
        saved_[i] = f_.glIsEnabled(kOverlayStates[i]);
        f_.glDisable(kOverlayStates[i]);
    }
    f_.glMatrixMode(GL_PROJECTION);
    f_.glPushMatrix();
    f_.glLoadIdentity();
    f_.glOrtho(0, width, height, 0, -1, 1);
    f_.glMatrixMode(GL_MODELVIEW);
    f_.glPushMatrix();
    f_.glLoadIdentity();
    BitmapLayout();
}

void QtGlCalls::EndOverlay() {
    f_.glMatrixMode(GL_PROJECTION);
    f_.glPopMatrix();
    f_.glMatrixMode(GL_MODELVIEW);
    f_.glPopMatrix();
    // Only turns states back on. One that was off before is left as the overlay's drawing leaves
    // it, so whoever enables it inside must disable it again.
    for (int i = 0; i < 4; ++i)
        if (saved_[i]) f_.glEnable(kOverlayStates[i]);
}

// Sets no unpack layout itself: it relies on the one BeginOverlay set.
void QtGlCalls::OverlayBitmap(float x, float y, int w, int h, float ox, float oy, const uint8_t* bits) {
    f_.glRasterPos2f(x, y);
    f_.glBitmap(w, h, ox, oy, 0, 0, bits);
}

// A second call finds texture 0 and deletes nothing. With held cleared, RestorePicture returns
// false until a picture is kept again.
void GlKeptPicture::Release(QOpenGLFunctions_1_1& f) {
    if (texture != 0) f.glDeleteTextures(1, &texture);
    texture = 0;
    held = false;
}

// Call it once the picture to keep is drawn and before anything goes on top, since it copies the
// framebuffer as it stands. held is cleared before the size check, so an empty viewport leaves no
// old picture to restore.
void QtGlCalls::KeepPicture(uint64_t key) {
    if (!kept_) return;
    GLint vp[4] = {};
    f_.glGetIntegerv(GL_VIEWPORT, vp);
    GlKeptPicture& k = *kept_;
    k.held = false;
    if (vp[2] <= 0 || vp[3] <= 0) return;
    // The caller's texture binding is noted here and put back after the copy.
    GLint bound = 0;
    f_.glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    if (k.texture == 0) f_.glGenTextures(1, &k.texture);
    f_.glBindTexture(GL_TEXTURE_2D, k.texture);
    if (k.width != vp[2] || k.height != vp[3]) {
        // Nearest texels: put back over the same viewport, each pixel takes
        // its own texel, unblended.
        f_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        f_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        f_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        f_.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        f_.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, vp[2], vp[3], 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        k.width = vp[2], k.height = vp[3];
    }
    f_.glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, vp[0], vp[1], vp[2], vp[3]);
    f_.glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    // A copy that failed (no texture memory) is not kept.
    k.held = f_.glGetError() == GL_NO_ERROR;
    k.key = key;
}

// False tells the caller to draw the picture itself: no place to keep one, nothing held, another
// key or a viewport of another size. These checks come before any GL state is changed. On success
// the picture replaces the colours of the whole viewport; with the overlay's depth test off, the
// depth buffer is left as it was.
bool QtGlCalls::RestorePicture(uint64_t key) {
    if (!kept_ || !kept_->held || kept_->key != key) return false;
    GLint vp[4] = {};
    f_.glGetIntegerv(GL_VIEWPORT, vp);
    if (vp[2] != kept_->width || vp[3] != kept_->height) return false;
    BeginOverlay(vp[2], vp[3]);
    GLint bound = 0, env = 0;
    f_.glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    f_.glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &env);
    f_.glEnable(GL_TEXTURE_2D);
    f_.glBindTexture(GL_TEXTURE_2D, kept_->texture);
    // GL_REPLACE takes the texel as it is; otherwise the current colour could tint the picture.
    f_.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
    // The overlay's y runs downwards; the picture's rows upwards.
    const float w = static_cast<float>(vp[2]), h = static_cast<float>(vp[3]);
    f_.glBegin(GL_QUADS);
    f_.glTexCoord2f(0, 1), f_.glVertex2f(0, 0);
    f_.glTexCoord2f(1, 1), f_.glVertex2f(w, 0);
    f_.glTexCoord2f(1, 0), f_.glVertex2f(w, h);
    f_.glTexCoord2f(0, 0), f_.glVertex2f(0, h);
    f_.glEnd();
    f_.glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, env);
    f_.glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(bound));
    // Must be off before EndOverlay, which would not disable it.
    f_.glDisable(GL_TEXTURE_2D);
    EndOverlay();
    return true;
}

// Half the near plane's height is near times the tangent of half the angle. With 45 degrees and
// 0.1, top is about 0.0414; a viewport of 800 x 400 has aspect 2, so right is about 0.0828. A
// height of 0 counts as 1 to avoid dividing by zero. The modelview matrix is left selected, as the
// drawing calls expect.
void SetViewProjection(QOpenGLFunctions_1_1& f, int w, int h) {
    const double aspect = static_cast<double>(w) / std::max(h, 1);
    const double nearZ = ViewNear, farZ = ViewFar;
    const double top = nearZ * std::tan(ViewFieldOfView / 2 * std::numbers::pi / 180), right = top * aspect;
    f.glViewport(0, 0, w, h);
    f.glMatrixMode(GL_PROJECTION);
    f.glLoadIdentity();
    f.glFrustum(-right, right, -top, top, nearZ, farZ);
    f.glMatrixMode(GL_MODELVIEW);
}

// Sets what the calls above take for granted: the blend function that Blend switches on and off,
// and the vertex array that DrawArray reads from.
void SetViewState(QOpenGLFunctions_1_1& f) {
    f.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    f.glEnable(GL_BLEND);
    f.glHint(GL_LINE_SMOOTH_HINT, GL_DONT_CARE);
    f.glClearColor(0, 0, 0, 0);
    f.glShadeModel(GL_SMOOTH);
    f.glEnable(GL_POINT_SMOOTH);
    f.glEnable(GL_LINE_STIPPLE);
    f.glEnableClientState(GL_VERTEX_ARRAY);
    // Lets a later draw at equal depth cover an earlier one, such as a line over the same line.
    f.glDepthFunc(GL_LEQUAL);
    f.glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    f.glPixelStorei(GL_UNPACK_LSB_FIRST, GL_TRUE);
    f.glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

}  // namespace tolvex
