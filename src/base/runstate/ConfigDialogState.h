#pragma once
#include <array>
#include <cstdint>
#include <set>
#include <string>

namespace tolvex {

// What the configuration dialog keeps between its openings and while it is
// open. It sits on the ground floor so that the run state's reset reaches
// it without the machine core knowing the dialog.
struct TConfigDialogState {
    // The input word last painted into each input grid (Ip1, Ip2, Ip3, DIO1,
    // DIO2, DIO3); NoInputWordShown makes the next tick repaint the grid.
    std::array<uint16_t, 6> LastShownInputWords{};
    // The live display's timer (Tim) runs.
    bool TimOn = false;
    // The page the dialog shows; it reopens there.
    int ActivePage = 0;
    bool Open = false;
    // Wrong entries of the settings password in this run.
    int WrongPasswords = 0;
    // The settings lock is on: set at every program start (no file keeps
    // it), cleared by the right password or the sentinel.
    uint8_t SettingsLocked = 1;
    // The dialog's test of the independent axis runs.
    uint8_t IndepZTestActive = 0;
    // The test switches whose outputs a test switched on and left on: the
    // dialog's closing switches them off again.
    std::set<std::string> TestsLeftOn;
};

constexpr uint16_t NoInputWordShown = 9999;

extern TConfigDialogState ConfigDialogState;

}  // namespace tolvex
