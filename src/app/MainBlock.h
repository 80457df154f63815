#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace tolvex {

// The program's forms are created once, in one fixed order, numbered from 1
// (the main window) to kFormCount. The main block creates them in three runs:
// up to the message box and its neighbours before the two start checks, the
// next ones before the main-window options are read, the rest after.
inline constexpr int kFormsBeforeChecks = 4;
inline constexpr int kFormsBeforeOptions = 15;
inline constexpr int kFormCount = 64;

// What the main block needs from the window system. Each member may be left
// empty (tests leave out what they do not watch).
struct MainBlockHooks {
    std::function<void()> showSplash;
    // Creates forms first..last of the creation order (1-based, inclusive).
    std::function<void(int first, int last)> createForms;
    std::function<void(int64_t& width, int64_t& height)> screenSize;
    // Applies Glob.MainOnTop and Glob.MainFullScreen to the main window.
    std::function<void()> applyWindowOptions;
    // Runs the message loop until the main window closes; its result ends the process.
    std::function<int()> runLoop;
};

// Exit code of a start stopped by one of its checks.
inline constexpr int kStartStopped = 1;

// The program's entry: prepares the state, reads the command line, stops
// when the configuration is missing (or cannot be read and the operator
// does not start with its backup), creates the forms and runs the loop.
// `progDir` is the program's folder with its trailing "/".
int RunMainBlock(const std::vector<std::string>& args, const std::string& progDir, const MainBlockHooks& hooks);

// The steps of the main block, callable one by one.

// Start-up state, ring sizes and policies, the first log lines, the resource
// checks. Returns the disk warning to show once the message box exists.
std::string PrepareStart(const std::string& progDir);
// Every argument into RunPar and, by its extension, into the name/folder
// pairs of StartVars; empty folders become ProgDir. Logs RunPar.
void TakeRunParams(const std::vector<std::string>& args);
// False when "NoMinScreenSizeCheck" stands anywhere in RunPar.
bool ScreenCheckWanted();
// Logs the configuration found; false when it is missing.
bool ConfigFound();
// A screen smaller than the configured minimum (signed comparison).
bool ScreenTooSmall(int64_t width, int64_t height);
// Logs, writes the system log with a flush and shows why the start stops.
void StopForSmallScreen(int64_t width, int64_t height);
void StopForMissingConfig();


// Resolves the program folder: TOLVEX_PROGDIR when set, else the folder of
// the program file; always with a trailing "/".
std::string ResolveProgDir(const char* envValue, const std::string& programFolder);

}  // namespace tolvex
