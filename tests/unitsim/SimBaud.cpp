// The terminal's speed as the program set it, through the kernel's termios2
// (its header clashes with the C library's termios, so it lives alone here).
#include <asm/termbits.h>
#include <sys/ioctl.h>

namespace tolvex::sim {

int TerminalBaud(int fd) {
    struct termios2 t{};
    if (fd < 0 || ioctl(fd, TCGETS2, &t) != 0) return 0;
    return static_cast<int>(t.c_ospeed);
}

}  // namespace tolvex::sim
