/*
 * Simulates a scale readout on a pseudo-terminal, speaking one of four protocols chosen by type. A
 * background thread polls the terminal and passes each byte to Take, which answers requests or
 * zeroes axes; type 4 instead sends periodic frames once woken. Every protocol gets its values
 * from Reading, which combines the source, the zero point and the offset. The mutex guards
 * settings and counters shared with the caller's threads, and it is released before Reading, Zero
 * or Answer is called, since they lock it themselves.
 */
#include "unitsim/ScaleDevice.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "unitsim/RawPty.h"

namespace tolvex::sim {
namespace {

constexpr auto kFramePeriod = std::chrono::milliseconds(20);
constexpr int kFrameBytes = 40;

// The explicit length is needed because the bytes include zeros, at which a plain C string would
// end.
const std::string kWake("\x00\x00\xFB\xA5", 4);
const std::string kZeroAll(
    "\xFF\xFF\xFF\xFF\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00\x00"
    "\x64\x00\x65\x00\x6C\x00\x74\x00\xFF\xFF\xFF\xFF\x34\x00\x3D\x00",
    32);

// The sign is always written: 1.5 becomes "+1.500", where Plain gives "1.500".
std::string Value(double mm) {
    char text[32];
    std::snprintf(text, sizeof text, "%+.3f", mm);
    return text;
}

std::string Plain(double mm) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", mm);
    return text;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

ScaleDevice::ScaleDevice(int type) : type_(type) {
    const RawPtyEnds pty = OpenRawPty();
    if (pty.master < 0) return;
    master_ = pty.master;
    slave_ = pty.slave;
    path_ = pty.path;
    // Non-blocking, so that a write nobody reads cannot hang the thread and with it the join in
    // the destructor.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    thread_ = std::thread([this] { Serve(); });
}

ScaleDevice::~ScaleDevice() {
    stop_ = true;
    // The thread uses master_, so it must have ended before the descriptors are closed.
    if (thread_.joinable()) thread_.join();
    if (slave_ >= 0) close(slave_);
    if (master_ >= 0) close(master_);
}

void ScaleDevice::SetReading(int axis, double mm) {
    std::lock_guard<std::mutex> lock(mutex_);
    reading_[static_cast<size_t>(axis)] = mm;
}

void ScaleDevice::SetResolution(int axis, double mmPerCount) {
    std::lock_guard<std::mutex> lock(mutex_);
    resolution_[static_cast<size_t>(axis)] = mmPerCount;
}

void ScaleDevice::SetOffset(int axis, double mm) {
    std::lock_guard<std::mutex> lock(mutex_);
    offset_[static_cast<size_t>(axis)] = mm;
}

// The source is called on the device's thread as well; an empty function brings back the values of
// SetReading.
void ScaleDevice::FollowReading(std::function<double(int)> source) {
    std::lock_guard<std::mutex> lock(mutex_);
    follow_ = std::move(source);
}

void ScaleDevice::SetTwoWay(bool twoWay) {
    std::lock_guard<std::mutex> lock(mutex_);
    twoWay_ = twoWay;
}

void ScaleDevice::SetHandshake(bool wanted) {
    std::lock_guard<std::mutex> lock(mutex_);
    handshake_ = wanted;
}

// Only answers are suppressed: bytes are still recorded and zeroing still takes effect.
void ScaleDevice::SetSilent(bool silent) {
    std::lock_guard<std::mutex> lock(mutex_);
    silent_ = silent;
}

void ScaleDevice::SendLine(const std::string& line) { Answer(line + "\r"); }

std::string ScaleDevice::Received() {
    std::lock_guard<std::mutex> lock(mutex_);
    return received_;
}

int ScaleDevice::Zeroed(int axis) {
    std::lock_guard<std::mutex> lock(mutex_);
    return zeroed_[static_cast<size_t>(axis)];
}

int ScaleDevice::Handshakes() {
    std::lock_guard<std::mutex> lock(mutex_);
    return handshakes_;
}

bool ScaleDevice::Awake() {
    std::lock_guard<std::mutex> lock(mutex_);
    return awake_;
}

bool ScaleDevice::Settled() {
    // Read before and after the terminal: bytes taken out in between are
    // seen in the device's hands or already answered.
    if (inHand_) return false;
    // A zero timeout only looks at what is waiting, without taking it from the device's thread.
    pollfd p{master_, POLLIN, 0};
    if (poll(&p, 1, 0) > 0 && (p.revents & POLLIN)) return false;
    return !inHand_;
}

void ScaleDevice::Serve() {
    while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        inHand_ = false;
        // The short timeout bounds how long a stop request or a due frame waits when no bytes
        // arrive.
        const int ready = poll(&p, 1, 2);
        // Set before the read, so bytes that have left the terminal but are not yet handled still
        // count as unsettled.
        inHand_ = true;
        if (ready > 0 && (p.revents & POLLIN)) {
            unsigned char buf[256];
            const ssize_t n = read(master_, buf, sizeof buf);
            for (ssize_t i = 0; i < n; ++i) Take(buf[i]);
        }
        if (type_ == 4 && Awake() && std::chrono::steady_clock::now() >= nextFrame_) {
            nextFrame_ = std::chrono::steady_clock::now() + kFramePeriod;
            SendFrame();
        }
    }
}

void ScaleDevice::Answer(const std::string& bytes) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (silent_) return;
    }
    (void)!write(master_, bytes.data(), bytes.size());
}

