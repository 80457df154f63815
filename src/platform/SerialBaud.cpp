// The kernel's own termios2 interface sets any baud rate; its header clashes
// with the C library's termios, so it lives alone in this file.
#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace tolvex {

bool SerialSetBaud(int fd, int baud) {
    if (fd < 0 || baud <= 0) return false;
    struct termios2 t{};
    if (ioctl(fd, TCGETS2, &t) != 0) return false;
    t.c_cflag &= ~CBAUD;
    t.c_cflag |= BOTHER;
    t.c_ispeed = static_cast<speed_t>(baud);
    t.c_ospeed = static_cast<speed_t>(baud);
    return ioctl(fd, TCSETS2, &t) == 0;
}

}  // namespace tolvex
