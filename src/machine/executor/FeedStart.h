#pragma once

namespace tolvex {

// The first work-move line after a rapid or positioning move starts the
// feed: the waits of spindle, coolant and air blow, height control, the
// laser's automatic start, assist gas, the extruder, then the feed override
// "XM", the speed mode and the feed's "V". After an interrupt the operator
// continued, the sequence goes on where it stood, so the line's own move
// still runs. False when the line must end.
bool FeedStart();

// The torch's height control started, with a request that came meanwhile
// served. A start that failed leaves no height control: it is answered as a
// halt, and `again` tells that the operator continued, so the whole torch
// start must run again before anything fires. False when the line must end.
bool TorchStartServed(bool& again);

// The lit torch down to the cut height (once per start: the descent is
// relative). A descent that failed leaves the torch above the cut height:
// it is answered as a halt before the cut (the halt request raised).
void LowerTorchToCutHeight();

// Torch mode: the independent Z unit's height control lights a plasma torch.
bool TorchMode();

// The beam back on where the machine stands, as the feed start starts it:
// the unit's own height control (`heightControl`, control modes above 1),
// then the laser's automatic start (in torch mode the whole torch start
// first). False when the line must end.
bool BeamOnAsAtFeedStart(bool heightControl, bool laser);

}  // namespace tolvex
