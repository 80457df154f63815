#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// The address character of a unit that is not fitted, as the configuration
// files hold it: always "N", whatever language shows the not-used entry, so
// that a translation never changes what is stored or sent.
char NotUsedMarker();
// A unit address that names no fitted unit: unset (0) or the not-used marker.
bool UnitAbsent(char address);

// The transport a port name selects: 1 serial ("COM1".."COM8"), 2 USB, 3 LAN (TCP), 0 none.
uint8_t TransportOf(const std::string& port);

// The port search found the main unit: the link's settings take the port and
// rate it answered on (the transport following the port as when the key is
// read), and the configuration's next save stores them.
void TakeFoundPort(const std::string& port, int32_t baud);

}  // namespace tolvex
