/*
 * Tells absent units by their address character and derives the transport from a port's name, so
 * that taking a found port keeps both settings in step.
 */
#include "config/UnitAddress.h"

#include "config/Glob.h"

namespace tolvex {

char NotUsedMarker() { return 'N'; }

void TakeFoundPort(const std::string& port, int32_t baud) {
    Glob.ComPort = port;
    Glob.Baud = baud;
    Glob.ComTransport = TransportOf(port);
}

uint8_t TransportOf(const std::string& port) {
    // Only the prefix counts here; "USB" and "LAN" must match whole.
    if (port.rfind("COM", 0) == 0) return 1;
    if (port == "USB") return 2;
    if (port == "LAN") return 3;
    return 0;
}

bool UnitAbsent(char address) { return address == 0 || address == NotUsedMarker(); }

}  // namespace tolvex
