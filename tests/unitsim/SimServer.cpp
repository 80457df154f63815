#include "unitsim/SimServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <linux/sockios.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "unitsim/RawPty.h"

namespace tolvex::sim {

int TerminalBaud(int fd);

namespace {

// The descriptor of this process whose own address is the peer of `fd`: the
// program's end of the connection when a test runs it beside the server.
int InProcessPeer(int fd) {
    sockaddr_storage peer{};
    socklen_t peerLength = sizeof peer;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerLength) != 0) return -1;
    for (int candidate = 0; candidate < 1024; ++candidate) {
        if (candidate == fd) continue;
        sockaddr_storage local{};
        socklen_t length = sizeof local;
        if (getsockname(candidate, reinterpret_cast<sockaddr*>(&local), &length) != 0) continue;
        if (length == peerLength && memcmp(&local, &peer, length) == 0) return candidate;
    }
    return -1;
}

bool Unsent(int fd) {
    int unsent = 0;
    return ioctl(fd, SIOCOUTQ, &unsent) == 0 && unsent > 0;
}

}  // namespace

SimServer::SimServer(UnitSim& sim) : sim_(sim) {
    if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0) wake_[0] = wake_[1] = -1;
}

SimServer::~SimServer() {
    Stop();
    for (auto& c : connections_) CloseConnection(c);
    if (listenFd_ >= 0) close(listenFd_);
    if (ptySlaveFd_ >= 0) close(ptySlaveFd_);
    for (int fd : wake_)
        if (fd >= 0) close(fd);
}

int SimServer::ListenTcp(int port) {
    int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0) return -1;
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof addr;
    if (bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || listen(fd, 8) != 0 ||
        getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        close(fd);
        return -1;
    }
    listenFd_ = fd;
    return ntohs(addr.sin_port);
}

std::string SimServer::OpenPty() {
    const RawPtyEnds pty = OpenRawPty();
    if (pty.master < 0) return {};
    ptySlaveFd_ = pty.slave;
    fcntl(pty.master, F_SETFL, fcntl(pty.master, F_GETFL) | O_NONBLOCK);
    connections_.push_back(Connection{pty.master, true, {}, {}});
    return pty.path;
}

void SimServer::Start() {
    if (thread_.joinable()) return;
    stop_ = false;
    watching_ = false;
    thread_ = std::thread([this] { Serve(stop_); });
}

void SimServer::Stop() {
    if (!thread_.joinable()) return;
    stop_ = true;
    Wake();
    thread_.join();
}

void SimServer::Run(const std::atomic<bool>& stop) { Serve(stop); }

std::string SimServer::Unsettled() {
    // Read before and after the descriptors: a line the server takes out in
    // between is seen in its hands or already answered.
    if (!watching_) return "the server's thread does not watch its connections yet";
    if (inHand_) return sendBlocked_ ? "an answer waits for room the program does not make" : "a line is in the units' hands";
    {
        std::lock_guard<std::mutex> guard(watchedLock_);
        for (const Watched& w : watched_) {
            pollfd p{w.fd, POLLIN, 0};
            if (poll(&p, 1, 0) > 0 && (p.revents & POLLIN))
                return "descriptor " + std::to_string(w.fd) + " has bytes the server has not read";
            // An answer on its way through the loopback is not yet the
            // program's to read: it is sent once the program's side took it.
            if (w.tcp && Unsent(w.fd)) return "an answer on descriptor " + std::to_string(w.fd) + " is not yet taken";
            // Nor is a line the program wrote the units' before it arrived: a
            // loaded machine may hold it in the loopback for a while.
            if (w.peer >= 0 && Unsent(w.peer))
                return "a line the program wrote on descriptor " + std::to_string(w.peer) + " has not arrived";
        }
    }
    return inHand_ ? "a line is in the units' hands" : "";
}

void SimServer::Accept() {
    for (;;) {
        int fd = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) return;
        int one = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        connections_.push_back(Connection{fd, false, {}, {}, InProcessPeer(fd)});
    }
}

void SimServer::CloseConnection(Connection& c) {
    if (c.fd >= 0) close(c.fd);
    c.fd = -1;
    c.queue.clear();
}

void SimServer::ReadFrom(Connection& c) {
    char buffer[4096];
    for (;;) {
        ssize_t n = read(c.fd, buffer, sizeof buffer);
        if (n > 0) {
            c.buffer.append(buffer, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) break;
        // A closed TCP peer ends the connection; a pseudo-terminal whose other
        // side is closed just has nothing to say.
        if (!c.pty) CloseConnection(c);
        break;
    }
    // Bytes at the wrong rate arrive garbled: nothing of them is a line.
    if (c.pty && requiredBaud_ != 0 && TerminalBaud(ptySlaveFd_) != requiredBaud_) c.buffer.clear();
    size_t cr;
    while (c.fd >= 0 && (cr = c.buffer.find('\r')) != std::string::npos) {
        std::string line = c.buffer.substr(0, cr);
        c.buffer.erase(0, cr + 1);
        Output out = sim_.HandleLine(line);
        if (out.bytes.empty() && !out.close) continue;
        // Answers leave in order: a delayed one holds back those after it.
        Clock::time_point due = Clock::now() + std::chrono::milliseconds(out.delayMs);
        long double dueUnitMs = unitClock_ ? sim_.ClockMs() + out.delayMs : 0;
        if (!c.queue.empty()) {
            due = std::max(due, c.queue.back().due);
            dueUnitMs = std::max(dueUnitMs, c.queue.back().dueUnitMs);
        }
        std::string rest = std::move(out.rest);
        const int restDelayMs = out.restDelayMs;
        c.queue.push_back({due, dueUnitMs, std::move(out)});
        // The rest of a split answer holds back what follows, as the rest of
        // a line still being sent does.
        if (!rest.empty())
            c.queue.push_back({due + std::chrono::milliseconds(restDelayMs), dueUnitMs + restDelayMs,
                               Output{std::move(rest), 0, false}});
    }
}

void SimServer::Flush(Connection& c) {
    while (c.fd >= 0 && !c.queue.empty() && Due(c.queue.front())) {
        Output out = std::move(c.queue.front().output);
        c.queue.pop_front();
        if (out.close) {
            CloseConnection(c);
            return;
        }
        size_t done = 0;
        while (done < out.bytes.size()) {
            const char* data = out.bytes.data() + done;
            size_t left = out.bytes.size() - done;
            // A peer that has gone must not take the whole process down with SIGPIPE.
            ssize_t n = c.pty ? write(c.fd, data, left) : send(c.fd, data, left, MSG_NOSIGNAL);
            if (n > 0) done += static_cast<size_t>(n);
            else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                sendBlocked_ = true;
                pollfd p{c.fd, POLLOUT, 0};
                poll(&p, 1, 100);
            } else break;
        }
        sendBlocked_ = false;
    }
}

