#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

#include "base/AxisTypes.h"

namespace tolvex {

// The axes as the centre cycles number them (1 X, 2 Y, 3 Z; 0 none), and a
// planned coordinate that the block leaves to the cycle's own start.
namespace centre {
enum Axis : int { None = 0, X = 1, Y = 2, Z = 3 };
constexpr long double kSupplied = 9999;
inline void SetXYZ(AxisPos4& p, long double x, long double y, long double z) { p.X = x, p.Y = y, p.Z = z; }
}  // namespace centre

class CentreSteps;
struct TRProbingSet;

// The frame of a centre cycle's plan: where the probe stands (S), the
// block's distance, diameter and the ball's radius, and the block's planned
// points by axis 1..3.
struct CentrePlan {
    AxisPos4 S;
    long double D = 0, dia = 0, r = 0;
    AxisPos4* p1 = nullptr;
    AxisPos4* p2 = nullptr;
};
// Stores the axis order in ProbeRun; false when the block plans no first
// axis, so nothing is planned.
bool BeginCentrePlan(TRProbingSet& b, int a1, int a2, int a3, CentrePlan& plan);

// What the hole and boss cycles share around their own steps: the probe's
// path starts anew, a block the cycle cannot run ends there, the first touch
// goes `firstLength` along the first planned axis (`noAxis` when the block
// plans none), then the cycle's steps from its start position (`origin`);
// on success the panel's state label gives the diameters. A
// ProbeCycleResult. `hole` and `trail` are the steps' (CentreSteps).
struct CentreCycle {
    int type = 0;
    bool hole = false;
    bool trail = false;
    bool runnable = false;
    int noAxis = centre::None;
    long double firstLength = 0;
    int (*steps)(CentreSteps& s, int origin) = nullptr;
};
int RunCentreCycle(const CentreCycle& cycle);

// The steps the hole and boss cycles are made of (axes 1 X, 2 Y, 3 Z). Each
// returns a ProbeCycleResult; ProbeCycleDone (0) lets the cycle go on, so a
// cycle reads `if (int r = step) return r;`. The two cycles differ in what a
// failure logs and in how a pending stop weighs against a failed move:
// the hole cycle logs its failures and takes a point move that did not
// arrive as a collision whatever else happened (but a move the link or the
// unit failed, which is ProbeCycleFailed in both), the boss cycle logs
// nothing and lets a pending stop decide.
class CentreSteps {
public:
    CentreSteps(int type, bool hole, bool trail = false);

    // The walls last touched on X and Y in the one and the other direction.
    long double X1 = 0, X2 = 0, Y1 = 0, Y2 = 0;

    // A touch by `length` (signed) along `axis` into ProbeRun.TouchPoint; a
    // held transfer before it rides along in the same probing move.
    int Touch(int axis, long double length);
    // A point move to the named axes' coordinates (the others stay).
    int PointMove(std::initializer_list<std::pair<int, long double>> targets);
    int PointMoveBy(int axis, long double delta);
    // A leg in X and Y together by the transfer mode.
    int TransferXY(long double x, long double y);
    // A leg by the transfer mode: a safe probing move (a contact is a
    // collision) or a point move.
    int Transfer(int axis, long double to);
    int TransferBy(int axis, long double delta);
    // Hole only: in the rapid mode a point move and a push; in the safe mode
    // no motion, the leg is held for the next touch.
    int Held(int axis, long double to);
    // Boss only: with Around and the safe mode a probing move, else a point move.
    int Around(int axis, long double to);
    int AroundBy(int axis, long double delta);

    // The return path's records. With `trail` every leg that arrived is
    // recorded by itself, so the way back retraces the way out leg by leg.
    void Push();

    // The block's planned points of an axis (1..3), and one stored
    // coordinate (kind 1 first, 2 second point; axis 0 stores nothing).
    AxisPos4& P1(int axis);
    AxisPos4& P2(int axis);
    void Store(int axis, int coordinate, int kind, long double value);

    static long double Cur(int axis);
    static long double Mid(long double a, long double b);
    // "X=" |X1 - X2| "  Y=" |Y1 - Y2| into the probe panel's state label.
    void Report() const;

private:
    int SafeMove(const AxisPos4& vector);
    int StopTest();
    int Arrived();
    int Collision();
    int type_;
    bool hole_;
    bool trail_;
    AxisPos4 held_{};
};

}  // namespace tolvex
