#pragma once

namespace tolvex {

// The length corrections of the tools: the static table (length relative to
// the reference tool, and wear) and the dynamic one (trigger heights on the
// fixed sensor), config/records/StaticCorrections.h.

// SpindleTool.ToolLengthCorr from the static entry of the tool in the spindle (its
// number without the sign; 0 for an empty spindle or a number beyond 64).
void SetToolLengthCorr();
// Both tables of tools 1..64 to 0.
void ClearToolCorrections();
// The static lengths from the dynamic table, relative to the reference tool.
void RecalcToolCorrections();
// False, with the tool, when a tool of the magazine or the manual list has
// no dynamic correction while corrections are used on an automatic changer.
bool CheckDynCorrections(int& tool);
// `diff`: the stored dynamic correction minus the new measurement; true when
// within the allowed shortening and lengthening (else logged and shown).
bool CheckCorrectionDiff(long double diff);

}  // namespace tolvex
