/*
 * Maps a configured port name to a device path. An entry in ComPorts.ini comes first, then the
 * "COMn" rule, and otherwise the trimmed name is returned as given.
 */
#include "comm/ComPortNames.h"

#include <cctype>
#include <fstream>

#include "config/Glob.h"

namespace tolvex {
namespace {

std::string Trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

std::string Upper(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::string ResolveComDevice(const std::string& name) {
    const std::string key = Upper(Trim(name));
    std::ifstream in(Glob.ProgDir + "ComPorts.ini");
    std::string line;
    while (std::getline(in, line)) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        // Both sides are trimmed and upper-cased, so " com3 = x" matches "COM3"; the first match
        // wins.
        if (Upper(Trim(line.substr(0, eq))) == key) return Trim(line.substr(eq + 1));
    }
    if (key.size() > 3 && key.compare(0, 3, "COM") == 0) {
        const std::string digits = key.substr(3);
        bool allDigits = digits.find_first_not_of("0123456789") == std::string::npos;
        // Three digits at most keep stoi in range. "COM3" gives /dev/ttyS2, while "COM0" falls
        // through.
        if (allDigits && digits.size() <= 3) {
            int n = std::stoi(digits);
            if (n >= 1) return "/dev/ttyS" + std::to_string(n - 1);
        }
    }
    return Trim(name);
}

}  // namespace tolvex
