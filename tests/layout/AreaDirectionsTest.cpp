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
// src/; its sub-folders (machine/homing ...) are rooms of the same area. The
// forms (src/gui) and main.cpp sit above the whole core and may include any of
// it; the core includes no form and no Qt header. No pair of areas is allowed both
// ways. A new direction must be added here on purpose, with the reason, or the
// include moved to where it belongs.
using Direction = std::pair<std::string, std::string>;

const std::set<Direction> kAllowed = {
    // The ground floor stands on our layers over the operating system only.
    {"base", "platform"},
    // The log, the operator seam, the stand-in helper, the text, number and
    // date helpers and the axis records serve every area above.
    {"app", "base"}, {"calc", "base"}, {"cam", "base"}, {"comm", "base"}, {"config", "base"},
    {"dialogs", "base"}, {"job", "base"}, {"lang", "base"}, {"machine", "base"}, {"manual", "base"},
    {"plc", "base"}, {"stats", "base"}, {"tools", "base"}, {"mainwindow", "base"},
    // Our layers over the operating system.
    {"app", "platform"}, {"calc", "platform"}, {"comm", "platform"}, {"config", "platform"},
    {"dialogs", "platform"}, {"job", "platform"}, {"lang", "platform"}, {"machine", "platform"},
    {"plc", "platform"}, {"mainwindow", "platform"},
    // The statistics file is written and read through the file layer.
    {"stats", "platform"},
    // Texts of the message table and the language file.
    {"app", "lang"}, {"comm", "lang"}, {"config", "lang"}, {"dialogs", "lang"}, {"job", "lang"},
    {"machine", "lang"}, {"manual", "lang"}, {"plc", "lang"}, {"mainwindow", "lang"},
    // The statistics' failures show their numbered texts.
    {"stats", "lang"},
    // Settings are read in place.
    {"app", "config"}, {"comm", "config"}, {"dialogs", "config"}, {"job", "config"}, {"machine", "config"},
    {"manual", "config"}, {"plc", "config"}, {"tools", "config"}, {"mainwindow", "config"},
    // The configuration fills the statistics record.
    {"config", "stats"},
    // The message box and the common dialogs.
    {"app", "dialogs"}, {"comm", "dialogs"}, {"job", "dialogs"}, {"machine", "dialogs"}, {"plc", "dialogs"},
    {"mainwindow", "dialogs"},
    // The statistics file's failures go to the operator through the message box.
    {"stats", "dialogs"},
    // The PLC and the FC16 reader evaluate formulas.
    {"job", "calc"}, {"plc", "calc"},
    // The machine core sends over the link, books its statistics, runs a job's
    // program and changes tools through the tool interface.
    {"machine", "comm"}, {"machine", "stats"}, {"machine", "job"}, {"machine", "tools"},
    // Job readers use tool queries, CAM values and coordinate conversions.
    {"job", "tools"}, {"job", "cam"},
    // The software PLC runs its events on the units and the machine core and
    // shows its state on the state line.
    {"plc", "comm"}, {"plc", "machine"}, {"plc", "stats"},
    // Its tool data read the loaded job's extents, and its moves set the
    // rotary axis's feed mode that the job's reader keeps, putting it back.
    {"plc", "job"},
    // The main window's core drives the start-up: configuration, link, machine,
    // PLC; it loads jobs and reaches the statistics, tools, CAM and reference
    // points through their seams.
    {"mainwindow", "comm"}, {"mainwindow", "machine"}, {"mainwindow", "plc"}, {"mainwindow", "job"},
    {"mainwindow", "stats"}, {"mainwindow", "tools"}, {"mainwindow", "cam"}, {"mainwindow", "manual"},
    // The magazine's state is written to the main unit's EEPROM and to files
    // beside the configuration; its failures and the correction checks go to
    // the operator through the message box with their numbered texts.
    {"tools", "comm"}, {"tools", "platform"}, {"tools", "dialogs"}, {"tools", "lang"},
    // The CAM area works in place on the tool layers of Glob and writes its
    // diagnostic dump through the file layer; the machine core reads the job's
    // set values (rapid feed, traverse height); the PLC's tool data read the
    // tool layers and set values and set the spindle tool's length correction.
    {"cam", "config"}, {"cam", "platform"}, {"machine", "cam"}, {"plc", "cam"}, {"plc", "tools"},
    // The milling-set and tool-geometry files show their failures through the
    // message box; the built-in tool types take their names from the texts.
    {"cam", "dialogs"}, {"cam", "lang"},
    // The program's entry and wiring sit on top and plug every service into its seam.
    {"app", "cam"}, {"app", "comm"}, {"app", "job"}, {"app", "machine"}, {"app", "plc"}, {"app", "stats"},
    {"app", "tools"},
    {"app", "mainwindow"}, {"app", "settings"}, {"app", "manual"},
    // The configuration dialog shows and takes back the settings that the key
    // table names, reports refused entries through the message box with their
    // numbered texts and its named texts, keeps its page and timer in the
    // application state, clears the PLC page's selection, runs the PLC events
    // around its opening and refreshes the state line's tool tag at its close.
    {"settings", "base"}, {"settings", "config"}, {"settings", "dialogs"}, {"settings", "lang"},
    {"settings", "plc"}, {"settings", "stats"},
    // Its showing polls the units for their identities (the machine core's
    // poll); its OK sets the units' checksum mode, hand wheel, I/O units,
    // speed limits, control inputs and drivers, and saves the configuration,
    // G-code settings, style and PLC files (asking before it overwrites one).
    {"settings", "comm"}, {"settings", "machine"}, {"settings", "job"}, {"settings", "platform"},
    // Its tool pages check tool numbers against the magazine and clear the
    // tools' corrections through the tool area's start-up seam.
    {"settings", "tools"},
    // The probe cycles run probing moves on the machine core and its link, read the
    // probe's settings and the PLC's use, count touches, ask their dialogs and
    // measure with the job's geometry; the wiring installs the probing move.
    {"probe", "base"}, {"probe", "comm"}, {"probe", "config"}, {"probe", "dialogs"}, {"probe", "job"},
    {"probe", "machine"}, {"probe", "plc"}, {"probe", "stats"}, {"app", "probe"},
    // The probe dialog sets a reference axis from a touch; the characteristic
    // rewrites its monitor file; its positions leave out the length of the
    // tool in the spindle.
    {"probe", "manual"}, {"probe", "platform"}, {"probe", "tools"},
    // The manual panels (the reference-point dialog, the jog panel, the
    // reference-axis dialog) jog and park the machine, switch its outputs
    // and run the PLC events around the panels through the machine core,
    // show the state line's tags, check the tool numbers and recompute the
    // corrections, ask the keypad and the message box; the probe area's
    // touch and dialog reach them through the wiring.
    {"manual", "machine"}, {"manual", "stats"}, {"manual", "tools"}, {"manual", "dialogs"},
};

