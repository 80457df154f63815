#pragma once

namespace tolvex {

// The axes' top speeds ("VL" x,y,z,a in steps per second) to each
// interpolator; true when taken. Ip1's A is MaxSpeedValue while A follows
// another axis; Ip2 and Ip3 are true without traffic when not fitted. A
// busy interpolator (still running blocks) is asked again.
bool SetVelocityLimits();
bool SetVelocityLimitsIp2();
bool SetVelocityLimitsIp3();

}  // namespace tolvex
