#pragma once
#include <array>
#include <string>

#include "base/AxisTypes.h"

namespace tolvex {

// The position display of the main window (TViewPos): a machine position
// arrives on the display "ViewPos" ("x;y;z;a", machine/moves/ShowPosition.h); it
// goes to the status bar in machine and work coordinates, to the position
// labels of the manual dialog the activity mode names, and, without the GL
// view, to the 2D view's position dot.

// The status bar's fields are the displays MachinePositionX.. and
// WorkPositionX.. of the seam.

// A pixel square, right and bottom edges excluded.
struct DotSquare {
    int left = 0, top = 0, right = 0, bottom = 0;
};

// What the 2D dot does for one position: the old square is put back from the
// view's bitmap; the new one is drawn when `draw` is set.
struct DotMove {
    DotSquare restore;
    bool draw = false;
    DotSquare square;
};

// The A axis's text: three decimals in a field of 5, padded to 10.
std::string AngleText(long double a);

// The square of point q (machine mm) in the 2D view: "GLPosPointSize" pixels
// wide, centred on q's pixel.
DotSquare DotSquareOf(const AxisPos4& q);

class TViewPos {
public:
    // Status bar and the dialog's labels; the dot is the form's (MoveDot).
    void ShowPos(const AxisPos4& p);
    // The dot for p in a client area of width x height pixels; p is
    // remembered only when its square lies at least partly inside.
    DotMove MoveDot(const AxisPos4& p, int clientWidth, int clientHeight);
    const AxisPos4& DotPosition() const { return dot_; }

private:
    AxisPos4 dot_{};
};

// The program's one instance (the main window's position display).
TViewPos& ViewPos();
// Back to a new instance (dot at zero); tests.
void ResetViewPos();

// "x;y;z;a" back to a position; false when a field does not read.
bool ParsePositionText(const std::string& text, AxisPos4& p);

}  // namespace tolvex
