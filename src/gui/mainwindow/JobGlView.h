#pragma once
#include <QOpenGLWidget>
#include <QTimer>

#include "gui/mainwindow/QtGlCalls.h"

class QOpenGLFunctions_1_1;

namespace tolvex {

// The 3D job view: fixed-function GL in a compatibility context, loaded
// through Qt. What a frame draws is RenderScene's; this form owns the
// context, the viewport and the 80 ms screen timer.
class TJobGlView : public QOpenGLWidget {
    Q_OBJECT
public:
    explicit TJobGlView(QWidget* parent = nullptr);
    ~TJobGlView() override;

    // The context could not be made current or the driver was refused.
    bool Failed() const { return failed_; }
    // Releases the context and hands the view over to the 2D view.
    bool CloseGL();
    // The screen timer's tick (public so a test fires one without waiting).
    void GLScreenTimerTimer();

    QTimer GLScreenTimer;
    // Runs from each step the operator moves the camera by (a wheel notch,
    // a pan key, a held zoom panel's tick) for CameraSettleMs: meanwhile
    // the view draws the moving camera's picture, and the exact one when it
    // runs out. Longer than a wheel's notches or a held key's repeats lie
    // apart, so a zoom or pan draws no exact frame half-way.
    QTimer CameraSettleTimer;
    static constexpr int CameraSettleMs = 300;

signals:
    // The view gave up (a refused driver, no context): the 2D view takes over.
    void Closed();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void initializeGL() override;
    void resizeGL(int w, int h) override;
    void paintGL() override;

private:
    bool InitGL();
    // The camera turns under the mouse or was stepped a moment ago.
    bool CameraMoving() const { return DragTurned || CameraSettleTimer.isActive(); }

    QOpenGLFunctions_1_1* gl_ = nullptr;
    GlKeptPicture kept_;  // the frame's underlay while camera, layers and path stand
    bool failed_ = false;
    bool DragActive = false;
    bool DragTurned = false;  // the camera turned since the button went down
    QPoint DragStart;
};

// The surface format the view asks for: a compatibility profile, double
// buffered RGBA, no depth buffer.
QSurfaceFormat JobViewFormat();

}  // namespace tolvex
