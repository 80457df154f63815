/*
 * Checks how a port name becomes a device path: an entry in ComPorts.ini wins, COMn otherwise
 * means /dev/ttyS(n-1), and a path stays as it is.
 */
#include <gtest/gtest.h>

#include "comm/link/ComPortNames.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

TEST(ComPortNames, IniEntryFirstThenTheSerialDeviceOfTheNumber) {
    struct Case {
        std::string name;
        std::string device;
    };
    const Case cases[] = {
        {"COM3", "/dev/ttyUSB0"},   // from the file
        {"com3", "/dev/ttyUSB0"},   // names compare without case
        {"COM1", "/dev/ttyS0"},
        {"COM8", "/dev/ttyS7"},
        {"/dev/pts/4", "/dev/pts/4"},
    };
    test::TempProgDir dir;
    // The comment line, CRLF endings, blanks and mixed case must all be coped with.
    dir.Write("ComPorts.ini", "# local ports\r\n  Com3 = /dev/ttyUSB0\r\nCOM4=/dev/ttyACM0\r\n");
    for (const Case& c : cases) EXPECT_EQ(ResolveComDevice(c.name), c.device) << c.name;
}

}  // namespace
}  // namespace tolvex
