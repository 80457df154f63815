#pragma once
#include <string>

#include "mainwindow/joblist/JobList.h"

namespace tolvex {

// Job-list files (".yjf"): a header line, then per job "FileName=" with its
// indented flags and cycle count, and "PlcEvent=" for its event.

// The file's text for the jobs up to the first empty slot, lines ended by CR LF.
std::string JobListText(const JobSlots& jobs);

// Writes the jobs through a temporary file; false (5164, message 371) when
// it cannot be written.
bool SaveJobList(const std::string& path, const JobSlots& jobs);

// Reads a job-list file into `jobs`, which it empties first. Keys are read
// without regard to case, paths as written; a path that an older program
// wrote in another case is found on the disk. A path with a drive letter
// cannot name a file here and its job is refused; jobs beyond the last slot
// are refused. A file that cannot be read logs 5140 and shows message 346;
// the jobs read so far stay.
void LoadJobList(const std::string& path, JobSlots& jobs);

}  // namespace tolvex
