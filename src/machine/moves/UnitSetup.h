#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// Short set-up commands sent before a motion sequence, and the two services
// that every PLC-event retry loop uses. An interpolator's busy answer is sent
// again (SendUntilTaken), never taken for a refusal.

// The last "A" value each interpolator accepted.
extern int32_t LastAccelValue;
extern int32_t LastAccelValueIp2;
extern int32_t LastAccelValueIp3;

// "SW0,".."SW3," with the interrupt-enable and input-level masks, low byte
// first; the first refusal logs its error and gives false.
bool InitInterruptMasksIp1();
bool InitInterruptMasksIp2();
bool InitInterruptMasksIp3();
// Only the reference input may interrupt; true without traffic while the unit is not used.
bool InitInterruptMasksIndepZ();

// "VK" (job without rotary feed) or "VN", the acceleration "A" and the
// short-vector speed "$". A short-vector value that does not fit its field is
// refused (logged, false) rather than cut.
bool SetSpeedModeIp1();
// The main window's speed-mode shape (Display::SpeedMode): lime for "VK",
// red for "VN".
void ShowSpeedMode(bool vk);
// "VN" whatever it answers, then "A" with the rapid acceleration and "$".
bool SetSpeedModeVNIp1();
bool SetSpeedModeIp2();
bool SetSpeedModeIp3();

// After a failed PLC event (-1: none): an event that quits sets Halted, any
// other asks the running move to halt.
void RaiseHalt(int event);

// "n) " and the name of PLC event n, for the retry dialogs.
void MsgText(int event, std::string& text);

}  // namespace tolvex