void SimServer::TakeReports() {
    std::string bytes;
    reporting_ = sim_.TakeReports(bytes);
    if (bytes.empty()) return;
    // Reports share the line with the answers: they wait behind a delayed one.
    const Clock::time_point now = Clock::now();
    const long double unitNow = unitClock_ ? sim_.ClockMs() : 0;
    for (auto& c : connections_) {
        if (c.fd < 0) continue;
        Clock::time_point due = c.queue.empty() ? now : std::max(now, c.queue.back().due);
        long double dueUnitMs = c.queue.empty() ? unitNow : std::max(unitNow, c.queue.back().dueUnitMs);
        c.queue.push_back({due, dueUnitMs, Output{bytes, 0, false}});
    }
}

bool SimServer::Due(const Pending& p) {
    return unitClock_ ? p.dueUnitMs <= sim_.ClockMs() : p.due <= Clock::now();
}

void SimServer::NoteNextDue() {
    bool holding = false;
    long double next = 0;
    for (const auto& c : connections_) {
        if (c.fd < 0 || c.queue.empty()) continue;
        next = holding ? std::min(next, c.queue.front().dueUnitMs) : c.queue.front().dueUnitMs;
        holding = true;
    }
    nextDueUnitMs_ = static_cast<double>(next);
    holding_ = holding;
}

double SimServer::NextDueInMs() {
    if (!holding_) return std::numeric_limits<double>::infinity();
    return std::max(0.0, nextDueUnitMs_ - static_cast<double>(sim_.ClockMs()));
}

void SimServer::Wake() {
    if (wake_[1] < 0) return;
    char c = 1;
    (void)!write(wake_[1], &c, 1);
}

void SimServer::Serve(const std::atomic<bool>& stop) {
    while (!stop) {
        std::vector<pollfd> fds;
        if (wake_[0] >= 0) fds.push_back({wake_[0], POLLIN, 0});
        if (listenFd_ >= 0) fds.push_back({listenFd_, POLLIN, 0});
        // A unit that reports on its own is looked at every millisecond.
        int timeout = reporting_ ? 1 : 50;
        Clock::time_point now = Clock::now();
        const int one = 1;
        for (auto& c : connections_) {
            if (c.fd < 0) continue;
            fds.push_back({c.fd, POLLIN, 0});
            // The program's end counts a line as unsent until it is
            // acknowledged: a line that arrives is acknowledged at once,
            // not with an answer the units may hold back.
            if (!c.pty) setsockopt(c.fd, IPPROTO_TCP, TCP_QUICKACK, &one, sizeof one);
            if (!c.queue.empty()) {
                auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(c.queue.front().due - now).count();
                // The units' clock may be a test's, which moves on its own: a
                // test wakes the server when it does (Wake).
                if (unitClock_) wait = static_cast<long long>(c.queue.front().dueUnitMs - sim_.ClockMs());
                timeout = std::min<int>(timeout, static_cast<int>(std::max<long long>(wait, 0)));
            }
        }
        {
            std::lock_guard<std::mutex> guard(watchedLock_);
            watched_.clear();
            if (listenFd_ >= 0) watched_.push_back({listenFd_, false, -1});
            for (const auto& c : connections_)
                if (c.fd >= 0) watched_.push_back({c.fd, !c.pty, c.peer});
        }
        watching_ = true;
        // An answer held back on purpose is not in hand: its wait is the unit's.
        inHand_ = false;
        int ready = poll(fds.data(), fds.size(), timeout);
        inHand_ = true;
        if (ready < 0 && errno != EINTR) break;
        bool hungUp = false;
        for (const auto& p : fds) {
            if (!p.revents) continue;
            if (p.fd == wake_[0]) {
                char junk[16];
                while (read(wake_[0], junk, sizeof junk) > 0) {
                }
            } else if (p.fd == listenFd_) {
                Accept();
            } else {
                for (auto& c : connections_)
                    if (c.fd == p.fd) {
                        if (c.pty && (p.revents & POLLHUP) && !(p.revents & POLLIN)) hungUp = true;
                        else ReadFrom(c);
                    }
            }
        }
        TakeReports();
        for (auto& c : connections_) Flush(c);
        connections_.erase(std::remove_if(connections_.begin(), connections_.end(),
                                          [](const Connection& c) { return c.fd < 0; }),
                           connections_.end());
        NoteNextDue();
        // Nobody holds the terminal's other side: poll would report it at once, again and again.
        if (hungUp) usleep(5000);
    }
}

}  // namespace tolvex::sim
