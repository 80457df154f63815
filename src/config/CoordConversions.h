#pragma once
#include "base/AxisTypes.h"

namespace tolvex {

// Job and machine coordinates. The job's point RefBodLoc sits on the
// machine's point RefBodGlob, and a running program's G52 shifts the job
// further. Every axis converts alike (A too, as if linear); nothing fails.
// They sit beside Glob so that the machine core, the job readers, the view
// and the manual panels share this one set.

// Job point p to machine: p + RefBodGlob - RefBodLoc + G52Offset.
AxisPos4 LocToGlob(const AxisPos4& local);
// Machine point m to job: m - RefBodGlob + RefBodLoc - G52Offset.
AxisPos4 GlobToLoc(const AxisPos4& machine);

// What the manual panels show and take: work coordinates without the G52
// shift, which belongs to a running program only.
// Machine point m against the reference point r (RefBodGlob): m - r + RefBodLoc.
AxisPos4 PointToWork(const AxisPos4& machine, const AxisPos4& reference);
// One axis: with that axis's RefBodLoc value l and RefBodGlob value r.
long double ToWork(long double local, long double reference, long double machine);
long double ToMachine(long double local, long double reference, long double work);

}  // namespace tolvex
