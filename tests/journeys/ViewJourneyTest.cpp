// The 3D view as the operator switches it on: what the screen shows of it.
#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QOpenGLWidget>
#include <QPixmap>
#include <QScreen>
#include <QtTest/qtestspontaneevent.h>
#include <QWheelEvent>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "Journey.h"
#include "OperatorSteps.h"
#include "gui/mainwindow/JobGlView.h"
#include "gui/mainwindow/MainForm.h"

namespace tolvex::test {
namespace {

using ViewJourney = Journey;

constexpr char kSquare[] =
    "T1 M6\n"
    "G0 X10 Y10 Z5\n"
    "G1 Z-1 F10\n"
    "G1 X60\n"
    "G1 Y60\n"
    "G1 X10\n"
    "G1 Y10\n"
    "G0 Z5\n"
    "M30\n";

// Of the view's pixels, how many differ clearly between the screen and the
// view's own picture of the same frame.
int PixelsUnlikeTheScreen(QOpenGLWidget* view) {
    // The view's ground is cleared transparent, its colour kept in the
    // pixels: the screen shows those colours, so the alpha is set aside.
    QImage own = view->grabFramebuffer();
    if (own.format() == QImage::Format_ARGB32_Premultiplied || own.format() == QImage::Format_ARGB32)
        own.reinterpretAsFormat(QImage::Format_RGB32);
    else
        own = own.convertToFormat(QImage::Format_RGB32);
    return PixelsUnlike(ScreenWhere(view), own);
}

// Frames come on the view's timer: the screen matches one of them soon. A
// loaded machine can hold the frames of a dense program back for seconds
// (4 % of the picture was still the old one after 5 s at a load of 18).
void ExpectTheScreenShowsTheView(QOpenGLWidget* view) {
    const int all = view->width() * view->height();
    int unlike = all;
    WaitUntil(
        [&] {
            unlike = PixelsUnlikeTheScreen(view);
            return unlike <= all / 100;
        },
        20000);
    EXPECT_LE(unlike, all / 100) << "of " << all << " pixels";
}

// Notes whether the main window was asked to be maximized once it held the
// GL view: adding that view to a window already shown makes Qt create the
// native window anew, which a window manager takes unmaximized, its title
// bar above the screen. (Without a window manager, as here, the screen
// cannot show that; the request is what the program controls.)
class MaximizedWithTheView : public QObject {
public:
    bool seen = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<TMainForm*>(watched);
        if (window && event->type() == QEvent::WindowStateChange && window->isMaximized() &&
            window->findChild<QOpenGLWidget*>("JobGlView"))
            seen = true;
        return false;
    }
};

// Switched on in the configuration, the 3D view comes up with the program
// (its start-up echoes log lines on the splash while the view sets itself
// up): the screen shows the view's picture, the travel box and, once a job
// is loaded, its path, and not a stale copy of the window.
TEST_F(ViewJourney, TheSwitchedOn3DViewIsWhatTheScreenShows) {
    if (QGuiApplication::platformName() == "offscreen") GTEST_SKIP() << "the GL view needs a display";
    SetCfg("UseGL", "TRUE");
    MaximizedWithTheView maximized;
    qApp->installEventFilter(&maximized);
    const bool ready = StartToReady();
    qApp->removeEventFilter(&maximized);
    ASSERT_TRUE(ready) << Describe();
    EXPECT_TRUE(maximized.seen) << "the window was not maximized again once it held the view";
    auto* view = Window().findChild<QOpenGLWidget*>("JobGlView");
    ASSERT_TRUE(view && view->isVisible()) << "no 3D view";
    ASSERT_TRUE(LoadJob("Načíst 3D", WriteJob("Square.nc", kSquare))) << Describe();
    // Without its frame buffer the widget shows whatever the window held
    // there, and Qt says so; a later resize may set it up afresh, so what
    // Qt said on the way counts too.
    for (const std::string& warning : qtWarnings) EXPECT_EQ(warning.find("QOpenGLWidget"), std::string::npos) << warning;
    ExpectTheScreenShowsTheView(view);
}

// Rows of trochoidal loops, half circles of 0.4 mm radius 0.1 mm apart, as
// adaptive clearing writes a pocket: 31,520 short arcs over 197 x 6.4 mm,
// within the shipped machine's travel.
std::string TrochoidJob() {
    std::string text = "T1 M6\nG0 X2 Y2 Z5\nG1 Z-1 F300\n";
    char line[128];
    for (int row = 0; row < 8; ++row) {
        const double y = 2 + row * 0.7;
        std::snprintf(line, sizeof line, "G0 Z5\nG0 X2 Y%.3f\nG1 Z-1 F300\nF1200\n", y);
        text += line;
        for (int loop = 0; loop < 1970; ++loop) {
            const double x = 2 + loop * 0.1;
            std::snprintf(line, sizeof line, "G2 X%.3f Y%.3f I%.3f J%.3f\nG2 X%.3f Y%.3f I%.3f J%.3f\n", x, y + 0.8,
                          x, y + 0.4, x + 0.1, y, x + 0.05, y + 0.4);
            text += line;
        }
    }
    return text + "G0 Z5\nM30\n";
}

// The columns from the first to the last that hold a pixel of the path
// (layer 1 of the shipped set-up draws in red: Layer1=T1,1,255).
int RedWidth(const QImage& picture) {
    int first = picture.width(), last = -1;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            if (c.red() >= 160 && c.green() <= 90 && c.blue() <= 90) first = std::min(first, x), last = std::max(last, x);
        }
    return last - first + 1;
}

