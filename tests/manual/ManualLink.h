#pragma once
#include "base/AppState.h"
#include "config/Glob.h"
#include "machine/MoveLink.h"
#include "machine/moves/PointMoveSeam.h"
#include "machine/moves/PositionReadback.h"
#include "machine/monitors/PositionMonitor.h"
#include "machine/sequences/HandWheelPanel.h"
#include "machine/sequences/JogSteps.h"
#include "machine/sequences/MotionSequences.h"
#include "machine/sequences/RefDialogPositions.h"
#include "manual/JogPanel.h"
#include "manual/RefPointDialog.h"
#include "support/TempProgDir.h"
#include "unitsim/InterpolatorCommands.h"

namespace tolvex::test {

// The manual panels end to end: Ip1 of the move link (100 steps per mm on X
// and Y, 200 on Z, 10 on A) with the travel X 0..50, Y 0..40, Z -30..0,
// the point move installed as the program wires it, and a program folder
// of its own for the move log.
class ManualLinkTest : public MoveLinkTest {
protected:
    void SetUp() override {
        MoveLinkTest::SetUp();
        Glob.Limit[0] = {50, 40, -30, 360};
        Glob.AxisAType = 0;
        JogMoveBusy = false;
        InstallPointMove(PointMoveSequence);
        RefDlg = TRefPointDialog{};
        JogPanel = TJogPanel{};
        JogView = TJogView{};
        RefDialogView = TRefDialogView{};
        ManualSpindleRpm = 0;
    }
    void TearDown() override {
        InstallPointMove({});
        InstallJogProbeTouch(nullptr);
        InstallRefDialogProbe(nullptr);
        RefDlg = TRefPointDialog{};
        JogPanel = TJogPanel{};
        JogView = TJogView{};
        RefDialogView = TRefDialogView{};
        UiMode = UiIdle;
        ShowMachineCoords = true;
        MoveLinkTest::TearDown();
    }
    // The machine stands at `s` (program steps), known to the program.
    void StartAt(const AxisSteps4& s) {
        sim::SetCounts(link.sim, '0', {s.X, s.Y, -s.Z, s.A});
        ReadPositionIp1();
        ScaleTarget = CurPosMm;
        link.sim.ClearLog();
    }
    TempProgDir dir;
};

}  // namespace tolvex::test
