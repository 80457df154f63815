#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "SourceTree.h"

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using test::ReadSource;
using test::SourceRoot;

// The program's services are installed in one place, InstallProgramServices
// (with the core's own links, InstallCoreLinks): a file that installs one
// into a seam from a variable's initialiser does it before main, in every
// program that links the file, and in an order no one chose.
TEST(StaticInstall, NoSourceInstallsAServiceFromAnInitialiser) {
    const fs::path src = SourceRoot();
    ASSERT_TRUE(fs::is_directory(src)) << src;
    // "const bool kX = (InstallY(...), true);" over line ends, or a static
    // flag set from an install.
    const std::regex initialiser(R"(=\s*\(\s*Install\w*\s*\(|static\s+(const\s+)?bool\s+\w+\s*=\s*Install\w*\s*\()");
    std::vector<std::string> wrong;
    size_t files = 0;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        if (!e.is_regular_file() || e.path().extension() != ".cpp") continue;
        ++files;
        const std::string s = ReadSource(e.path());
        if (std::regex_search(s, initialiser)) wrong.push_back(fs::relative(e.path(), src).string());
    }
    EXPECT_GT(files, 100u);
    EXPECT_TRUE(wrong.empty()) << "installs a service at static initialisation: " << ::testing::PrintToString(wrong);
}

}  // namespace
}  // namespace tolvex
