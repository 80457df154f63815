#pragma once
#include <string>

namespace tolvex {

// A non-blocking TCP client socket: switched active by a connect that
// completes in the background, polled for its active state, and read by
// taking whatever has arrived.
class TcpClient {
public:
    TcpClient() = default;
    ~TcpClient();
    TcpClient(const TcpClient&) = delete;
    TcpClient& operator=(const TcpClient&) = delete;

    void SetHost(const std::string& host) { host_ = host; }
    void SetPort(int port) { port_ = port; }
    // Starts connecting (the host is resolved first). False when it failed at once.
    bool Activate();
    // Connected. While the connect is under way this checks, without waiting,
    // whether it has completed.
    bool Active();
    // The connect failed or the peer closed: it will not become active by itself.
    bool Failed() const { return state_ == State::Failed; }
    void Deactivate();

    bool SendText(const std::string& text);
    // What has arrived, waiting at most waitMs for the first bytes; empty when nothing.
    std::string ReceiveText(int waitMs);

private:
    enum class State { Idle, Connecting, Connected, Failed };
    void Fail();

    std::string host_;
    int port_ = 0;
    int fd_ = -1;
    State state_ = State::Idle;
};

}  // namespace tolvex
