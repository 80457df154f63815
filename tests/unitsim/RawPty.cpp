/*
 * Opens a pseudo-terminal pair and sets its device end raw, handing the caller both descriptors
 * and the path to open.
 */
#include "unitsim/RawPty.h"

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

namespace tolvex::sim {

RawPtyEnds OpenRawPty() {
    RawPtyEnds ends;
    const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0) return ends;
    const char* name = nullptr;
    // The device end must be granted and unlocked before it can be opened; ptsname's buffer is
    // reused, hence the copy into path.
    if (grantpt(master) != 0 || unlockpt(master) != 0 || !(name = ptsname(master))) {
        close(master);
        return ends;
    }
    ends.master = master;
    ends.path = name;
    ends.slave = open(ends.path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (ends.slave >= 0) {
        termios t{};
        tcgetattr(ends.slave, &t);
        cfmakeraw(&t);
        tcsetattr(ends.slave, TCSANOW, &t);
    }
    return ends;
}

}  // namespace tolvex::sim
