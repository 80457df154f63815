/*
 * Keeps one non-blocking TCP connection as a descriptor and a state that change together. Activate
 * resolves the host and starts the connect; Active, polled by the caller and also called first by
 * SendText and ReceiveText, moves Connecting on to Connected or Failed. A broken connection is
 * closed at once and stays Failed until Activate or Deactivate is called.
 */
#include "platform/TcpClient.h"

#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Clock.h"

namespace tolvex {

TcpClient::~TcpClient() { Deactivate(); }

void TcpClient::Fail() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    state_ = State::Failed;
}

bool TcpClient::Activate() {
    // Closes any earlier descriptor first, so a repeated call neither leaks it nor keeps its
    // state.
    Deactivate();
    if (host_.empty() || port_ <= 0 || port_ > 65535) {
        state_ = State::Failed;
        return false;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    std::string service = std::to_string(port_);
    if (getaddrinfo(host_.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
        state_ = State::Failed;
        return false;
    }
    for (addrinfo* a = found; a; a = a->ai_next) {
        int fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        int r = ::connect(fd, a->ai_addr, a->ai_addrlen);
        // EINPROGRESS is the normal answer of a non-blocking connect; Active finds out later how
        // it ended.
        if (r == 0 || errno == EINPROGRESS) {
            // Command lines are short and each waits for its answer: send at once.
            int one = 1;
            setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            fd_ = fd;
            state_ = r == 0 ? State::Connected : State::Connecting;
            break;
        }
        ::close(fd);
    }
    freeaddrinfo(found);
    if (fd_ < 0) state_ = State::Failed;
    return fd_ >= 0;
}

bool TcpClient::Active() {
    if (state_ == State::Connecting) {
        pollfd p{fd_, POLLOUT, 0};
        // A finished connect wakes poll whether it succeeded or failed, so SO_ERROR has to tell
        // which.
        if (poll(&p, 1, 0) > 0) {
            int err = 0;
            socklen_t len = sizeof err;
            if (getsockopt(fd_, SOL_SOCKET, SO_ERROR, &err, &len) == 0 && err == 0) state_ = State::Connected;
            else Fail();
        }
    }
    return state_ == State::Connected;
}

void TcpClient::Deactivate() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    state_ = State::Idle;
}

bool TcpClient::SendText(const std::string& text) {
    if (!Active()) return false;
    size_t done = 0;
    while (done < text.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error instead of a SIGPIPE that
        // would end the process.
        ssize_t n = ::send(fd_, text.data() + done, text.size() - done, MSG_NOSIGNAL);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd p{fd_, POLLOUT, 0};
            // The send queue is full: wait up to a second for room, then carry on from the bytes
            // already sent.
            if (poll(&p, 1, 1000) <= 0) return false;
            continue;
        }
        Fail();
        return false;
    }
    return true;
}

std::string TcpClient::ReceiveText(int waitMs) {
    std::string text;
    if (!Active()) return text;
    if (WaitForInput(fd_, waitMs) <= 0) return text;
    char buffer[4096];
    // Reads until the socket is empty: 5000 waiting bytes come as 4096, then 904, then EAGAIN ends
    // the loop. Bytes read before a close are still returned, though the state is already Failed.
    for (;;) {
        ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
        if (n > 0) {
            text.append(buffer, static_cast<size_t>(n));
            continue;
        }
        if (n == 0) Fail();  // the peer closed the connection
        else if (errno != EAGAIN && errno != EINTR) Fail();
        break;
    }
    return text;
}

}  // namespace tolvex
