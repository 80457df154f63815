/*
 * Turns the answers of a scale device into axis positions, with one reader per device type. Types
 * 1 and 2 query each used axis in turn, type 3 gets its axes from one text line, and type 4
 * decodes a binary frame without sending a query. Some readers write into pos axis by axis, so
 * after an error it may be partly filled; ReadScalesNow therefore passes a scratch position and
 * copies it only on success.
 */
#include "machine/monitors/ScaleReaders.h"

#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>

#include "base/AxisHelpers.h"
#include "base/Numbers.h"
#include "base/Operator.h"
#include "dialogs/SmallDialogs.h"
#include "base/TextHelpers.h"
#include "comm/link/ComSlots.h"
#include "config/Glob.h"
#include "base/MsgTable.h"
#include "platform/Clock.h"

namespace tolvex {
namespace {

constexpr int kAnswerMs = 200;
// A frame holds four 8-byte doubles at offsets 0, 8, 16 and 24, and its status at byte 36.
constexpr int kFrameBytes = 40;
constexpr int kFrameByteMs = 30;
constexpr int kStatusByte = 36;
constexpr uint8_t kOneWay = 2;
constexpr uint8_t kTwoWay = 3;

bool Used(int a) { return Glob.Pmon.UseAxis[static_cast<size_t>(a)] != 0; }

bool StartsNumber(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// An unparsable text leaves 0.
long double NumberOf(const std::string& text) {
    long double value = 0;
    if (!ParseNumber(text, value, 0, false)) value = 0;
    return value;
}

// Frames come one after another; a frame that is not complete in time is none.
bool ReadFrame(uint8_t (&frame)[kFrameBytes]) {
    // Waiting for 6 ms of quiet lets the collection start between two frames instead of in the
    // middle of one.
    DiscardScaleInput(6);
    const uint64_t start = GetTickCount64ms();
    int got = 0;
    while (got < kFrameBytes) {
        char c = 0;
        if (ReadComByte(kFrameByteMs, c)) frame[got++] = static_cast<uint8_t>(c);
        // A byte that does not come in time is no error by itself. Only the total limit ends the
        // read, and since it is tested after each try it can be overrun by about one byte wait.
        if (got < kFrameBytes && GetTickCount64ms() - start > static_cast<uint64_t>(kScaleFrameMs)) return false;
    }
    return true;
}

long double DoubleAt(const uint8_t (&frame)[kFrameBytes], int offset) {
    uint64_t bits = 0;
    // The bytes arrive lowest first, so the last is shifted in first, whatever the byte order of
    // the host: 00 00 00 00 00 00 F0 3F becomes 0x3FF0000000000000, which is 1.0.
    for (int i = 7; i >= 0; --i) bits = bits << 8 | frame[offset + i];
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The device sends one-way frames until the operator switches it; the
// window says so. The wait ends on a two-way frame, on the operator's
// dismissal of the window, on a missing frame or after kTwoWayWaitMs.
bool WaitForTwoWay(uint8_t (&frame)[kFrameBytes]) {
    MessageWindowSetup setup;
    setup.caption = StrWarning;
    setup.memo = {Msg(111)};
    OpenMessageWindow(setup);
    const uint64_t start = GetTickCount64ms();
    bool ok = false;
    for (;;) {
        // Messages are processed before MessageDialogOpen is tested, so a dismissal made during
        // the last frame is noticed before another is awaited.
        ProcessMessages();
        if (!MessageDialogOpen || GetTickCount64ms() - start > static_cast<uint64_t>(kTwoWayWaitMs)) break;
        // The caller's frame is overwritten, so on success it decodes the two-way frame and not
        // the one that opened the window.
        if (!ReadFrame(frame)) break;
        if (frame[kStatusByte] == kTwoWay) {
            ok = true;
            break;
        }
    }
    CloseMessageWindow();
    return ok;
}

}  // namespace

void DiscardScaleInput(int waitMs) {
    char c = 0;
    // Bounded, so that a device that never pauses cannot hold the read.
    for (int i = 0; i < 4096 && ReadComByte(waitMs, c); ++i) {
    }
}

int ReadScalesType1(AxisPos4& pos) {
    static const char* const kAsk[4] = {"T", "U", "V", "Q"};
    static const char kLetter[4] = {'X', 'Y', 'Z', 'Q'};
    for (int a = 0; a < 4; ++a) {
        if (!Used(a)) continue;
        WriteComLine3(kAsk[a]);
        std::string line;
        if (!ReadComLine3(kAnswerMs, line)) return a + 1;
        // An answer led by the axis letter loses five characters, then all up to the first digit,
        // minus or point: "X0000+12.5" becomes "12.5". Any other answer is parsed whole.
        if (!line.empty() && line[0] == kLetter[a]) {
            line = line.size() > 5 ? line.substr(5) : std::string();
            size_t first = 0;
            while (first < line.size() && !StartsNumber(line[first])) ++first;
            line.erase(0, first);
        }
        AxisOf(pos, a) = NumberOf(line);
    }
    return 0;
}

int ReadScalesType2(AxisPos4& pos) {
    static const char* const kAsk[4] = {"1100", "1200", "1300", "1400"};
    for (int a = 0; a < 4; ++a) {
        if (!Used(a)) continue;
        // Bytes left from an earlier, late answer would otherwise be taken as this axis's count.
        DiscardScaleInput(1);
        WriteComHex3(kAsk[a]);
        int32_t count = 0;
        if (!ReadComHex(kAnswerMs, count)) return a + 1;
        // With a resolution of 0.005, a count of 2000 gives 10.
        AxisOf(pos, a) = count * Glob.Pmon.Resolution[static_cast<size_t>(a)];
    }
    return 0;
}

int ReadScalesType3(AxisPos4& pos) {
    WriteComLine3("D");
    std::string line;
    if (!ReadComLine3(kAnswerMs, line)) return 5;
    if (!line.empty() && line[0] == 'H') WriteComLine3("H");
    std::istringstream fields(TrimLeft(line.empty() ? line : line.substr(1)));
    // A field is taken even for an axis without a scale, so that the later ones keep their column:
    // with Y unused, "H 1.5 2.5 3.5" gives X 1.5 and Z 3.5.
    for (int a = 0; a < 3; ++a) {
        std::string field;
        fields >> field;
        if (Used(a)) AxisOf(pos, a) = NumberOf(field);
    }
    return 0;
}

int ReadScalesType4(AxisPos4& pos) {
    uint8_t frame[kFrameBytes] = {};
    if (!ReadFrame(frame)) return 5;
    if (frame[kStatusByte] == kOneWay && !WaitForTwoWay(frame)) return 5;
    for (int a = 0; a < 4; ++a)
        if (Used(a)) AxisOf(pos, a) = DoubleAt(frame, a * 8);
    return 0;
}

}  // namespace tolvex
