/*
 * Converts points by adding and subtracting offsets read from the globals at each call, so a
 * result is out of date once one of them changes.
 */
#include "config/CoordConversions.h"

#include "base/runstate/LocalOffset.h"
#include "config/Glob.h"

namespace tolvex {
namespace {

AxisPos4 Add(const AxisPos4& a, const AxisPos4& b) { return {a.X + b.X, a.Y + b.Y, a.Z + b.Z, a.A + b.A}; }
AxisPos4 Sub(const AxisPos4& a, const AxisPos4& b) { return {a.X - b.X, a.Y - b.Y, a.Z - b.Z, a.A - b.A}; }

}  // namespace

AxisPos4 LocToGlob(const AxisPos4& local) {
    // On one axis, local 10 with RefBodGlob 100, RefBodLoc 4 and G52Offset 2 gives 10 + 100 - 4 +
    // 2 = 108.
    return Add(Sub(Add(local, Glob.RefBodGlob), Glob.RefBodLoc), G52Offset);
}

AxisPos4 GlobToLoc(const AxisPos4& machine) {
    // Must stay the exact inverse of LocToGlob: 108 - 100 + 4 - 2 = 10.
    return Sub(Add(Sub(machine, Glob.RefBodGlob), Glob.RefBodLoc), G52Offset);
}

AxisPos4 PointToWork(const AxisPos4& machine, const AxisPos4& reference) {
    return Add(Sub(machine, reference), Glob.RefBodLoc);
}

long double ToWork(long double local, long double reference, long double machine) { return local + machine - reference; }

// Inverse of ToWork: with local 4 and reference 100, machine 106 shows as 10, and 10 gives back
// 106.
long double ToMachine(long double local, long double reference, long double work) { return reference + work - local; }

}  // namespace tolvex
