#include "machine/MachineFlags.h"

#include "comm/link/Transports.h"

namespace tolvex {

bool MoveStopped = false;
bool CycleRunning = false;
uint8_t FeedOverrideHold = 0;
bool SpindleUpRequest = false;
bool SpindleDownRequest = false;
bool FeedUpRequest = false;
bool FeedDownRequest = false;
bool ABrakeWired = false;
bool ButtonPollBusy = false;
bool MachineHomed = false;
bool HomingFailed = false;
uint8_t IntrDepth = 0;
uint8_t LastOutputCode = 0;
uint8_t OutputByteIp1 = 255;
uint8_t OutputByteIp2 = 255;
uint8_t OutputByteIp3 = 255;

namespace {

// The link forgets the outputs' images and the override requests at each
// connect; the link cannot name them, so they install their reset.
void ForgetAtConnect() {
    OutputByteIp1 = OutputByteIp2 = OutputByteIp3 = 255;
    SpindleUpRequest = SpindleDownRequest = FeedUpRequest = FeedDownRequest = false;
}

[[maybe_unused]] const bool kResetAtConnect = (InstallConnectReset(&ForgetAtConnect), true);

}  // namespace

}  // namespace tolvex
