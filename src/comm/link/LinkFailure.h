#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// The link's last final failure: the operation that ends on it names its
// cause (the command and what the link did) whatever ComErrReport says.
struct TLinkFailure {
    bool failed = false;
    std::string command;  // as the send was given it; a packet by its closing entry
    uint8_t code = 0;     // the failure code the send returned (CommErrorText)
    char unit = '\0';     // the unit the error report names
    std::string port;     // and the link's port and rate
    int32_t baud = 0;
    // What the link did, when more than the code tells (a packet left
    // busy): a message-table entry, 0 for none.
    int detailMsg = 0;
};
extern TLinkFailure LinkFailure;
// How many final failures were noted since the program started; never set
// back, so that an operation can tell whether one came while it ran
// whatever cleared LinkFailure meanwhile.
extern uint32_t LinkFailureCount;

// Kept by every final failure of a send, before its report; the failure
// check runs then (a main transport found closed declares the link lost).
// A failure whose command may have run (`mayHaveRun`: no echo showed the
// unit never received it) and whose code leaves its fate unknown latches a
// give-up (LatchGiveUp, comm/link/LinkState.h) while failures are reported.
void NoteLinkFailure(const std::string& command, uint8_t code, char unit, const std::string& port, int32_t baud,
                     int detailMsg = 0, bool mayHaveRun = true);

// What every final failure checks next; nullptr: nothing. The wiring
// installs the lost link's CheckLinkAfterFailure (comm/link/LinkLoss.h), so
// that the failure's record needs nothing of the transports.
void InstallFailureCheck(void (*check)());

// What a send whose final failure was reported runs once it is over (the
// link's guard released); nullptr: nothing. The wiring installs
// CheckSilentMainUnit (comm/link/SilentUnitCheck.h), whose question goes
// through the sends themselves.
void InstallSilenceCheck(void (*check)());
void CheckSilenceAfterSend();

// The failure's own words: the code's text and the detail.
std::string LinkFailureText();

}  // namespace tolvex