// Directions against the layers that the code still needs: none. A new one
// is not kept here; the include moves to where it belongs, or a seam or a
// record that moves down takes it (see NoDirectionIsKeptAsKnownWrong).
const std::map<Direction, std::string> kKnownWrong = {};

// A folder of more source files than this is no longer one room.
constexpr int kMaxSourcesPerFolder = 25;

// The forms' stack: an area of src/gui is its first folder there ("gui/kit").
std::string AreaOf(const std::string& relative) {
    if (relative.find('/') == std::string::npos) return "main";
    const size_t first = relative.find('/');
    const std::string top = relative.substr(0, first);
    if (top != "gui") return top;
    const size_t second = relative.find('/', first + 1);
    return second == std::string::npos ? top : relative.substr(0, second);
}

bool InForms(const std::string& relative) { return relative.rfind("gui/", 0) == 0; }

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

// A file's unit: its path without the extension, so that X.h and X.cpp are
// one unit.
std::string UnitOf(const std::string& relative) { return relative.substr(0, relative.rfind('.')); }

// The circles between the units of one area: each set of two or more units
// that all reach one another through their includes, members sorted.
std::set<std::set<std::string>> CirclesIn(const std::string& area, const std::vector<Include>& includes) {
    std::map<std::string, std::set<std::string>> next;
    for (const Include& inc : includes) {
        if (AreaOf(inc.file) != area || AreaOf(inc.target) != area) continue;
        const std::string from = UnitOf(inc.file), to = UnitOf(inc.target);
        if (from != to) next[from].insert(to);
    }
    std::map<std::string, std::set<std::string>> reach;
    for (const auto& [unit, _] : next) {
        std::vector<std::string> open{unit};
        std::set<std::string>& seen = reach[unit];
        while (!open.empty()) {
            const std::string u = open.back();
            open.pop_back();
            auto it = next.find(u);
            if (it == next.end()) continue;
            for (const std::string& v : it->second)
                if (seen.insert(v).second) open.push_back(v);
        }
    }
    std::set<std::set<std::string>> circles;
    for (const auto& [unit, reached] : reach) {
        std::set<std::string> circle;
        for (const std::string& other : reached)
            if (auto back = reach.find(other); other != unit && back != reach.end() && back->second.count(unit))
                circle.insert(other);
        if (circle.empty()) continue;
        circle.insert(unit);
        circles.insert(circle);
    }
    return circles;
}

// The .cpp files of each folder under src (relative, "" for src itself),
// the forms' folders left out.
std::map<std::string, int> SourcesPerFolder(const fs::path& src) {
    std::map<std::string, int> count;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".cpp") continue;
        const std::string folder = fs::relative(entry.path().parent_path(), src).generic_string();
        if (InForms(folder + "/")) continue;
        ++count[folder == "." ? "" : folder];
    }
    return count;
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

