#include "platform/SerialPort.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/Clock.h"

namespace tolvex {
namespace {

tcflag_t DataBitsFlag(int bits) {
    switch (bits) {
        case 5: return CS5;
        case 6: return CS6;
        case 7: return CS7;
        default: return CS8;
    }
}

bool SetModemLine(int fd, int line, bool on) {
    if (fd < 0) return false;
    int bits = line;
    return ioctl(fd, on ? TIOCMBIS : TIOCMBIC, &bits) == 0;
}

}  // namespace

int SerialOpen(const std::string& device) {
    if (device.empty()) return -1;
    int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return -1;
    // Nobody else may use the port while it is ours.
    ioctl(fd, TIOCEXCL);
    return fd;
}

tcflag_t SerialControlFlags(tcflag_t current, const SerialSettings& s) {
    tcflag_t flags = current;
    // The modem lines are driven by hand; no modem-status hang-up, receiver on.
    flags |= CLOCAL | CREAD;
    flags &= ~CRTSCTS;
    switch (s.parity) {
        case 'n': flags &= ~(PARENB | PARODD | CMSPAR); break;
        case 'e': flags = (flags & ~(PARODD | CMSPAR)) | PARENB; break;
        case 'o': flags = (flags & ~CMSPAR) | PARENB | PARODD; break;
        case 'm': flags |= PARENB | PARODD | CMSPAR; break;
        case 's': flags = (flags & ~PARODD) | PARENB | CMSPAR; break;
        default: break;
    }
    // Linux knows one or two stop bits; the UART sends one and a half where it
    // is asked for two with five data bits, so 1.5 is given as "two".
    if (s.stopBits <= 1) flags &= ~CSTOPB;
    else flags |= CSTOPB;
    flags = (flags & ~CSIZE) | DataBitsFlag(s.dataBits);
    return flags;
}

void SerialConfigure(int fd, const SerialSettings& s) {
    termios t{};
    if (tcgetattr(fd, &t) != 0) return;
    // Binary mode: no translation, no echo, no flow control, no signals.
    t.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY | INPCK);
    t.c_oflag &= ~OPOST;
    t.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    t.c_cflag = SerialControlFlags(t.c_cflag, s);
    t.c_cc[VMIN] = 0;
    t.c_cc[VTIME] = 0;
    tcsetattr(fd, TCSANOW, &t);
    SerialSetBaud(fd, s.baud);
}

int SerialRead(int fd, char* buffer, int max, int waitMs) {
    if (fd < 0) return -1;
    const int events = WaitForInput(fd, waitMs);
    if (events < 0) return errno == EINTR ? 0 : -1;
    if (events == 0) return 0;
    ssize_t n = ::read(fd, buffer, static_cast<size_t>(max));
    if (n > 0) return static_cast<int>(n);
    if (n < 0 && (errno == EAGAIN || errno == EINTR)) return 0;
    // The other end of a pseudo-terminal went away: nothing arrives any more.
    if (events & (POLLHUP | POLLERR)) return 0;
    return n == 0 ? 0 : -1;
}

bool SerialWrite(int fd, const std::string& data) {
    if (fd < 0) return false;
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN) {
            // A full output queue drains at the line's speed; a second without
            // progress means the device is stuck.
            pollfd p{fd, POLLOUT, 0};
            if (poll(&p, 1, 1000) <= 0) return false;
            continue;
        }
        return false;
    }
    return true;
}

bool SerialSetDtr(int fd, bool on) { return SetModemLine(fd, TIOCM_DTR, on); }
bool SerialSetRts(int fd, bool on) { return SetModemLine(fd, TIOCM_RTS, on); }

bool SerialHungUp(int fd) {
    if (fd < 0) return true;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 0) < 0) return errno != EINTR;
    return (p.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void SerialClose(int fd) {
    if (fd < 0) return;
    // The exclusive mark outlives this descriptor while anything else holds
    // the terminal open (the simulator's pseudo-terminal): drop it first.
    ioctl(fd, TIOCNXCL);
    ::close(fd);
}

}  // namespace tolvex
