#pragma once

namespace tolvex::test {

// Runs every test the way all test programs do: before each test the
// configuration records and the run state are reset (ResetConfigRecords,
// ResetRunState) and the dialogs that went unanswered are forgotten; the log
// writes no files on its own (like the program before its configuration is
// read; a test that wants the policies sets them), and a strict scripted
// operator with no answers is installed, so a question that a test did not
// expect fails it.
// A test that expects questions installs its own with OperatorScope.
int RunAllTests(int& argc, char** argv);

// The state the program has when its process starts, as each test starts
// from it; a journey that starts the program a second time in the same
// process starts it from here too.
void ResetToProgramStart();

}  // namespace tolvex::test
