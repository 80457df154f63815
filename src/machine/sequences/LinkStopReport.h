#pragma once
#include <cstdint>
#include <string>

#include "comm/link/ComResult.h"
#include "comm/link/LinkFailure.h"
#include "comm/link/LinkMessages.h"  // the command line of a stop report (kMsgJobEndCommand)

namespace tolvex {

// What a manual action tells the operator when the link stopped it: the
// link's own report (the error box of a final failure) says only which
// exchange failed, and a unit kept busy past the wait's bound is reported by
// nobody at all, so the action names what it left undone and why.

// The message-table entries of the manual actions the link stopped.
constexpr int kMsgHoleNotFinished = 533;  // the drilling stopped on a link failure
constexpr int kMsgMoveNotMade = 534;      // "Pohyb se neprovedl."
constexpr int kMsgWheelNotStarted = 535;  // the hand-wheel mode cannot start

// While held, a move of the motion sequences leaves the telling to the
// action it is part of (a drilling cycle names the hole it left unfinished).
extern int LinkStopReportsHeld;
class HoldLinkStopReports {
public:
    HoldLinkStopReports() { ++LinkStopReportsHeld; }
    ~HoldLinkStopReports() { --LinkStopReportsHeld; }
    HoldLinkStopReports(const HoldLinkStopReports&) = delete;
    HoldLinkStopReports& operator=(const HoldLinkStopReports&) = delete;
};

// Whether the link noted a final failure since the watch began.
class LinkFailureWatch {
public:
    LinkFailureWatch() : start_(LinkFailureCount) {}
    bool Failed() const { return LinkFailureCount != start_; }
    // The failure was a unit answering busy past the bound: no box told it.
    bool FailedUntold() const { return Failed() && LinkFailure.code == ComBusy; }

private:
    uint32_t start_;
};

// Logs "Err:" + logWhat + " FAILED; command " + the command + ": " + what
// the link did (code) and shows `text` with the command and what the link
// did as an error.
void ReportLinkStop(const std::string& logWhat, int32_t code, const std::string& text);

}  // namespace tolvex
