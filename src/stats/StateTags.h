#pragma once
#include <functional>
#include <string>
#include <vector>

namespace tolvex {

// The dwell countdown tag of the state line (seconds left), shown on the
// target "StateDwell"; cleared with an empty text.
void SetStateDwell(long double seconds);
void ClearStateDwell();

// An output's tag of the state line ("Laser", "Coolant2", "M90" ...),
// shown on the target "State" + name ("1" shown, empty cleared).
void SetStateTag(const std::string& name);
void ClearStateTag(const std::string& name);

// The spindle's direction tags, shown on the targets "StateSpindleCW" and
// "StateSpindleCCW" ("1" shown, empty cleared).
void SetStateSpindleCW();
void SetStateSpindleCCW();
void ClearStateSpindleCW();
void ClearStateSpindleCCW();

// A job's rapid and work-feed tags (targets "StateRapid", "StateWorkFeed"),
// one replacing the other. Clearing a shown work-feed tag (also through
// SetStateRapid) ends the work feed on the machine through the installed
// hook: the program's wiring installs the end of the torch's height control
// (machine/indepz/IndepZControl.h: EndHeightControlAfterFeed); none by default.
void SetStateRapid();
void ClearStateRapid();
void SetStateWorkFeed();
void ClearStateWorkFeed();
void InstallWorkFeedEnd(std::function<void()> hook);
// No work feed shown: the state before any job.
void ResetStateTags();

// The parking tag (target "StateParking") with the PLC events around a move
// to the park position: 100 when it starts, 101 when it ends.
void SetStateParking();
void ClearStateParking();

// The height-control tag (target "StateHeightControl") while the torch
// height is regulated.
void SetStateHeightControl();
void ClearStateHeightControl();

// The PLC tags of the running events (their names), shown on the target
// "StatePlc" joined by ", "; a name is added once.
void SetStatePlc(const std::string& eventName);
void ClearStatePlc(const std::string& eventName);
// The names shown now, oldest first.
const std::vector<std::string>& PlcStateTags();

}  // namespace tolvex
