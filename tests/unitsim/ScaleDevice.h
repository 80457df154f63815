#pragma once
#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace tolvex::sim {

// The devices of the position monitor (linear scales, types 1..4) and of the
// feed monitor, each on a pseudo-terminal of its own, served in a thread.
// A scale device reports each axis's reading (mm, as a test sets it) minus
// the zero it last took; what it received is kept byte for byte.
//
// Type 1 (ASCII): "T", "U", "V", "Q" ask X, Y, Z, A, answered
//   "<X|Y|Z|Q>  = " and the value with its sign and three decimals, CR;
//   "L" zeroes X and A, "R" Y, "O" Z.
// Type 2 (bytes): 11 00 .. 14 00 ask X..A, answered with the count
//   (reading / resolution, rounded) as three bytes, lowest first, its
//   magnitude in the lower five digits and F in the top one when negative;
//   11 C0 .. 14 C0 zero an axis.
// Type 3 (ASCII, even parity on a real port): "D" is answered "D" (or "H"
//   while the device wants a handshake, which an "H" back completes) and
//   the X, Y and Z values separated by blanks, CR; "X", "Y", "Z" zero.
// Type 4 (frames): silent until woken by the bytes 00 00 FB A5, then one
//   40-byte frame every 20 ms: X, Y, Z, A as little-endian doubles, byte 36
//   the mode (2 one-way, 3 two-way); the 32-byte zero command zeroes all.
// Feed (type 0): every line the test queues is sent as it is, with a CR.
class ScaleDevice {
public:
    explicit ScaleDevice(int type);
    ~ScaleDevice();
    ScaleDevice(const ScaleDevice&) = delete;
    ScaleDevice& operator=(const ScaleDevice&) = delete;

    // The device path for the program ("" when no terminal could be made).
    const std::string& Path() const { return path_; }

    void SetReading(int axis, double mm);
    void SetResolution(int axis, double mmPerCount);
    // A scale that counts wrong: added to the reading after its zero.
    void SetOffset(int axis, double mm);
    // The reading moves along with a machine: called with each request, the
    // source gives the axis's raw reading (mm) instead of the one set.
    void FollowReading(std::function<double(int axis)> source);
    void SetTwoWay(bool twoWay);
    void SetHandshake(bool wanted);
    // A silent device answers nothing (a cable pulled).
    void SetSilent(bool silent);
    // Type 0: a line to send now.
    void SendLine(const std::string& line);

    // Whether the device has dealt with every byte written to it: a test
    // clock stands while it has not. Any thread.
    bool Settled();

    std::string Received();
    // How often the device took a zero command for the axis.
    int Zeroed(int axis);
    int Handshakes();
    bool Awake();

private:
    void Serve();
    void Take(unsigned char byte);
    void Answer(const std::string& bytes);
    double Reading(int axis);
    void Zero(int axis);
    void SendFrame();

    int type_;
    int master_ = -1;
    int slave_ = -1;
    std::string path_;
    // From the moment the device wakes to read until it has answered.
    std::atomic<bool> inHand_{false};
    std::mutex mutex_;
    std::array<double, 4> reading_{};
    std::array<double, 4> zero_{};
    std::array<double, 4> offset_{};
    std::array<double, 4> resolution_{0.005, 0.005, 0.005, 0.005};
    std::array<int, 4> zeroed_{};
    std::function<double(int)> follow_;
    bool twoWay_ = true;
    bool handshake_ = false;
    bool silent_ = false;
    bool awake_ = false;
    int handshakes_ = 0;
    std::string received_;
    std::string pending_;  // bytes of a command not yet complete
    std::chrono::steady_clock::time_point nextFrame_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace tolvex::sim
