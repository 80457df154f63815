/*
 * Swaps Glob.ProgDir for a uniquely named folder and puts the former value back before deleting
 * it.
 */
#include "support/TempProgDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "config/Glob.h"

namespace fs = std::filesystem;

namespace tolvex::test {

TempProgDir::TempProgDir() {
    std::string pattern = (fs::temp_directory_path() / "tolvex-test-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so the pattern must be a writable string.
    char* made = mkdtemp(pattern.data());
    path_ = std::string(made ? made : pattern.c_str()) + "/";
    previousProgDir_ = Glob.ProgDir;
    Glob.ProgDir = path_;
}

TempProgDir::~TempProgDir() {
    Glob.ProgDir = previousProgDir_;
    // With an error code, a failed delete does not throw out of the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

void TempProgDir::Write(const std::string& relative, const std::string& content) const {
    fs::path p = fs::path(path_) / relative;
    // An ofstream creates no folders, so "Logs/.keep" needs Logs made first.
    fs::create_directories(p.parent_path());
    std::ofstream out(p, std::ios::binary);
    out << content;
}

std::string TempProgDir::Read(const std::string& relative) const {
    std::ifstream in(fs::path(path_) / relative, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

bool TempProgDir::Exists(const std::string& relative) const { return fs::exists(fs::path(path_) / relative); }

}  // namespace tolvex::test