// The allowed directions make one order of layers: no pair of areas is
// allowed both ways. A pair the code still needs both ways has its wrong
// direction in the known list, never in the allowed one.
TEST(AreaDirections, NoPairOfAreasIsAllowedBothWays) {
    for (const auto& [from, to] : kAllowed) EXPECT_FALSE(kAllowed.count({to, from})) << from << " <-> " << to;
    for (const auto& [d, remedy] : kKnownWrong) {
        EXPECT_FALSE(kAllowed.count(d)) << d.first << " -> " << d.second << " is both allowed and known";
        EXPECT_FALSE(remedy.empty()) << d.first << " -> " << d.second;
    }
}

// The two bottom floors hold no circle between their files: each of their
// units can be read, and changed, on top of the ones it includes alone.
TEST(AreaDirections, NoCircleBetweenTheFilesOfTheBottomFloors) {
    const std::vector<Include> includes = ProjectIncludes(SourceRoot());
    for (const char* area : {"platform", "base"})
        for (const std::set<std::string>& circle : CirclesIn(area, includes)) {
            std::string members;
            for (const std::string& unit : circle) members += " " + unit;
            ADD_FAILURE() << area << " has a circle:" << members;
        }
}

TEST(AreaDirections, CirclesAreFoundThroughHeadersAndSources) {
    const std::vector<Include> includes = {
        {"base/Log.cpp", "base/Operator.h"},    {"base/Operator.cpp", "base/Text.h"},
        {"base/Text.cpp", "base/Log.h"},        {"base/Log.cpp", "base/Log.h"},
        {"base/Plain.cpp", "base/Log.h"},       {"base/Log.cpp", "base/Plain2.h"},
        {"base/Other.cpp", "config/Glob.h"},    {"config/Glob.cpp", "base/Other.h"},
    };
    const std::set<std::set<std::string>> expected = {{"base/Log", "base/Operator", "base/Text"}};
    EXPECT_EQ(CirclesIn("base", includes), expected);
    EXPECT_TRUE(CirclesIn("config", includes).empty());
}

// Every area stands on the floors below it without exceptions.
TEST(AreaDirections, NoDirectionIsKeptAsKnownWrong) {
    for (const auto& [d, remedy] : kKnownWrong) ADD_FAILURE() << d.first << " -> " << d.second << ": " << remedy;
}

// Platform is the bottom layer: it includes nothing of the areas above it.
TEST(AreaDirections, PlatformIncludesOnlyItself) {
    for (const Include& inc : ProjectIncludes(SourceRoot()))
        if (AreaOf(inc.file) == "platform") EXPECT_EQ(AreaOf(inc.target), "platform") << inc.file << " includes " << inc.target;
}

// The forms stand in one stack over the core: the kit of shared form helpers
// includes only itself and the core, an area's forms the kit and the core,
// and only the application's forms (and main.cpp) may include any form.
TEST(AreaDirections, TheFormsStandOnTheKitAndTheCore) {
    size_t forms = 0;
    for (const Include& inc : ProjectIncludes(SourceRoot())) {
        const std::string from = AreaOf(inc.file), to = AreaOf(inc.target);
        if (!InForms(inc.file) || !InForms(inc.target)) continue;
        ++forms;
        if (from == "gui/app" || from == to || to == "gui/kit") continue;
        ADD_FAILURE() << inc.file << " includes " << inc.target << " (" << from << " -> " << to
                      << "): a form reaches another area's form only through the forms' registry or the kit";
    }
    EXPECT_GT(forms, 100u);
}

// Every folder stays one room: at most kMaxSourcesPerFolder source files,
// forms excepted.
TEST(AreaDirections, NoFolderHoldsMoreThanARoomsWorth) {
    const std::map<std::string, int> count = SourcesPerFolder(SourceRoot());
    ASSERT_GT(count.size(), 10u);
    for (const auto& [folder, n] : count)
        EXPECT_LE(n, kMaxSourcesPerFolder) << "src/" << folder << " holds " << n
                                           << " source files: split it into rooms by concern";
}

TEST(AreaDirections, AreaOfAFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"main.cpp", "main"},
        {"comm/link/Packets.cpp", "comm"},
        {"machine/homing/Homing.h", "machine"},
        {"mainwindow/view/View2D.h", "mainwindow"},
        {"settings/style/StylePage.h", "settings"},
        {"gui/settings/style/StylePageForm.cpp", "gui/settings"},
        {"gui/kit/QtOperator.h", "gui/kit"},
        {"gui/dialogs/SetDialog.h", "gui/dialogs"},
    };
    for (const auto& [file, area] : cases) EXPECT_EQ(AreaOf(file), area) << file;
}

}  // namespace
}  // namespace tolvex
