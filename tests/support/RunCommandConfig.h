#pragma once
// The shipped configuration as the run command (scripts/run.sh) starts the
// program: homing at the start without the question, the reference inputs
// 0..2 read as active high; and the link's port the one the units serve.
#include <sstream>
#include <string>

namespace tolvex::test {

inline std::string AsTheRunCommandStartsIt(const std::string& cfg, int port) {
    std::istringstream in(cfg);
    std::string out, line;
    while (std::getline(in, line)) {
        // The file keeps its line ends (CR LF as shipped).
        const bool cr = !line.empty() && line.back() == '\r';
        if (cr) line.pop_back();
        if (line == "  OnStartRefer=FALSE") line = "  OnStartRefer=TRUE";
        for (char input : {'0', '1', '2'}) {
            const std::string head = std::string("  Intr") + input + "=";
            if (line.rfind(head, 0) == 0 && line.size() > head.size() + 2 &&
                (line[head.size()] == '0' || line[head.size()] == '1') && line.compare(head.size() + 1, 3, ",0,") == 0)
                line.replace(head.size() + 2, 1, "1");
        }
        if (line.rfind("  LanPort=", 0) == 0) line = "  LanPort=" + std::to_string(port);
        out += line + (cr ? "\r\n" : "\n");
    }
    return out;
}

}  // namespace tolvex::test
