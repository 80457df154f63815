#pragma once
#include "job/program/LoadedJob.h"
#include <cstdint>
#include <string>

namespace tolvex {

// How many cycles each job file has run on this controller: the file
// Int/CycleCounter-<controller identity> in the program folder, one line
// "path=count" per job file; the count is shown on Display::CycleCounter.

std::string CycleCounterFile();

// The stored count of a job file; 0 when the file or its line is missing.
// A file that cannot be read logs 5123 and shows message 329 with the name.
int32_t GetCycleCounter(const std::string& name);

// Stores n for the loaded job (LoadedJob.JobFileName; nothing without one),
// shows it on LabCycleCounter and rewrites the file through a temporary
// file. Names are compared exactly, as the file system names the job, so
// one job keeps one line; every other line is kept as read.
void SetCycleCounter(int32_t n);

// The counter's display: four digits with leading zeros, separated by
// blanks ("0 0 1 2"); a count above 9999 shows all its digits.
std::string CycleCounterText(int32_t n);

}  // namespace tolvex
