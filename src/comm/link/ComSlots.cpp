#include "comm/link/ComSlots.h"

#include <algorithm>

#include "base/BitHelpers.h"
#include "base/Log.h"
#include "comm/link/ComPortNames.h"
#include "comm/link/DroppedInput.h"
#include "platform/Clock.h"
#include "platform/SerialPort.h"

namespace tolvex {

TComSlots ComSlots;

namespace {

// Longest single wait inside a read loop: keeps the loop following the
// program's clock (a test's clock too) instead of sleeping in the kernel.
constexpr int kPollSliceMs = 20;

ComSlot& Slot(int n) { return ComSlots.slot[n - 1]; }

int WaitSlice(uint64_t deadline) {
    uint64_t now = GetTickCount64ms();
    if (now >= deadline) return 0;
    return static_cast<int>(std::min<uint64_t>(deadline - now, kPollSliceMs));
}

// A port opened or closed owes nothing of a line begun before.
void ForgetLine(ComSlot& s) {
    s.readIndex = s.writeIndex;
    s.drops.Clear();
}

bool OpenSlot(int n, const std::string& name, int baud, char parity, double stopBits, int dataBits) {
    ComSlot& s = Slot(n);
    s.open = false;
    ForgetLine(s);
    if (n == 1) ForgetOwedAnswers();
    if (n == 4) ForgetOwnEchoes();
    if (s.fd >= 0) SerialClose(s.fd);
    s.fd = SerialOpen(ResolveComDevice(name));
    if (s.fd < 0) return false;
    s.open = true;
    SerialConfigure(s.fd, SerialSettings{baud, parity, stopBits, dataBits});
    return true;
}

void CloseSlot(int n) {
    ComSlot& s = Slot(n);
    s.open = false;
    ForgetLine(s);
    if (n == 1) ForgetOwedAnswers();
    if (n == 4) ForgetOwnEchoes();
    SerialClose(s.fd);
    s.fd = -1;
}

bool ReadSlotLine(int n, int timeoutMs, std::string& text) {
    ComSlot& s = Slot(n);
    if (s.fd < 0) return false;
    const uint64_t deadline = GetTickCount64ms() + static_cast<int64_t>(timeoutMs);
    // Past the deadline what has already arrived is still taken: a program
    // that ran late must not call an answer waiting whole in the queue a
    // time-out. A ring's worth bounds it against a device that never pauses.
    size_t late = 0;
    for (;;) {
        char c;
        const bool pastDeadline = GetTickCount64ms() > deadline;
        if (SerialRead(s.fd, &c, 1, pastDeadline ? 0 : WaitSlice(deadline)) == 1) {
            if (c == '\r') {
                std::string line, whole;
                while (s.readIndex != s.writeIndex) line.push_back(static_cast<char>(s.ring[s.readIndex++]));
                if (!s.drops.IsRest(line, whole)) {
                    text = line;
                    return true;
                }
                if (n == 1) LogDroppedInput(whole);
                continue;
            }
            s.ring[s.writeIndex++] = static_cast<uint8_t>(c);
            if (pastDeadline && ++late >= sizeof s.ring) return false;
        } else if (pastDeadline) {
            return false;
        }
    }
}

// What is waiting, thrown away, and the start of a line that timed out with
// it, whose rest is thrown away when it comes: stale answers must not be
// taken for the answer to the line about to be written, nor begin it, nor
// the rest of one pass for a line. Returns the whole lines thrown away.
std::string DiscardInput(ComSlot& s) {
    std::string stale;
    while (s.readIndex != s.writeIndex) stale.push_back(static_cast<char>(s.ring[s.readIndex++]));
    char junk[256];
    // Bounded: a port that never stops sending must not hold the write.
    for (int i = 0; i < 64; ++i) {
        const int n = SerialRead(s.fd, junk, sizeof junk, 0);
        if (n <= 0) break;
        stale.append(junk, static_cast<size_t>(n));
    }
    return s.drops.Drop(stale);
}

// The main link's unread answers are logged; the other slots' are not
// answers to anything the program awaits.
std::string WriteSlot(int n, const std::string& text) {
    ComSlot& s = Slot(n);
    std::string stale = DiscardInput(s);
    if (n == 1) LogDroppedInput(stale);
    SerialWrite(s.fd, text);
    return stale;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

bool OpenComPort(const std::string& name, int baud, char parity, double stopBits, int dataBits) {
    return OpenSlot(1, name, baud, parity, stopBits, dataBits);
}
bool OpenComPort2(const std::string& name, int baud, char parity, double stopBits, int dataBits) {
    return OpenSlot(2, name, baud, parity, stopBits, dataBits);
}
bool OpenComPort3(const std::string& name, int baud, char parity, double stopBits, int dataBits) {
    return OpenSlot(3, name, baud, parity, stopBits, dataBits);
}
bool OpenComPort4(const std::string& name, int baud, char parity, double stopBits, int dataBits) {
    return OpenSlot(4, name, baud, parity, stopBits, dataBits);
}
void CloseComPort() { CloseSlot(1); }
bool ComPortHungUp() { return !Slot(1).open || SerialHungUp(Slot(1).fd); }
void CloseComPort2() { CloseSlot(2); }
void CloseComPort3() { CloseSlot(3); }
void CloseComPort4() { CloseSlot(4); }

bool ReadComLine(int timeoutMs, std::string& text) { return ReadSlotLine(1, timeoutMs, text); }
bool ReadComLine2(int timeoutMs, std::string& text) { return ReadSlotLine(2, timeoutMs, text); }
bool ReadComLine3(int timeoutMs, std::string& text) { return ReadSlotLine(3, timeoutMs, text); }
bool ReadComLine4(int timeoutMs, std::string& text) { return ReadSlotLine(4, timeoutMs, text); }

bool ReadComHex(int timeoutMs, int32_t& value) {
    ComSlot& s = Slot(3);
    if (s.fd < 0) return false;
    static const char kHex[] = "0123456789ABCDEF";
    const uint64_t deadline = GetTickCount64ms() + static_cast<int64_t>(timeoutMs);
    std::string text;
    int count = 0;
    while (count < 3) {
        unsigned char c;
        if (SerialRead(s.fd, reinterpret_cast<char*>(&c), 1, WaitSlice(deadline)) == 1) {
            // The scales send the lowest byte first.
            text = std::string{kHex[c >> 4], kHex[c & 15]} + text;
            ++count;
            continue;
        }
        if (GetTickCount64ms() > deadline) break;
    }
    if (count == 0) return false;
    bool negative = text[0] == 'F';
    if (negative) {
        for (char& d : text) {
            if (d != 'F') break;
            d = '0';
        }
    }
    int32_t v = 0;
    for (char d : text) v = v * 16 + HexDigit(d);
    value = negative ? -v : v;
    return true;
}

bool ReadComByte(int timeoutMs, char& ch) {
    ComSlot& s = Slot(3);
    if (s.fd < 0) return false;
    const uint64_t deadline = GetTickCount64ms() + static_cast<int64_t>(timeoutMs);
    for (;;) {
        if (SerialRead(s.fd, &ch, 1, WaitSlice(deadline)) == 1) return true;
        if (GetTickCount64ms() > deadline) return false;
    }
}

void WriteComLine(const std::string& text) {
    if (Slot(1).open) WriteSlot(1, text);
}

void WriteComLine3(const std::string& text) {
    if (Slot(3).open) WriteSlot(3, text.substr(0, 255));
}

std::string WriteComLine4(const std::string& text) { return WriteSlot(4, text.substr(0, 255)); }

void WriteComHex3(const std::string& hexText) {
    if (!Slot(3).open) return;
    std::string bytes;
    // Text that is not hexadecimal writes nothing.
    if (HexTextToChars(hexText, bytes)) WriteSlot(3, bytes);
}

// A pseudo-terminal has no modem lines; the port then simply has none to set.
void SetComDtr() {
    if (Slot(1).open) SerialSetDtr(Slot(1).fd, true);
}

void ClearComDtr() {
    if (Slot(1).open) SerialSetDtr(Slot(1).fd, false);
    else Log.AddSysLog("Err:COM clrdtr FAILED", 1101);
}

void ClearComRts() {
    if (Slot(1).open) SerialSetRts(Slot(1).fd, false);
    else Log.AddSysLog("Err:COM clrrts FAILED", 1102);
}

}  // namespace tolvex
