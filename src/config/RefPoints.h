#pragma once
#include <string>

namespace tolvex {

// The label of work-offset entry k (0..59): G(54 + k div 10), then ".s" for
// the sub-code s = k mod 10 when it is not 0 ("G54", "G54.1" .. "G59.9").
// An entry outside the table has no label ("").
std::string WorkOffsetLabel(int entry);

// DoNotSaveRefPt: a configuration write keeps the reference point of the
// snapshot RefBodGlobSaved, not the one the operator moved to since.
// The start-up takes the snapshot after reading the configuration.
void TakeRefPointSnapshotAtStart();
// The configuration dialog's check box: switched on while the program runs,
// the snapshot is the reference point of that moment (none was taken at the
// start, and an empty one would be written over the reference point).
void SetDoNotSaveRefPt(bool on);
// Every configuration write first puts the snapshot back into RefBodGlob;
// without one (the option set by other means) the point stays as it is.
void PutBackRefPointSnapshot();

}  // namespace tolvex
