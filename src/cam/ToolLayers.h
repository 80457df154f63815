#pragma once

namespace tolvex {

// TToolDialog.InitTool: logs "Sys:Init tools" and gives the 64 tool layers of
// Glob.RTool their defaults: tool Tn 0.2 × n mm in diameter with one pass
// 0.2 deep, the cutting conditions and plunge strategies of a fresh layer.
// LaserTime2, ChlazPrejezd, ToolTypeIndex, the material's name, RampPercent
// and SpiralDownStep keep what they had; the job's set values are not touched.
void InitTool();

}  // namespace tolvex
