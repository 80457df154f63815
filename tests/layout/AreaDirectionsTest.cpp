#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tolvex {
namespace {

namespace fs = std::filesystem;

// Which area of the core may include which. An area is the first folder under
// src/ ("ui/main" and "ui/config" count as areas of their own). The forms
// (every forms/ folder) and main.cpp sit above the whole core and may include
// any of it; the core includes no form and no Qt header. A new direction must
// be added here on purpose, with the reason, or the include moved to where
// it belongs.
using Direction = std::pair<std::string, std::string>;

const std::set<Direction> kAllowed = {
    // The start-up: main block, services, configuration chooser, resource checks.
    {"app", "config"}, {"app", "platform"}, {"app", "machine"}, {"app", "plc"}, {"app", "stats"},
    // The message box's timer skips its round while the link is busy.
    {"app", "comm"},
    // The log, the operator seam, the message box and the text helpers serve everyone.
    {"comm", "app"}, {"config", "app"}, {"job", "app"}, {"machine", "app"}, {"stats", "app"},
    {"ui/main", "app"},
    // Settings are read in place.
    {"comm", "config"}, {"job", "config"}, {"machine", "config"}, {"lang", "config"}, {"manual", "config"},
    {"tools", "config"}, {"ui/main", "config"},
    // Texts of the message table and the language file.
    {"app", "lang"}, {"comm", "lang"}, {"config", "lang"}, {"job", "lang"}, {"machine", "lang"}, {"ui/main", "lang"},
    // Our layers over the operating system.
    {"comm", "platform"}, {"config", "platform"}, {"job", "platform"}, {"machine", "platform"},
    {"ui/main", "platform"},
    // The configuration fills the records of the areas it configures.
    {"config", "comm"}, {"config", "job"}, {"config", "machine"}, {"config", "plc"}, {"config", "stats"},
    {"config", "tools"}, {"config", "ui/config"},
    // The machine core sends over the link and runs PLC events and statistics.
    {"machine", "comm"}, {"machine", "plc"}, {"machine", "stats"}, {"machine", "job"},
    // The job run changes tools and books their wear through the tool interface.
    {"machine", "tools"},
    // Job readers use the axis types, tool queries, CAM values and coordinate conversions.
    {"job", "machine"}, {"job", "tools"}, {"job", "cam"}, {"job", "manual"},
    {"manual", "machine"},
    // The software PLC reads its file and runs its events on the units and the machine core.
    {"plc", "app"}, {"plc", "config"}, {"plc", "lang"}, {"plc", "platform"}, {"plc", "comm"}, {"plc", "machine"},
    {"plc", "stats"},
    // The main window's core drives the start-up: configuration, link, machine, PLC.
    {"ui/main", "comm"}, {"ui/main", "machine"}, {"ui/main", "plc"},
    // The start-up and the shut-down reach the statistics, tools and CAM through their seams.
    {"ui/main", "stats"}, {"ui/main", "tools"}, {"ui/main", "cam"},
    // Seams of areas not built yet log the calls their stand-ins take.
    {"lang", "app"}, {"tools", "app"},
    // The wiring puts the start-up's seams back.
    {"app", "cam"}, {"app", "tools"},
    // Manual operation logs and shows the reference points, with the style's pictures.
    {"manual", "app"}, {"manual", "lang"},
    // The main window loads jobs and the stroke fonts they are drawn with.
    {"ui/main", "job"},
    // The main window's view shows the work coordinates of the reference points.
    {"ui/main", "manual"},
    // The program's wiring installs the job view's path sink.
    {"app", "ui/main"},
    // CAM logs what it reads and writes.
    {"cam", "app"},
    // The machine states run their PLC events (parking, machine modes).
    {"stats", "plc"},
};

// Directions against the layers that exist today, each with the area whose
// issue removes it. When one is gone, take it out of this list.
const std::map<Direction, std::string> kKnownWrong = {
    {{"machine", "ui/config"}, "ui/config: the configuration dialog moves the AIO unit record to the machine core"},
    {{"comm", "machine"}, "comm: the link keeps its own failure flag instead of the machine's Halted"},
};

std::string AreaOf(const std::string& relative) {
    if (relative.find('/') == std::string::npos) return "main";
    const size_t first = relative.find('/');
    const std::string top = relative.substr(0, first);
    if (top != "ui") return top;
    const size_t second = relative.find('/', first + 1);
    return second == std::string::npos ? top : relative.substr(0, second);
}

bool InForms(const std::string& relative) {
    return relative.find("/forms/") != std::string::npos;
}

struct Include {
    std::string file;  // relative to src/
    std::string target;
};

std::vector<Include> ProjectIncludes(const fs::path& src) {
    static const std::regex include(R"re(^\s*#\s*include\s*(?:"([^"]+)"|<(Q[A-Za-z]*)>))re");
    std::vector<Include> found;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string relative = fs::relative(entry.path(), src).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        while (std::getline(in, line))
            if (std::regex_search(line, m, include)) found.push_back({relative, m[1].matched ? m[1].str() : "Qt/" + m[2].str()});
    }
    return found;
}

fs::path SourceRoot() {
    const char* data = std::getenv("TOLVEX_TEST_DATA");
    return fs::path(data ? data : "data").parent_path() / "src";
}

TEST(AreaDirections, EveryIncludeBetweenAreasIsAllowedOrKnown) {
    const fs::path src = SourceRoot();
    ASSERT_TRUE(fs::is_directory(src)) << src;
    std::set<Direction> seenKnown;
    std::vector<std::string> wrong;
    const std::vector<Include> includes = ProjectIncludes(src);
    ASSERT_GT(includes.size(), 100u);
    for (const Include& inc : includes) {
        // The core includes no form and no Qt header.
        const bool gui = InForms(inc.file) || AreaOf(inc.file) == "main";
        if (!gui && (InForms(inc.target) || inc.target.rfind("Qt/", 0) == 0))
            wrong.push_back(inc.file + " includes " + inc.target + ", which belongs to the forms");
        if (inc.target.rfind("Qt/", 0) == 0) continue;
        const Direction d{AreaOf(inc.file), AreaOf(inc.target)};
        if (gui || d.first == d.second) continue;
        if (kKnownWrong.count(d)) {
            seenKnown.insert(d);
            continue;
        }
        if (!kAllowed.count(d)) wrong.push_back(inc.file + " includes " + inc.target + " (" + d.first + " -> " + d.second + ")");
    }
    for (const std::string& w : wrong) ADD_FAILURE() << w;
    for (const auto& [d, remedy] : kKnownWrong)
        EXPECT_TRUE(seenKnown.count(d)) << d.first << " -> " << d.second << " is gone: take it out of the known list";
}

// Platform is the bottom layer: it includes nothing of the areas above it.
TEST(AreaDirections, PlatformIncludesOnlyItself) {
    for (const Include& inc : ProjectIncludes(SourceRoot()))
        if (AreaOf(inc.file) == "platform") EXPECT_EQ(AreaOf(inc.target), "platform") << inc.file << " includes " << inc.target;
}

TEST(AreaDirections, AreaOfAFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"main.cpp", "main"},
        {"comm/Packets.cpp", "comm"},
        {"ui/main/ViewPaths.h", "ui/main"},
        {"ui/config/forms/X.cpp", "ui/config"},
        {"app/forms/QtOperator.h", "app"},
    };
    for (const auto& [file, area] : cases) EXPECT_EQ(AreaOf(file), area) << file;
}

}  // namespace
}  // namespace tolvex
