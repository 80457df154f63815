/*
 * Holds one copy of four Glob settings from the first keep until the restore.
 */
#include "mainwindow/plasma/PlasmaConfigKeep.h"

#include <cstdint>

#include "config/Glob.h"

namespace tolvex {
namespace {

struct Kept {
    bool taken = false;
    long double startDwell = 0;
    uint8_t control = 0;
    long double cutHeight = 0;
    long double calRetract = 0;
};
Kept kept;

}  // namespace

void KeepPlasmaConfig() {
    // A second keep would overwrite the operator's values with those of an applied row.
    if (kept.taken) return;
    kept = {true, Glob.Laser[0].StartDwell, Glob.IndepZControl, Glob.IndepZCutHeightEmul, Glob.IndepZCalRetract};
}

void RestorePlasmaConfig() {
    if (!kept.taken) return;
    Glob.Laser[0].StartDwell = kept.startDwell;
    Glob.IndepZControl = kept.control;
    Glob.IndepZCutHeightEmul = kept.cutHeight;
    Glob.IndepZCalRetract = kept.calRetract;
    // Clearing the copy lets the next keep take fresh values.
    kept = Kept{};
}

void ResetPlasmaConfigKeep() { kept = Kept{}; }

}  // namespace tolvex
