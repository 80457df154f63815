#include "gui/mainwindow/JobGlView.h"

#include <QMouseEvent>
#include <QOpenGLContext>
#include <QOpenGLFunctions_1_1>
#include <QOpenGLVersionFunctionsFactory>

#include <utility>

#include "dialogs/MessageBox.h"
#include "gui/kit/QtOperator.h"
#include "config/Glob.h"
#include "config/SettingDisplays.h"
#include "base/MsgTable.h"
#include "mainwindow/view/GlVersion.h"
#include "mainwindow/view/SceneRender.h"
#include "mainwindow/joblist/JobListOverlay.h"
#include "mainwindow/view/ViewCamera.h"
#include "gui/mainwindow/QtGlCalls.h"
#include "gui/kit/SplashScreen.h"
#include "job/ViewState.h"

namespace tolvex {

QSurfaceFormat JobViewFormat() {
    QSurfaceFormat f;
    f.setRenderableType(QSurfaceFormat::OpenGL);
    f.setProfile(QSurfaceFormat::CompatibilityProfile);
    f.setVersion(2, 1);
    f.setSwapBehavior(QSurfaceFormat::DoubleBuffer);
    f.setRedBufferSize(8);
    f.setGreenBufferSize(8);
    f.setBlueBufferSize(8);
    f.setAlphaBufferSize(8);
    f.setDepthBufferSize(0);
    return f;
}

TJobGlView::TJobGlView(QWidget* parent) : QOpenGLWidget(parent) {
    setObjectName("JobGlView");
    setFormat(JobViewFormat());
    GLScreenTimer.setInterval(Glob.GLFrameInterval > 0 ? Glob.GLFrameInterval : 80);
    connect(&GLScreenTimer, &QTimer::timeout, this, &TJobGlView::GLScreenTimerTimer);
    CameraSettleTimer.setSingleShot(true);
    CameraSettleTimer.setInterval(CameraSettleMs);
    // The steps stopped: the exact picture comes at once, not with the
    // next tick.
    connect(&CameraSettleTimer, &QTimer::timeout, this, [this] { update(); });
    GuiOperator().RegisterShow(Display::GlView, [this](const std::string& what) {
        if (!ViewState.GlActive) return;
        if (what == GlScreenTimerOff) {
            GLScreenTimer.stop();
            return;
        }
        if (what == GlScreenTimerOn) GLScreenTimer.start();
        if (what == GlCameraStepping) CameraSettleTimer.start();
        if (Glob.GUItype != 1) GLScreenTimer.start();
        update();
    });
}

TJobGlView::~TJobGlView() {
    GuiOperator().RegisterShow(Display::GlView, nullptr);
    if (ViewState.GlActive) CloseGL();
}

void TJobGlView::initializeGL() {
    // A new context: the textures of the one before are gone with it.
    kept_ = {};
    // The start-up's splash echoes the log lines written here; a paint
    // handled meanwhile would find the widget without its frame buffer, and
    // the view would never draw.
    TSplashScreen::OwnPaintOnly splashPaintOnly;
    if (!InitGL()) failed_ = true;
}

bool TJobGlView::InitGL() {
    if (!context() || !context()->isValid()) {
        ShowMsg(Msg(64), MkError, MbOk);
        CloseGL();
        return false;
    }
    gl_ = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_1_1>(context());
    if (!gl_ || !gl_->initializeOpenGLFunctions()) {
        ShowMsg(Msg(64), MkError, MbOk);
        CloseGL();
        return false;
    }
    auto text = [&](GLenum name) {
        const GLubyte* s = gl_->glGetString(name);
        return s ? std::string(reinterpret_cast<const char*>(s)) : std::string();
    };
    if (!GlCheckVersion(text(GL_VERSION), text(GL_RENDERER), text(GL_VENDOR))) {
        gl_ = nullptr;
        CloseGL();
        return false;
    }
    SetViewState(*gl_);
    GlApplyColours(false);
    GlUpdatePanFactors();
    ViewState.GlActive = 1;
    if (Glob.GUItype != 1) GLScreenTimer.start();
    return true;
}

bool TJobGlView::CloseGL() {
    GLScreenTimer.stop();
    CameraSettleTimer.stop();
    if (gl_ && kept_.texture != 0 && context()) {
        makeCurrent();
        kept_.Release(*gl_);
        doneCurrent();
    }
    gl_ = nullptr;
    hide();
    GlViewClosed();
    emit Closed();
    return true;
}

void TJobGlView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    DragActive = true;
    DragStart = event->position().toPoint();
    ViewState.ViewRotStartA = ViewState.ViewRotA;
    ViewState.ViewRotStartB = ViewState.ViewRotB;
}

void TJobGlView::mouseMoveEvent(QMouseEvent* event) {
    if (!DragActive) return;
    const QPoint d = event->position().toPoint() - DragStart;
    GlDragRotate(d.x(), d.y(), width(), height());
    DragTurned = true;
    update();
}

void TJobGlView::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) return;
    DragActive = false;
    // The camera stands again: its exact picture comes at once, not with
    // the next tick.
    if (std::exchange(DragTurned, false)) update();
}

void TJobGlView::resizeGL(int w, int h) {
    if (gl_) SetViewProjection(*gl_, w, h);
}

void TJobGlView::paintGL() {
    if (!gl_ || !ViewState.GlActive) return;
    // A slow frame never overlaps the next tick.
    const bool ticking = GLScreenTimer.isActive();
    GLScreenTimer.stop();
    QtGlCalls calls(*gl_, &kept_);
    // While the operator turns, zooms or pans the camera, the path's moves
    // that lie along others are left out, and a path too large to thin in
    // a frame is drawn from a coarser level, so the picture keeps the
    // mouse's pace.
    RenderScene(calls, height(), width(), CameraMoving() ? PathRoute::Moving : PathRoute::Culled);
    DrawJobListOverlay(calls, width(), height());
    if (ticking) GLScreenTimer.start();
}

void TJobGlView::GLScreenTimerTimer() { update(); }

}  // namespace tolvex
