#pragma once
// The operator journeys' fixture: the whole program as the run command starts
// it (scripts/run.sh), inside the test's process. The shipped set-up is
// copied to a program folder of its own and patched as the run command
// patches it; the simulated units serve it over TCP with the run command's
// switches; the main window and every form are made by the program's own
// wiring and start-up. A journey then gives the operator's clicks and keys
// (OperatorSteps.h) and looks at the screen and at the units.
#include <gtest/gtest.h>

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "comm/AnsweredLinesClock.h"
#include "support/TempProgDir.h"
#include "unitsim/SimServer.h"
#include "unitsim/UnitSim.h"

namespace tolvex {
class TMainForm;
}

namespace tolvex::test {

class Answers;

class Journey : public testing::Test {
protected:
    Journey();
    ~Journey() override;
    void SetUp() override;
    void TearDown() override;

    // The program's start as main() does it; false when the start stopped.
    // The start-up ends by itself (its timer) with homing: wait for Ready.
    bool StartProgram();
    TMainForm& Window() const;
    // The start, then the wait for the state line's Ready after homing.
    bool StartToReady();
    // The panel shows every axis homed.
    bool Homed() const;
    // Ready on the state line and the axes standing.
    bool Ready();
    // What the screen shows and the log's last lines, for a failure's message.
    std::string Describe() const;
    // The cycle counter of the settings panel as a number.
    int CycleCount() const;
    // Loads a job through the File menu's item `item` and the file dialog,
    // then the load's options window (when named) with its button.
    bool LoadJob(const char* item, const std::string& path, const char* options = nullptr,
                 const char* optionsButton = nullptr);
    // Closes the main window as the operator does (its close control) and
    // ends the program's services; every window is gone afterwards.
    void CloseProgram();
    // The program closed and started again in the same folder from the
    // state a new process starts from (only the files carry over), then
    // the wait for Ready after homing.
    bool StartAgainToReady();

    // Sets the key of the program folder's configuration before the start,
    // as the configuration dialog would store it ("  Key=value").
    void SetCfg(const std::string& key, const std::string& value);
    // A file of the shipped set-up, as copied to the program folder.
    std::string ProgFile(const std::string& relative) const { return dir.File(relative); }
    // Writes a job file into the program folder; its full path.
    std::string WriteJob(const std::string& name, const std::string& text) const;

    // ---- what the units did ----
    // Ip1's step counters X, Y, Z, A as the unit counts them (Z downwards).
    std::array<int64_t, 4> UnitCounts();
    // Ip1's counters in millimetres of the shipped machine (80 steps per mm;
    // Z counted upwards as the program shows it).
    std::array<double, 3> UnitMm();
    // Ip1's output byte (active low: 0xFF all off).
    uint8_t UnitOutputs();
    // No move block waits or runs and the axes are not stopping.
    bool AxesStand();
    // The move blocks Ip1 took so far, as received ("L80,0,0").
    std::vector<std::string> UnitBlocks();
    // Where Ip1's axes stand and how many blocks it took: a path starts here.
    struct PathMark {
        std::array<int64_t, 4> counts{};
        size_t blocks = 0;
    };
    PathMark MarkPath();
    // The points Ip1's axes reach block by block since the mark, in counts.
    std::vector<std::array<int64_t, 4>> PathSince(const PathMark& mark);
    // A point of the work coordinates in Ip1's counts, through the offset the
    // status bar shows between its machine and work positions.
    std::array<int64_t, 4> WorkPointCounts(const std::array<double, 3>& work);
    // The shipped set-up's park position in Ip1's counts, from where the
    // axes stand now (axes without park keep their place).
    std::array<int64_t, 4> ParkCounts();

    // The operator changes the tool whenever the program asks for one (the
    // tool-change window) and goes on.
    void AnswerToolChanges();
    // In the reference-point dialog: the measuring column's point, the move
    // to it, then Jog. The dialog takes a button's action on its own timer,
    // and a click that comes while the move's action is still finishing is
    // dropped, as an operator's is: like an operator, the step presses Jog
    // again (a second after the last try) until the jog panel opens.
    void AnswerRefPointToJogPanel();
    // In the reference-point dialog: the measuring column's point, the move
    // to it, then `button` (a panel of the column: "SbtnMpg",
    // "SbtnCoordDrill") once the dialog has seen this move end. The log
    // outlives a journey: only an end newer than its last line before "Na
    // polohu" ends this journey's move.
    void AnswerRefPointToPanel(const char* button);
    // A main menu was open to the operator while a tool change held the job.
    bool menusOpenInAToolChange = false;
    // Answers the program's windows as they show; a modal window with no
    // answer is closed and listed (answers.unexpected).
    std::unique_ptr<Answers> answers;

    // Qt's warnings and errors since the start of the test.
    std::vector<std::string> qtWarnings;

    // The analog I/O units' addresses the simulated bus serves besides the
    // run command's units ("5": one at address 5), set before SetUp.
    std::string aioUnits;

    TempProgDir dir;
    sim::UnitSim sim;
    sim::SimServer server{sim};
    // The program's clock runs with the wall clock, stands while the units
    // have lines to deal with, and spends no time on the program's sleeps.
    std::unique_ptr<AnsweredLinesClock> clock;

private:
    class Watchdog;
    void CopyShippedSetUp() const;
    std::unique_ptr<Watchdog> watchdog_;
    bool started_ = false;
};

}  // namespace tolvex::test
