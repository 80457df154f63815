/*
 * Turns a machine position into the texts and the 2D dot of the main window. ParsePositionText
 * reads the incoming text; ShowPos formats the result for the status bar and, depending on UiMode,
 * for one open dialog; MoveDot works out which pixels to restore and which to draw. The single
 * TViewPos keeps only the last dot position that was drawn, while scale, tool correction and
 * reference labels are read afresh from shared state at each call.
 */
#include "mainwindow/window/ViewPos.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "base/AppState.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "base/TextHelpers.h"
#include "config/CoordConversions.h"
#include "config/Glob.h"
#include "machine/sequences/HandWheelPanel.h"
#include "machine/sequences/RefDialogPositions.h"
#include "tools/SpindleTool.h"
#include "job/ViewState.h"

namespace tolvex {
namespace {


// Negative tool numbers count as a tool too; only 0 means an empty spindle.
bool ToolInSpindle() { return SpindleTool.AktTool != 0; }

// The X display of the manual dialog's position labels, if the mode has one.
bool DialogLabels(int mode, Display& x) {
    // For a mode without labels x is left unset, so callers may use it only after true.
    switch (mode) {
        case UiJog: x = Display::JogPositionX; return true;
        case UiDrillingPanel: x = Display::DrillPositionX; return true;
        case UiProbeDialog: x = Display::ProbePositionX; return true;
        default: return false;
    }
}

// The manual dialog's labels: machine coordinates while the hand-wheel panel
// asks for them (the tool's correction always off Z, as the panels take it
// back), else work coordinates against the reference point the
// reference-point dialog shows.
void ShowDialogLabels(Display x, const AxisPos4& p) {
    AxisPos4 shown;
    if (ShowMachineCoords) {
        shown = {p.X, p.Y, p.Z - SpindleTool.ToolLengthCorr, p.A};
    } else {
        AxisPos4 ref;
        long double* fields[4] = {&ref.X, &ref.Y, &ref.Z, &ref.A};
        for (size_t a = 0; a < 4; ++a) ParseNumber(Trim(RefDialogView.refLabels[a]), *fields[a], 0, false);
        shown = PointToWork(p, ref);
        if (ToolInSpindle()) shown.Z -= SpindleTool.ToolLengthCorr;
    }
    const long double v[4] = {shown.X, shown.Y, shown.Z, shown.A};
    for (int a = 0; a < 4; ++a) Op().Show(ForAxis(x, a), FormatFixed3(v[a]));
}

// Delphi's Round: to nearest, a tie to the even one.
int RoundPx(long double v) { return static_cast<int>(std::nearbyint(v)); }

TViewPos* instance = nullptr;

}  // namespace

std::string AngleText(long double a) {
    char buf[64];
    // The width of 5 is a minimum: 1.5 gives "1.500" and gets five blanks in front, -123.456 takes
    // eight characters and gets two.
    std::snprintf(buf, sizeof buf, "%5.3Lf", a);
    std::string text = buf;
    if (text.size() < 10) text.insert(0, 10 - text.size(), ' ');
    return text;
}

DotSquare DotSquareOf(const AxisPos4& q) {
    const TGlob& g = Glob;
    // Integer halves keep the width exact: size 5 has half 2, so a centre at pixel 100 gives left
    // 98 and right 103, covering 98 to 102.
    const int size = static_cast<int>(std::trunc(g.GLPosPointSize));
    const int half = size / 2;
    DotSquare s;
    s.left = RoundPx((q.X - ViewState.View2DMin.X) * ViewState.View2DScale) - half;
    // Pixel rows grow downwards while Y grows upwards, hence the subtraction from the height: 50
    // mm above the minimum at scale 2 in a 400-pixel view is row 300.
    s.top = RoundPx(ViewState.View2DHeightPx - (q.Y - ViewState.View2DMin.Y) * ViewState.View2DScale) - half;
    s.right = s.left + size;
    s.bottom = s.top + size;
    return s;
}

void TViewPos::ShowPos(const AxisPos4& p) {
    const long double mcs[3] = {p.X, p.Y, p.Z};
    for (int a = 0; a < 3; ++a) Op().Show(ForAxis(Display::MachinePositionX, a), FormatFixed3(mcs[a]));
    Op().Show(Display::MachinePositionA, AngleText(p.A));
    const AxisPos4 w = GlobToLoc(p);
    const long double wcs[3] = {w.X, w.Y, ToolInSpindle() ? w.Z - SpindleTool.ToolLengthCorr : w.Z};
    for (int a = 0; a < 3; ++a) Op().Show(ForAxis(Display::WorkPositionX, a), FormatFixed3(wcs[a]));
    Op().Show(Display::WorkPositionA, AngleText(w.A));
    if (Display x; DialogLabels(UiMode, x)) {
        ShowDialogLabels(x, p);
    } else if (UiMode == UiServiceDialog) {
        const long double v[4] = {p.X, p.Y, p.Z, p.A};
        for (int a = 0; a < 4; ++a) Op().Show(ForAxis(Display::Ip1PositionX, a), std::string(1, "XYZA"[static_cast<size_t>(a)]) + FormatFixed3(v[a]));
    }
}

DotMove TViewPos::MoveDot(const AxisPos4& p, int clientWidth, int clientHeight) {
    DotMove m;
    // Must be taken before dot_ is overwritten below, or the old dot would stay on the picture.
    m.restore = DotSquareOf(dot_);
    m.square = DotSquareOf(p);
    const DotSquare& s = m.square;
    // Right and bottom are exclusive, so a square with right equal to 0 lies wholly outside.
    m.draw = s.right > 0 && s.left < clientWidth && s.bottom > 0 && s.top < clientHeight;
    if (m.draw) dot_ = p;
    return m;
}

TViewPos& ViewPos() {
    if (!instance) instance = new TViewPos();
    return *instance;
}

// A reference obtained from ViewPos() earlier is dangling after this.
void ResetViewPos() {
    delete instance;
    instance = nullptr;
}

bool ParsePositionText(const std::string& text, AxisPos4& p) {
    long double* fields[4] = {&p.X, &p.Y, &p.Z, &p.A};
    size_t at = 0;
    for (size_t a = 0; a < 4; ++a) {
        // The last field runs to the end of the text, so "1;2;3;4;5" fails on "4;5".
        const size_t end = a < 3 ? text.find(';', at) : text.size();
        if (end == std::string::npos) return false;
        const std::string part = Trim(text.substr(at, end - at));
        double v = 0;
        const auto r = std::from_chars(part.data(), part.data() + part.size(), v);
        // The whole field must be consumed: "12x" is refused. Fields before a bad one have already
        // been written to p, so p is not to be used after false.
        if (r.ec != std::errc() || r.ptr != part.data() + part.size()) return false;
        *fields[a] = v;
        at = end + 1;
    }
    return true;
}

}  // namespace tolvex
