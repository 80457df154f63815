/*
 * Holds the shared flags of a running machine operation with their start values, and the reset
 * that puts some of them back at a connect.
 */
#include "machine/MachineFlags.h"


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

bool InterruptBeingServed() { return IntrDepth > 0; }

// The homing, brake wiring and interrupt flags are left alone, so they survive a reconnect.
void ForgetAtConnect() {
    OutputByteIp1 = OutputByteIp2 = OutputByteIp3 = 255;
    SpindleUpRequest = SpindleDownRequest = FeedUpRequest = FeedDownRequest = false;
}

}  // namespace tolvex
