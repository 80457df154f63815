/*
 * Names work offsets, and holds a copy of the reference point for configuration writes while
 * DoNotSaveRefPt is on.
 */
#include "config/RefPoints.h"

#include "config/Glob.h"

namespace tolvex {

std::string WorkOffsetLabel(int entry) {
    if (entry < 0 || entry >= WorkOffsetCount) return "";
    // Entry 23 gives G56.3: 54 + 23 / 10 is 56, and 23 % 10 is 3.
    std::string label = "G" + std::to_string(54 + entry / 10);
    if (entry % 10 != 0) label += "." + std::to_string(entry % 10);
    return label;
}

void TakeRefPointSnapshotAtStart() {
    if (Glob.DoNotSaveRefPt) Glob.RefBodGlobSaved = Glob.RefBodGlob;
}

void SetDoNotSaveRefPt(bool on) {
    // Switching on again keeps an existing snapshot.
    if (!on) Glob.RefBodGlobSaved.reset();
    else if (!Glob.DoNotSaveRefPt || !Glob.RefBodGlobSaved) Glob.RefBodGlobSaved = Glob.RefBodGlob;
    Glob.DoNotSaveRefPt = on ? 1 : 0;
}

void PutBackRefPointSnapshot() {
    if (Glob.DoNotSaveRefPt && Glob.RefBodGlobSaved) Glob.RefBodGlob = *Glob.RefBodGlobSaved;
}

}  // namespace tolvex
