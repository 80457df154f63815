#pragma once
#include <string>

namespace tolvex {

// The main window's small commands around the loaded job.

// Windows other areas own, asked by their class names; a window not built
// yet gets its safe answer (closed without a change).
constexpr const char* ViewDialogName = "TViewDialog";      // layers and machining parameters
constexpr const char* LengthDialogName = "TLengthDialog";  // the path-length and time estimate
// The YLP screen's label of the one-tool switch is Display::YlpJoin.

// "Hladiny" / "Parametry obrábění": the layer dialog between PLC events 196
// and 197 (changed) or 198, then the loaded job's program made anew.
void ToolParamMnuClick();
// "Vše jedním nástrojem": toggles AllOneToolMnuChecked, shows it through
// ByOneTool and runs PLC event 209 (on) or 210 (off); a refused key or a
// halting event leaves the tick as it was.
void AllOneToolMnuClick();
// "Skutečný čas" and "Odhad času": the time windows, modal.
void SkutecnyCasMnuClick();
void OdhadCasuMnuClick();
// "Statistiky".
void StatsMNUClick();
// "Výchozí měření": the cyclic tool check's reference measurement.
void CycleTcheckFirstMNUClick();
// "Editace 3D" and the panel's "Editace": the G-code editor, modal.
void Edit3DMNUClick();
// "Po blocích": toggles single-block mode; returns the button's picture.
std::string SingleBlockMNUClick();

// The typed questions of the windows above.
int AskViewDialog();
void ShowTimeDialog();
void ShowLengthDialog();
// The statistics window is the statistics area's (ShowStatsDialog, stats/StatsPages.h).

}  // namespace tolvex
