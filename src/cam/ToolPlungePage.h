#pragma once

#include "cam/ToolDialogView.h"

namespace tolvex {

// The plunge page ("Zápich") of the machining-parameters dialog: one plunge
// strategy per object class (0 points, 1 open contours, 2 closed contours,
// 3 pocket roughing, 4 pocket finishing, 5 surface); methods 0 vertical,
// 1 tangential, 2 ramp, 3 helix.

// The methods an object class offers (vertical, tangential, ramp, helix).
bool PlungeMethodOffered(int objectClass, int method);

// Shows the class's strategy of record n and remembers its method.
void ToolPlungeToForm(ToolDialogState& s, int n, int objectClass);
// Stores the page into the class's strategy of record n.
void FormToToolPlunge(ToolDialogState& s, int n, int objectClass);

// A method button clicked. A stored tangential strategy stays tangential:
// the page cannot set one up.
void SetPlunge(ToolDialogState& s, int method);

// The plunge class tab changed: stores the class left, shows the new one,
// its picture and the methods the tool type allows for it.
void PlungeClassChanged(ToolDialogState& s, int newClass);

// The method's picture and the helix controls that go with it.
void ShowPlungePicture(ToolDialogView& v, int objectClass, int method);

// D2 (the machined diameter) from D1 and the tool's diameter, and back.
void UpdateHoleDiameter(ToolDialogView& v);
void HoleDiameterTyped(ToolDialogView& v);

}  // namespace tolvex
