#pragma once

#include "cam/ToolDialogView.h"

namespace tolvex {

// The machining-parameters dialog's pages and tool record n (1..64; other
// numbers do nothing). The layer page and the pass grid go only with `full`.

// Shows record n; with `full` also the layer page, page "Info/Geo", plunge
// class 0 and the RezPod, Zápich and Výstupy pages.
void LayerToForm(ToolDialogState& s, int n, bool full);
// Stores the pages into record n. Fields of the layer and Info/Geo pages that
// do not read keep their values; bad numbers of the other pages are shown.
void FormToLayer(ToolDialogState& s, int n, bool full);

void ToolTechToForm(ToolDialogState& s, int n);
void FormToToolTech(ToolDialogState& s, int n);
void ToolOutsToForm(ToolDialogState& s, int n);
void FormToToolOuts(ToolDialogState& s, int n);

// The tool type's picture, B caption, enabled inputs and presets.
void ShowToolPicture(ToolDialogView& v, int type);

// "Doplnit z V": the tip angle from the tool's height, diameters and corner
// radius of record n, shown in EditToolU (the record keeps its angle).
void TipAngleFromHeight(ToolDialogState& s, int n);
// The tip angle in degrees (rounded to 0.1); false when the flank would
// stand inside the corner rounding.
bool TipAngle(long double dh, long double ds, long double radius, long double height, long double& angle);

// Ap, Ae and the helix diameter D1 between mm and per cent of the diameter.
void ToggleApUnits(ToolDialogState& s);
void ToggleAeUnits(ToolDialogState& s);
void ToggleSpiralRadUnits(ToolDialogState& s);

// The machining order's buttons: only object by object may leave closed
// contours without a retreat.
void MachiningOrderChanged(ToolDialogView& v);

}  // namespace tolvex
