/*
 * Maps a configured port name to a device path, trying the ComPorts.ini entries before the COMn
 * rule and the name itself.
 */
#include "comm/link/ComPortNames.h"

#include <string>
#include <vector>

#include "base/TextHelpers.h"
#include "config/Glob.h"
#include "platform/FileOps.h"

namespace tolvex {

std::string ResolveComDevice(const std::string& name) {
    const std::string key = UpperCaseStr(Trim(name));
    // A missing file is no error: every name then takes the default device.
    std::vector<std::string> lines;
    ReadTextLines(Glob.ProgDir + "ComPorts.ini", lines);
    for (const std::string& line : lines) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // The first matching entry wins, whatever its letter case.
        if (UpperCaseStr(Trim(line.substr(0, eq))) == key) return Trim(line.substr(eq + 1));
    }
    if (key.size() > 3 && key.compare(0, 3, "COM") == 0) {
        const std::string digits = key.substr(3);
        bool allDigits = digits.find_first_not_of("0123456789") == std::string::npos;
        // One to three digits keep stoi from throwing; COM0 and COM1000 fall through to the name
        // as given.
        if (allDigits && digits.size() <= 3) {
            int n = std::stoi(digits);
            if (n >= 1) return "/dev/ttyS" + std::to_string(n - 1);
        }
    }
    return Trim(name);
}

}  // namespace tolvex
