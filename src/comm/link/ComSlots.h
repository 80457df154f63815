#pragma once
#include <cstdint>
#include <string>

#include "comm/link/LineFramer.h"

namespace tolvex {

// One serial port slot: the device, whether it is open, and the receive ring
// holding the characters of the line being received (the ending CR is not
// stored). Both indices wrap from 255 to 0, so a line of 256 characters or
// more keeps only what came after its last full 256.
struct ComSlot {
    int fd = -1;
    bool open = false;
    uint8_t ring[256] = {};
    uint8_t writeIndex = 0;
    uint8_t readIndex = 0;
    // An unfinished line a write threw away, waiting for its rest.
    DroppedLines drops;
};

// Slot 1 the main link and the port search, 2 the speed monitor, 3 the
// position monitor with scales, 4 the independent Z unit on its own port.
struct TComSlots {
    ComSlot slot[4];
};

extern TComSlots ComSlots;

// Opening: the port name ("COM1"), the baud rate, the parity character
// ("e", "m", "n", "o", "s"; any other keeps the port's parity), the stop bits
// (1, 1.5 or 2) and the data bits. True when the port could be opened.
bool OpenComPort(const std::string& name, int baud, char parity, double stopBits, int dataBits);
bool OpenComPort2(const std::string& name, int baud, char parity, double stopBits, int dataBits);
bool OpenComPort3(const std::string& name, int baud, char parity, double stopBits, int dataBits);
bool OpenComPort4(const std::string& name, int baud, char parity, double stopBits, int dataBits);
void CloseComPort();
void CloseComPort2();
void CloseComPort3();
// Slot 4 otherwise stays open until the program ends.
void CloseComPort4();

// One line ending in CR within timeoutMs. On a time-out the text is left
// untouched and the characters received stay in the ring: they begin the
// next line read from that slot.
bool ReadComLine(int timeoutMs, std::string& text);
// Slot 1 is closed, or its device went away under it.
bool ComPortHungUp();
bool ReadComLine2(int timeoutMs, std::string& text);
bool ReadComLine3(int timeoutMs, std::string& text);
bool ReadComLine4(int timeoutMs, std::string& text);
// Slot 3: up to three bytes, the first received the lowest, as a signed
// number (leading "F" digits mark a negative one). Without any byte the
// value is kept and the result is false.
bool ReadComHex(int timeoutMs, int32_t& value);
// Slot 3: one byte.
bool ReadComByte(int timeoutMs, char& ch);

// Writes after throwing away what is waiting in the port and the characters
// of an unfinished line in the ring, with that line's rest once it comes
// (they answered an earlier line; slot 1, the main link, logs them as
// dropped). Slots 1 and 3 write only when open; slot 4 writes whatever its
// open flag says; it returns the whole lines it threw away.
void WriteComLine(const std::string& text);
void WriteComLine3(const std::string& text);
std::string WriteComLine4(const std::string& text);
// Slot 3: each pair of hexadecimal digits is written as one byte.
void WriteComHex3(const std::string& hexText);

// Modem lines of slot 1.
void SetComDtr();
void ClearComDtr();
void ClearComRts();

}  // namespace tolvex