// The operator turns the mouse wheel over the 3D view of a program of short
// arcs: each notch brings the camera closer, and while the notches follow
// one another the view draws the moving camera's coarser picture, which
// keeps the wheel's pace; a moment after the last one the exact picture is
// back and is what the screen shows.
TEST_F(ViewJourney, TheWheelZoomsThe3DViewAndTheExactPictureComesBackWhenItStops) {
    if (QGuiApplication::platformName() == "offscreen") GTEST_SKIP() << "the GL view needs a display";
    SetCfg("UseGL", "TRUE");
    ASSERT_TRUE(StartToReady()) << Describe();
    auto* view = Window().findChild<TJobGlView*>("JobGlView");
    ASSERT_TRUE(view && view->isVisible()) << "no 3D view";
    ASSERT_TRUE(LoadJob("Načíst 3D", WriteJob("Trochoids.nc", TrochoidJob()))) << Describe();
    ExpectTheScreenShowsTheView(view);
    auto picture = [&] { return view->grabFramebuffer().convertToFormat(QImage::Format_RGB32); };
    const QImage before = picture();
    const QPointF centre(view->width() / 2.0, view->height() / 2.0);
    for (int notch = 0; notch < 3; ++notch) {
        QWheelEvent wheel(centre, view->mapToGlobal(centre), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        // As the window system delivers it (as QTest delivers keys): Qt
        // passes a notch the view leaves on to the window, not one a
        // program sends.
        QSpontaneKeyEvent::setSpontaneous(&wheel);
        qApp->notify(view, &wheel);
    }
    const QImage zooming = picture();
    ASSERT_TRUE(WaitUntil([&] { return !view->CameraSettleTimer.isActive(); }, 5000)) << "the view never stood";
    ExpectTheScreenShowsTheView(view);
    const QImage standing = picture();
    EXPECT_GT(RedWidth(standing), RedWidth(before)) << "the wheel brought the pocket closer";
    EXPECT_GT(PixelsUnlike(zooming, standing), 500) << "the zoom drew the exact picture at every notch";
    EXPECT_EQ(PixelsUnlike(picture(), standing), 0) << "the exact picture stays while the camera stands";
}

// A program of short arcs, its loops over one another, fills the 3D view's
// picture of the pocket with the path's colour, without gaps along its rows,
// and the screen shows that picture.
TEST_F(ViewJourney, AProgramOfShortArcsShowsAsASolidPocketIn3D) {
    if (QGuiApplication::platformName() == "offscreen") GTEST_SKIP() << "the GL view needs a display";
    SetCfg("UseGL", "TRUE");
    ASSERT_TRUE(StartToReady()) << Describe();
    auto* view = Window().findChild<QOpenGLWidget*>("JobGlView");
    ASSERT_TRUE(view && view->isVisible()) << "no 3D view";
    ASSERT_TRUE(LoadJob("Načíst 3D", WriteJob("Trochoids.nc", TrochoidJob()))) << Describe();
    // Seen from further off, where the arcs' chords are shorter than a pixel.
    ASSERT_TRUE(Press(&Window(), "SbtnViewZoomout"));
    ExpectTheScreenShowsTheView(view);
    // Layer 1 of the shipped set-up draws in red (Layer1=T1,1,255).
    const QImage picture = view->grabFramebuffer().convertToFormat(QImage::Format_RGB32);
    auto red = [&](int x, int y) {
        const QColor c = picture.pixelColor(x, y);
        return c.red() >= 160 && c.green() <= 90 && c.blue() <= 90;
    };
    // Along each row of the picture that crosses the pocket, the red pixels
    // between its first and last one.
    long long inside = 0, inked = 0;
    for (int y = 0; y < picture.height(); ++y) {
        int first = -1, last = -1, count = 0;
        for (int x = 0; x < picture.width(); ++x)
            if (red(x, y)) {
                if (first < 0) first = x;
                last = x, ++count;
            }
        if (first < 0 || last - first < picture.width() / 4) continue;
        inside += last - first + 1, inked += count;
    }
    ASSERT_GT(inside, picture.width()) << "the pocket does not show across the view";
    EXPECT_GE(inked, inside * 90 / 100) << "gaps along the pocket's rows";
}

}  // namespace
}  // namespace tolvex::test
