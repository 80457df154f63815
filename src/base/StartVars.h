#pragma once
#include <string>

namespace tolvex {

// What the command line named, kept from the program's entry on. Folders
// keep their trailing "/" so that folder + name is a full path; every text
// holds at most 255 characters.
struct TStartVars {
    std::string RunPar;  // every argument preceded by two blanks, in order
    std::string CfgName = "Default.cfg";
    std::string CfgPath;
    std::string SetName;
    std::string SetPath;
    std::string JobName;
    std::string JobPath;
    std::string JobListName;
    std::string JobListPath;
};

extern TStartVars StartVars;

}  // namespace tolvex