// The source is asked outside the lock: it may take the simulator's own.
double ScaleDevice::Reading(int axis) {
    std::function<double(int)> follow;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        follow = follow_;
    }
    const double raw = follow ? follow(axis) : [&] {
        std::lock_guard<std::mutex> lock(mutex_);
        return reading_[static_cast<size_t>(axis)];
    }();
    std::lock_guard<std::mutex> lock(mutex_);
    // A source at 12 with zero 10 and offset 0.5 reads 2.5.
    return raw - zero_[static_cast<size_t>(axis)] + offset_[static_cast<size_t>(axis)];
}

void ScaleDevice::Zero(int axis) {
    const double raw = Reading(axis);
    std::lock_guard<std::mutex> lock(mutex_);
    // The reading already has the old zero taken off, so the difference is added to it. With
    // source 12, zero 10 and offset 0.5 the zero becomes 12, and the axis then reads 0.5: the
    // offset survives zeroing.
    zero_[static_cast<size_t>(axis)] += raw - offset_[static_cast<size_t>(axis)];
    ++zeroed_[static_cast<size_t>(axis)];
}

void ScaleDevice::SendFrame() {
    unsigned char frame[kFrameBytes] = {};
    for (int a = 0; a < 4; ++a) {
        const double v = Reading(a);
        uint64_t bits = 0;
        std::memcpy(&bits, &v, sizeof v);
        // Shifting puts the low byte first whatever the host's byte order; axis 1 starts at byte
        // 8.
        for (int i = 0; i < 8; ++i) frame[a * 8 + i] = static_cast<unsigned char>(bits >> (8 * i));
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        frame[36] = twoWay_ ? 3 : 2;
    }
    Answer(std::string(reinterpret_cast<char*>(frame), kFrameBytes));
}

void ScaleDevice::Take(unsigned char byte) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        received_.push_back(static_cast<char>(byte));
        pending_.push_back(static_cast<char>(byte));
        // Bounds the memory while leaving more than the longest sequence matched below, 32 bytes.
        if (pending_.size() > 64) pending_.erase(0, pending_.size() - 64);
    }
    const char c = static_cast<char>(byte);
    if (type_ == 1) {
        static const std::string kAsk = "TUVQ";
        static const char kLetter[4] = {'X', 'Y', 'Z', 'Q'};
        // The position in kAsk is the axis: 'V' is 2 and is answered as "Z  = +1.500" at 1.5 mm.
        const size_t a = kAsk.find(c);
        if (a != std::string::npos)
            Answer(std::string(1, kLetter[a]) + "  = " + Value(Reading(static_cast<int>(a))) + "\r");
        else if (c == 'L') Zero(0), Zero(3);
        else if (c == 'R') Zero(1);
        else if (c == 'O') Zero(2);
    } else if (type_ == 2) {
        std::string cmd;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Commands are byte pairs, so the first byte waits for its partner; a pair with an
            // unknown axis is consumed without an answer.
            if (pending_.size() < 2) return;
            cmd = pending_;
            pending_.clear();
        }
        const int a = static_cast<unsigned char>(cmd[0]) - 0x11;
        if (a < 0 || a > 3) return;
        if (static_cast<unsigned char>(cmd[1]) == 0xC0) {
            Zero(a);
        } else if (cmd[1] == '\0') {
            double res = 0;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                res = resolution_[static_cast<size_t>(a)];
            }
            // At 0.005 mm per count, -1.5 mm is -300 counts: magnitude 0x12C, marked as 0xF0012C
            // and sent as 2C 01 F0.
            const int32_t count = static_cast<int32_t>(std::lround(Reading(a) / res));
            // Sign and magnitude: an F in the top digit marks a negative count.
            const uint32_t u = count < 0 ? 0xF00000u | static_cast<uint32_t>(-count) : static_cast<uint32_t>(count);
            Answer(std::string{static_cast<char>(u & 0xFF), static_cast<char>(u >> 8 & 0xFF),
                               static_cast<char>(u >> 16 & 0xFF)});
        }
    } else if (type_ == 3) {
        if (c == 'D') {
            bool handshake = false;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                handshake = handshake_;
            }
            // The leading letter tells the far end whether a handshake is wanted; an 'H' coming
            // back is counted below.
            std::string line(handshake ? "H" : "D");
            for (int a = 0; a < 3; ++a) line += " " + Plain(Reading(a));
            Answer(line + "\r");
        } else if (c == 'H') {
            std::lock_guard<std::mutex> lock(mutex_);
            ++handshakes_;
        } else if (c >= 'X' && c <= 'Z') {
            Zero(c - 'X');
        }
    } else if (type_ == 4) {
        bool zero = false;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Matching the tail finds a sequence whatever bytes came before it, at the moment its
            // last byte arrives.
            if (EndsWith(pending_, kWake)) {
                awake_ = true;
                pending_.clear();
            } else if (EndsWith(pending_, kZeroAll)) {
                pending_.clear();
                // Only noted here, because Zero takes the mutex that this block still holds.
                zero = true;
            }
        }
        if (zero)
            for (int a = 0; a < 4; ++a) Zero(a);
    }
}

}  // namespace tolvex::sim
