#pragma once
#include <string>

namespace tolvex {

// The device behind a port name: the entry of ComPorts.ini in the program
// folder ("COM3=/dev/ttyUSB0"), else COMn is /dev/ttyS<n-1>; any other name
// is taken as a device path.
std::string ResolveComDevice(const std::string& name);

}  // namespace tolvex
