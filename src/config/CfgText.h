#pragma once
#include <string>
#include <vector>

namespace tolvex {

// A configuration file as read once, handed on to every reader that takes
// the same file for the same purpose (the start-up's machine-type probe, the
// machine part and the SETUP block).
struct TCfgText {
    int error = 0;  // the system's error number; 0 when the file was read
    std::vector<std::string> lines;
};

// Reads the file as a text file written by people (UTF-8, else Windows-1250).
TCfgText ReadCfgText(const std::string& fileName);

}  // namespace tolvex
