#pragma once
// What the file and link targets share: a program folder of their own, the
// record reset between inputs, and a clock that runs only when slept on.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tolvex::fuzz {

// The program folder of this fuzzing process (ends with "/"), made once on
// tmpfs where there is one: the writers sync every save, and a disk would
// make that the whole cost of an input. Glob.ProgDir points at it.
const std::string& FuzzDir();

// Writes `data` to `name` inside FuzzDir and returns the full path.
std::string WriteFuzzFile(const std::string& name, const std::string& data);

// The record as the start-up leaves it before reading a file (zero, then the
// three initialisers), with the log's save policies off so the log writes no
// files of its own.
void ResetConfig();

// Time moves only when slept on, so every time-out of the link is instant.
void InstallFakeClock();

// The input's lines as the file readers get them (LF or CR LF ends a line).
std::vector<std::string> Lines(const std::string& text);

// Stops the process so that libFuzzer keeps the input that caused it.
[[noreturn]] void Fail(const char* what);

// For a failed round trip: prints the first line where the two texts differ,
// then fails.
[[noreturn]] void FailDiff(const char* what, const std::string& first, const std::string& second);

}  // namespace tolvex::fuzz
