#pragma once
#include <atomic>
#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "unitsim/UnitSim.h"

namespace tolvex::sim {

// Serves a UnitSim on a TCP port of 127.0.0.1 and/or a pseudo-terminal.
// Lines end in CR; each complete line is handed to the simulator and its
// answer written back to the connection it came from.
//
// In a test: ListenTcp(0) or OpenPty(), then Start() runs the server in its
// own thread until the object is destroyed. The program runs it with Run().
class SimServer {
public:
    explicit SimServer(UnitSim& sim);
    ~SimServer();
    SimServer(const SimServer&) = delete;
    SimServer& operator=(const SimServer&) = delete;

    // Listens on 127.0.0.1:port (0 picks a free one); the port, or -1.
    int ListenTcp(int port);
    // Creates a pseudo-terminal; the path of its device for the program, or "".
    std::string OpenPty();

    // The units on the pseudo-terminal run at this baud rate: what the
    // program sends at any other rate reaches them as noise they cannot
    // read, and stays unanswered. 0 (the start): any rate.
    void RequireBaud(int baud) { requiredBaud_ = baud; }

    void Start();
    void Stop();
    // Whether the units have dealt with everything written to them so far:
    // no line of a program in this process is on its way, nothing waits
    // unread at any connection and no answer that is due waits unsent. A test clock stands still while they have not. Any thread.
    bool Settled() { return Unsettled().empty(); }
    // Why the units have not settled ("" when they have): for the message of
    // a test clock that waited too long.
    std::string Unsettled();
    // Serves in the calling thread until stop is set.
    void Run(const std::atomic<bool>& stop);

    // Late answers come due on the units' clock rather than on the wall
    // clock: a test whose clock lets the program's idle waits pass at once
    // (SleepRecorder::PassIdleWaits) holds them back for as long in its time.
    void DelayOnUnitClock() { unitClock_ = true; }
    // The units' ms until the next answer held back comes due (0: due now),
    // or infinity when none is held back. Any thread.
    double NextDueInMs();
    // Sends what has come due without waiting for the next look (any thread).
    void Wake();

private:
    using Clock = std::chrono::steady_clock;
    struct Pending {
        Clock::time_point due;
        long double dueUnitMs = 0;  // with DelayOnUnitClock
        Output output;
    };
    struct Connection {
        int fd = -1;
        bool pty = false;
        std::string buffer;
        std::deque<Pending> queue;
        // The program's end of a TCP connection, when the program runs in
        // this process (a test), or -1.
        int peer = -1;
    };
    struct Watched {
        int fd;
        bool tcp;
        int peer;
    };

    void Serve(const std::atomic<bool>& stop);
    void Accept();
    void ReadFrom(Connection& c);
    void Flush(Connection& c);
    void CloseConnection(Connection& c);
    // Queues what the units sent on their own to every connection.
    void TakeReports();
    bool Due(const Pending& p);
    void NoteNextDue();

    UnitSim& sim_;
    int listenFd_ = -1;
    int ptySlaveFd_ = -1;
    std::atomic<int> requiredBaud_{0};
    int wake_[2] = {-1, -1};
    std::vector<Connection> connections_;
    std::atomic<bool> stop_{false};
    // Set from the moment the server wakes to read until it has sent every
    // answer that is due, so that a line taken out of its connection is
    // never in nobody's hands.
    std::atomic<bool> inHand_{false};
    // Clear from Start until the server's thread watches its descriptors:
    // before, a line the program writes is in nobody's hands.
    std::atomic<bool> watching_{true};
    // Set while an answer waits for room in a connection the program does
    // not read.
    std::atomic<bool> sendBlocked_{false};
    std::mutex watchedLock_;
    // The descriptors Serve waits on.
    std::vector<Watched> watched_;
    bool reporting_ = false;  // some unit sends lines of its own
    std::atomic<bool> unitClock_{false};
    // The earliest due time on the units' clock of the answers held back.
    std::atomic<double> nextDueUnitMs_{0};
    std::atomic<bool> holding_{false};
    std::thread thread_;
};

}  // namespace tolvex::sim
