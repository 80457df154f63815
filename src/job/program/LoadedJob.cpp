#include "job/program/LoadedJob.h"

#include "job/geometry/DrawingLists.h"

namespace tolvex {

TLoadedJob LoadedJob;

// The count alone could outlive its drawing: a drawing read elsewhere (the
// operator screen's) generates no program and leaves none.
bool DrawingProgramGenerated() { return DrawingList.Head != nullptr && LoadedJob.DrawingProgramLines > 0; }

}  // namespace tolvex
