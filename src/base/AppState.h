#pragma once

namespace tolvex {

// The program-wide activity mode: start-up, idle, then the numbered
// activities. Key handlers and timers act only in their own mode.
extern int UiMode;
enum UiModeValue : int {
    UiStartup = -1,
    UiIdle = 0,
    UiRefPointDialog = 1,
    UiJog = 2,
    UiHandWheel = 3,
    UiDrillingPanel = 4,
    UiProbeDialog = 5,
    UiGcodeEditorSave = 6,
    UiConfigDialog = 7,
    UiTimeDialog = 12,
    UiHomingIp1 = 17,
    UiParking = 18,
    UiInterruptHandling = 19,
    UiLocalDialog = 20,
    UiAtcRetryDialog = 21,
    UiStatsDialog = 22,
    UiWorkOffsets = 23,
    UiServiceDialog = 24,
};

// Start-up progress: both stay false until the start-up sequence has run.
extern bool StartupDone;
extern bool InitEndDone;

// Machine-lock conditions found by the resource checks of the main block.
extern bool RamOk;
extern bool DiskOk;
// Machine-lock conditions found by the start-up: every used tool's dynamic
// correction is measured, the inputs were stable (or need not be). The
// magazine state's is MagStatusOk (base/runstate/MagazineState.h), the
// homed machine's MachineHomed (machine/MachineFlags.h).
extern bool DynCorrOk;
extern bool InputStabOk;
// Machine-lock conditions of a loaded job: every tool it uses is in the
// magazine or a manual tool; every layer of an automatic-change job names a
// tool (else BadToolLayer is that layer).
extern bool JobToolsAvailable;
extern bool LayerToolsOk;
extern int BadToolLayer;
// Machine-lock conditions of a drawing's generated program: every used
// layer's tool and clamps could be used and no object was refused (else
// ToolCheckLayer is the layer); no object lies under a clamp.
extern bool JobToolsOk;
extern int ToolCheckLayer;
extern bool ClampsOk;
// The job list's check passed (true while no job list is loaded).
extern bool JobListOk;
// The main window's close is certain: the shut-down runs or has run.
extern bool MainClosing;

// Feed and spindle override factors (1.0 = 100 %).
extern long double FeedOverride;
extern long double SpindleOverride;

}  // namespace tolvex
