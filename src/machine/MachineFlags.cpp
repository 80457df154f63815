#include "machine/MachineFlags.h"

namespace tolvex {

bool Halted = false;
bool HaltRequest = false;
bool MoveStopped = false;
bool AutoRunActive = false;
bool CycleRunning = false;
uint8_t FeedOverrideHold = 0;
bool SpindleUpRequest = false;
bool SpindleDownRequest = false;
bool FeedUpRequest = false;
bool FeedDownRequest = false;
bool ABrakeWired = false;
bool ButtonPollBusy = false;
bool MachineHomed = false;
uint8_t IntrDepth = 0;
uint8_t LastOutputCode = 0;
uint8_t OutputByteIp1 = 255;
uint8_t OutputByteIp2 = 255;
uint8_t OutputByteIp3 = 255;

}  // namespace tolvex
