#pragma once
#include <string>
#include <termios.h>

namespace tolvex {

// Our layer over a POSIX serial device (a real port, a USB serial adapter or a
// pseudo-terminal). A descriptor of -1 is a closed port.

struct SerialSettings {
    int baud = 115200;
    // "e" even, "m" mark, "n" none, "o" odd, "s" space; any other keeps the port's parity.
    char parity = 'n';
    double stopBits = 1;
    int dataBits = 8;
};

// Opens the device for reading and writing, without making it the controlling
// terminal and without blocking; -1 when it cannot be opened.
int SerialOpen(const std::string& device);
// Raw mode with the given line settings; what the device refuses is left as it was.
void SerialConfigure(int fd, const SerialSettings& settings);
// The control flags for the settings, starting from the port's current ones.
tcflag_t SerialControlFlags(tcflag_t current, const SerialSettings& settings);
// Any baud rate, the standard ones and the high ones a converter offers.
bool SerialSetBaud(int fd, int baud);
// Waits up to waitMs for input and reads at most max bytes of it: the count
// read, 0 when nothing came, -1 on a closed or failed device.
int SerialRead(int fd, char* buffer, int max, int waitMs);
// Writes everything (waiting while the device's queue is full); false on failure.
bool SerialWrite(int fd, const std::string& data);
// Raises or drops DTR or RTS; false where the device has no such line (a pseudo-terminal).
bool SerialSetDtr(int fd, bool on);
bool SerialSetRts(int fd, bool on);
void SerialClose(int fd);
// The device went away under the open port: the far end of a
// pseudo-terminal closed, an adapter unplugged (hang-up or error at once).
bool SerialHungUp(int fd);

}  // namespace tolvex
