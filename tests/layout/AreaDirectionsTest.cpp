#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "SourceTree.h"

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using test::SourceRoot;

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
    // The statistics' failures show their numbered texts (and reach the
    // message box through the ground floor's seam, base/MsgBoxSeam.h).
    {"stats", "lang"},
    // Settings are read in place.
    {"app", "config"}, {"comm", "config"}, {"dialogs", "config"}, {"job", "config"}, {"machine", "config"},
    {"manual", "config"}, {"plc", "config"}, {"tools", "config"}, {"mainwindow", "config"},
    // The configuration fills the statistics record.
    {"config", "stats"},
    // The message box and the common dialogs.
    {"app", "dialogs"}, {"comm", "dialogs"}, {"job", "dialogs"}, {"machine", "dialogs"}, {"plc", "dialogs"},
    {"mainwindow", "dialogs"},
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

// The rooms of an area stand in floors as the areas do: a file includes only
// files of its own room or of rooms on floors below it, never a room beside it
// on the same floor. "." is the files directly in the area's folder. A new
// room joins a floor here on purpose; an include against the floors moves the
// file (or the routine) to the floor where what it needs is.
using Floors = std::vector<std::vector<std::string>>;
const std::map<std::string, Floors> kRoomFloors = {
    // The ground (positions, flags, the run-time records every room reads),
    // the link-level moves and read-back, the outputs and I/O units, then
    // what runs over them up to the job's executor; the tool manager drives
    // tool changes; the session resets and keeps the state of a whole run.
    {"machine",
     {{"."},
      {"moves"},
      {"io"},
      {"states", "monitors", "checks"},
      {"homing"},
      {"indepz"},
      {"sequences"},
      {"interrupt"},
      {"toolchange"},
      {"executor"},
      {"toolmanager"},
      {"session"}}},
    // What every room shares, the job view and plasma panel, up to the
    // start-up, shut-down and menus in the area's folder that tie them.
    {"mainwindow",
     {{"common"},
      {"view", "plasma"},
      {"joblist"},
      {"panel"},
      {"userpanel", "interrupt"},
      {"jobfiles"},
      {"cycle"},
      {"window"},
      {"ylp"},
      {"supervision"},
      {"."}}},
    // The view's records, the geometry and the texts built of it, the
    // program in memory over them, its estimate, the readers that fill both
    // and the generator that writes a program from a drawing.
    {"job", {{"."}, {"geometry"}, {"text"}, {"view"}, {"program"}, {"estimate"}, {"readers"}, {"generator"}}},
    // The ground floor's helpers, then the run-time records several areas share.
    {"base", {{"."}, {"runstate"}}},
    // The link carries every exchange; the units' identification and the
    // unit checks run over it.
    {"comm", {{"link"}, {"units", "checks"}}},
    // The settings' smaller records, then Glob, its keys and its file.
    {"config", {{"records"}, {"."}}},
    // The section lines and the files that carry no record of the area, then
    // the records and the files and dialogs that fill them.
    {"cam", {{"files"}, {"."}}},
    // The PLC's records, texts and operands, the commands of its lines, then
    // the run of its events.
    {"plc", {{"."}, {"commands"}, {"runtime"}}},
    // The user panel's dialogs and the job list's, then the main form with
    // its panels.
    {"gui/mainwindow", {{"userpanel", "joblist"}, {"."}}},
    // The page builder, the pages and dialogs built with it, then the
    // configuration dialog that holds them.
    {"gui/settings", {{"builder"}, {"analog", "style", "system"}, {"."}}},
    // The binding, the pages' rows and what every room shares (the main
    // window's steps, the restart notice); the analog set-up, the style page
    // and the system pages; the page actions and the live display over
    // them; then the dialog's walk over all pages, its OK, frame and lock.
    {"settings", {{"."}, {"analog", "style", "system"}, {"actions", "live"}, {"dialog"}}},
};

// Areas that have rooms but no floors yet, with what stands in the way.
// None is added, and an area leaves the list once its floors go in above.
const std::map<std::string, std::string> kAreasNotYetFloored = {};

// Folders whose files still include one another in a loop, with the files
// of each loop. None is added, and a folder leaves the list once its loop is
// broken: what both sides need moves into a file of its own that both
// include, or the two become one file.
const std::map<std::string, std::string> kKnownFileLoops = {
    {"calc", "Calcul, CalculFunctions"},
    {"comm/units", "DeviceDetect, HwCfgAddresses, HwList, HwListFile, HwReports, HwWatch"},
    {"config", "ConfigFile, SetupBlock"},
    {"gui/kit", "FormStyle, FormTexts"},
    {"gui/settings", "AnaInSetupButtons, LivePagesForm, YarvilConfigDialog: the dialog's class spread over its files"},
    {"job/geometry", "DrawingLists, Entities"},
    {"job/text", "FontSlots, InternalFont, ShpFont, TextEntities, TextLayout"},
    {"job/view", "PathBuffers, PathLevels"},
    {"machine/executor", "ArcMove, CornerSpeed, ProgramMoves"},
    {"machine/homing", "Homing, HomingAxis, HomingIndepZ"},
    {"machine/interrupt", "InterruptHandler, InterruptSteps, LineSteps"},
    {"machine/io", "SpindleControl, SpindleWaits; DioOutputOps, DioSetup, LubricationCycle"},
    {"machine/moves", "MoveLoop, ResumeAfterLinkError"},
    {"machine/sequences", "MotionSequences, SequenceScope"},
    {"machine/toolmanager", "ToolManagerActions, ToolManagerSteps"},
    {"mainwindow/ylp", "YlpEntry, YlpScreen, YlpTables"},
    {"manual", "DrillCycles, DrillPanel, JogPad, JogPanel, MpgPanel, PanelSliders, RefPointDialog"},
    {"probe", "ProbeBossCycle, ProbeCentreSteps, ProbeCornerCycle, ProbeCycles, ProbeHoleCycle, ProbeParams"},
    {"settings/analog", "AnaInSetup, LinPointEdits"},
    {"settings/live", "LiveDisplay, TestSwitches"},
};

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
    std::string target;  // relative to src/, as the compiler finds it
    bool angle = false;  // written <...>
    std::string written = {};  // as written, when it differs from target
};

// What the includes of the tree are, and the ones that cannot be followed.
struct IncludeScan {
    std::vector<Include> includes;
    std::vector<std::string> refused;  // one line each: file, line, why
};

// A path under src/ as the tree names it, or empty when it leaves src/.
std::string InsideSrc(const fs::path& relative) {
    const std::string normal = relative.lexically_normal().generic_string();
    return normal.empty() || normal.rfind("..", 0) == 0 || normal[0] == '/' ? std::string() : normal;
}

// Every include is read as the compiler reads it. A quoted name is looked
// for first in the including file's own folder, then on the build's include
// path (src/, the only one the build gives): "JobGlView.h" written in
// gui/mainwindow/ is gui/mainwindow/JobGlView.h, and "../X.h" the folder
// above. An angle name is looked for on the include path only, so a file of
// the tree written <mainwindow/Shutdown.h> is as much an include of the tree
// as one in quotes; an angle name that is no file of the tree is a
// library's, Qt's start with Q. What cannot be followed is refused: an
// include through a macro (its file is known only to the preprocessor), a
// quoted name that is no file of the tree, or one that leaves src/.
IncludeScan ScanIncludes(const fs::path& src) {
    static const std::regex include(R"re(^\s*#\s*include\b\s*(?:"([^"]*)"|<([^>]*)>|(.*)))re");
    IncludeScan scan;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string relative = fs::relative(entry.path(), src).generic_string();
        std::ifstream in(entry.path());
        std::string line;
        std::smatch m;
        for (int number = 1; std::getline(in, line); ++number) {
            const size_t hash = line.find_first_not_of(" \t");
            if (hash == std::string::npos || line[hash] != '#' || !std::regex_search(line, m, include)) continue;
            const std::string at = relative + ":" + std::to_string(number) + ": ";
            if (m[1].matched) {
                const std::string name = m[1].str();
                const fs::path beside = fs::path(relative).parent_path() / name;
                if (fs::is_regular_file(src / beside)) {
                    const std::string target = InsideSrc(beside);
                    if (target.empty()) scan.refused.push_back(at + "\"" + name + "\" leaves src/");
                    else scan.includes.push_back({relative, target, false, target == name ? "" : name});
                } else if (fs::is_regular_file(src / name) && !InsideSrc(name).empty()) {
                    const std::string target = InsideSrc(name);
                    scan.includes.push_back({relative, target, false, target == name ? "" : name});
                } else {
                    scan.refused.push_back(at + "\"" + name + "\" is no file of the tree (a library's header is "
                                           "written in angle brackets)");
                }
            } else if (m[2].matched) {
                const std::string name = m[2].str();
                if (fs::is_regular_file(src / name) && !InsideSrc(name).empty())
                    scan.includes.push_back({relative, InsideSrc(name), true, InsideSrc(name) == name ? "" : name});
                else if (!name.empty() && name[0] == 'Q') scan.includes.push_back({relative, "Qt/" + name});
            } else {
                const std::string macro = std::regex_replace(m[3].str(), std::regex(R"(\s*(//.*)?$)"), "");
                scan.refused.push_back(at + "#include " + macro +
                                       ": an include through a macro names no file the tree can be checked by");
            }
        }
    }
    return scan;
}

std::vector<Include> ProjectIncludes(const fs::path& src) { return ScanIncludes(src).includes; }

// A file's unit: its path without the extension, so that X.h and X.cpp are
// one unit.
std::string UnitOf(const std::string& relative) { return relative.substr(0, relative.rfind('.')); }

// The room of a file inside its area: the first folder under the area's
// folder ("gui/settings/style/X.cpp" is in "style"), "." for a file directly
// in the area's folder.
std::string RoomOf(const std::string& relative) {
    const std::string area = AreaOf(relative);
    if (area == "main" || relative.size() <= area.size()) return ".";
    const std::string inside = relative.substr(area.size() + 1);
    const size_t slash = inside.find('/');
    return slash == std::string::npos ? "." : inside.substr(0, slash);
}

// The folder of a file, relative to src/ ("" for src itself).
std::string FolderOf(const std::string& relative) {
    const size_t slash = relative.rfind('/');
    return slash == std::string::npos ? std::string() : relative.substr(0, slash);
}

// Each include between two rooms of a floored area that does not run down
// the floors, as a line to report.
std::vector<std::string> ArrowsAgainstFloors(const std::map<std::string, Floors>& floors,
                                             const std::vector<Include>& includes) {
    std::vector<std::string> wrong;
    for (const Include& inc : includes) {
        const std::string area = AreaOf(inc.file);
        auto it = floors.find(area);
        if (it == floors.end() || AreaOf(inc.target) != area) continue;
        const std::string from = RoomOf(inc.file), to = RoomOf(inc.target);
        if (from == to) continue;
        std::map<std::string, size_t> level;
        for (size_t i = 0; i < it->second.size(); ++i)
            for (const std::string& room : it->second[i]) level[room] = i;
        const auto a = level.find(from), b = level.find(to);
        if (a == level.end() || b == level.end()) {
            wrong.push_back(inc.file + " includes " + inc.target + ": room " + area + "/" +
                            (a == level.end() ? from : to) + " is on no floor");
        } else if (b->second >= a->second) {
            wrong.push_back(inc.file + " includes " + inc.target + " (" + area + ": " + from + " -> " + to + ", " +
                            (b->second == a->second ? "beside it" : "upward") + ")");
        }
    }
    return wrong;
}

using Graph = std::map<std::string, std::set<std::string>>;

// A loop of the graph, of any length, as the path that closes it
// ("a -> b -> c -> a"), or empty when there is none.
std::string FindLoop(const Graph& next) {
    enum class Mark { Open, Done };
    std::map<std::string, Mark> mark;
    std::vector<std::string> path;
    std::string loop;
    std::function<bool(const std::string&)> visit = [&](const std::string& node) {
        mark[node] = Mark::Open;
        path.push_back(node);
        if (auto it = next.find(node); it != next.end())
            for (const std::string& to : it->second) {
                auto m = mark.find(to);
                if (m == mark.end()) {
                    if (visit(to)) return true;
                } else if (m->second == Mark::Open) {
                    for (auto p = std::find(path.begin(), path.end(), to); p != path.end(); ++p) loop += *p + " -> ";
                    loop += to;
                    return true;
                }
            }
        path.pop_back();
        mark[node] = Mark::Done;
        return false;
    };
    for (const auto& [node, _] : next)
        if (!mark.count(node) && visit(node)) return loop;
    return {};
}

// The areas of the core and which include which (the forms and main.cpp
// stand above them all and are left out).
Graph AreaGraph(const std::vector<Include>& includes) {
    Graph next;
    for (const Include& inc : includes) {
        if (InForms(inc.file) || AreaOf(inc.file) == "main" || inc.target.rfind("Qt/", 0) == 0) continue;
        const std::string from = AreaOf(inc.file), to = AreaOf(inc.target);
        if (from != to && !InForms(inc.target)) next[from].insert(to);
    }
    return next;
}

// The rooms of one area and which include which.
Graph RoomGraph(const std::string& area, const std::vector<Include>& includes) {
    Graph next;
    for (const Include& inc : includes) {
        if (AreaOf(inc.file) != area || AreaOf(inc.target) != area) continue;
        const std::string from = RoomOf(inc.file), to = RoomOf(inc.target);
        if (from != to) next[from].insert(to);
    }
    return next;
}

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

// The loops between the files of each folder: a unit (X.h with X.cpp) that
// includes another of its folder which includes it back, directly or through
// others of the folder; one loop per folder, as the path that closes it. A
// folder of the known list is left out, and a known folder without a loop
// is reported as gone.
// The files a known loop names ("A, B; C, D: why"), as the graph's units
// ("folder/A").
std::set<std::string> KnownLoopFiles(const std::string& folder, const std::string& text) {
    std::set<std::string> files;
    std::string name;
    const auto take = [&] {
        const size_t b = name.find_first_not_of(' '), e = name.find_last_not_of(' ');
        if (b != std::string::npos) files.insert(folder + "/" + name.substr(b, e - b + 1));
        name.clear();
    };
    for (const char c : text.substr(0, text.find(':'))) {
        if (c == ',' || c == ';') take();
        else name += c;
    }
    take();
    return files;
}

// Whether `unit` reaches itself through the graph.
bool InALoop(const Graph& next, const std::string& unit) {
    std::set<std::string> seen;
    std::vector<std::string> open{unit};
    while (!open.empty()) {
        const std::string at = open.back();
        open.pop_back();
        const auto it = next.find(at);
        if (it == next.end()) continue;
        for (const std::string& to : it->second) {
            if (to == unit) return true;
            if (seen.insert(to).second) open.push_back(to);
        }
    }
    return false;
}

std::vector<std::string> FileLoopsInFolders(const std::vector<Include>& includes,
                                            const std::map<std::string, std::string>& known = {}) {
    std::map<std::string, Graph> folders;
    for (const Include& inc : includes) {
        const std::string from = UnitOf(inc.file), to = UnitOf(inc.target);
        if (from != to && FolderOf(inc.file) == FolderOf(inc.target)) folders[FolderOf(inc.file)][from].insert(to);
    }
    std::vector<std::string> wrong;
    for (const auto& [folder, graph] : folders) {
        const auto k = known.find(folder);
        if (k == known.end()) {
            const std::string loop = FindLoop(graph);
            if (!loop.empty()) wrong.push_back("src/" + folder + " has files that include in a loop: " + loop);
            continue;
        }
        // A known folder keeps its named loops only: a file that is not
        // named and closes a loop of its own fails as in any folder.
        const std::set<std::string> named = KnownLoopFiles(folder, k->second);
        for (const auto& [unit, _] : graph)
            if (!named.count(unit) && InALoop(graph, unit))
                wrong.push_back("src/" + folder + " has files that include in a loop: " + unit +
                                " is in one, and is not among the known (" + k->second + ")");
    }
    for (const auto& [folder, remedy] : known)
        if (auto it = folders.find(folder); it == folders.end() || FindLoop(it->second).empty())
            wrong.push_back("src/" + folder + " has no loop between its files any more: take it out of the known list");
    return wrong;
}

// The areas under src: its first folders, and those of src/gui.
std::vector<std::string> AreaFolders(const fs::path& src) {
    std::vector<std::string> areas;
    for (const auto& top : fs::directory_iterator(src)) {
        if (!top.is_directory()) continue;
        const std::string name = top.path().filename().string();
        if (name != "gui") {
            areas.push_back(name);
            continue;
        }
        for (const auto& form : fs::directory_iterator(top.path()))
            if (form.is_directory()) areas.push_back("gui/" + form.path().filename().string());
    }
    return areas;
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
        if (AreaOf(inc.file) == "platform") {
            EXPECT_EQ(AreaOf(inc.target), "platform") << inc.file << " includes " << inc.target;
        }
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

// No loop of any length between the areas: neither in the includes nor in
// the allowed directions (a loop of three passes the pair check).
TEST(AreaDirections, NoLoopBetweenAreas) {
    const std::string loop = FindLoop(AreaGraph(ProjectIncludes(SourceRoot())));
    EXPECT_TRUE(loop.empty()) << "the areas include in a loop: " << loop;
    Graph allowed;
    for (const auto& [from, to] : kAllowed) allowed[from].insert(to);
    const std::string allowedLoop = FindLoop(allowed);
    EXPECT_TRUE(allowedLoop.empty()) << "the allowed directions make a loop: " << allowedLoop;
}

// Inside every area that has rooms, every include between two rooms runs
// down the floors of kRoomFloors.
TEST(AreaDirections, EveryIncludeInsideAnAreaRunsDownItsFloors) {
    const std::vector<Include> includes = ProjectIncludes(SourceRoot());
    for (const std::string& w : ArrowsAgainstFloors(kRoomFloors, includes)) ADD_FAILURE() << w;
}

// An area that has rooms has its floors: a room folder is never left
// outside the order.
TEST(AreaDirections, EveryAreaWithRoomsHasFloors) {
    const fs::path src = SourceRoot();
    const std::vector<std::string> areas = AreaFolders(src);
    ASSERT_GT(areas.size(), 20u);
    std::set<std::string> withRooms;
    for (const std::string& area : areas)
        for (const auto& entry : fs::directory_iterator(src / area))
            if (entry.is_directory()) {
                withRooms.insert(area);
                EXPECT_TRUE(kRoomFloors.count(area) || kAreasNotYetFloored.count(area))
                    << area << " has rooms (" << entry.path().filename().string() << ") but no floors in kRoomFloors";
                break;
            }
    for (const auto& [area, remedy] : kAreasNotYetFloored) {
        EXPECT_TRUE(withRooms.count(area)) << area << " has no rooms any more: take it out of the list";
        EXPECT_FALSE(kRoomFloors.count(area)) << area << " has its floors: take it out of the list";
    }
}

// No two files of one folder include each other, directly or through
// others of the folder: the rooms' floors cannot see such a loop.
TEST(AreaDirections, NoLoopBetweenTheFilesOfAFolder) {
    for (const std::string& w : FileLoopsInFolders(ProjectIncludes(SourceRoot()), kKnownFileLoops)) ADD_FAILURE() << w;
}

// The project's own headers are written in quotes: an angle include of a
// file of the tree reads as a library's to anyone who reads the file.
TEST(AreaDirections, TheProjectsOwnHeadersAreIncludedInQuotes) {
    for (const Include& inc : ProjectIncludes(SourceRoot()))
        EXPECT_FALSE(inc.angle) << inc.file << " includes <" << inc.target << ">: write \"" << inc.target << "\"";
}

// Every include can be followed: none goes through a macro, and every
// quoted name is a file of the tree.
TEST(AreaDirections, EveryIncludeNamesAFileOfTheTree) {
    for (const std::string& r : ScanIncludes(SourceRoot()).refused) ADD_FAILURE() << r;
}

// The project's own headers are written from src/, as the rest of the tree
// writes them: a name found beside the including file reads as another file
// to anyone who looks for it from src/.
TEST(AreaDirections, TheProjectsOwnHeadersAreWrittenFromSrc) {
    for (const Include& inc : ProjectIncludes(SourceRoot()))
        EXPECT_TRUE(inc.written.empty()) << inc.file << " includes \"" << inc.written << "\": write \"" << inc.target
                                         << "\"";
}

// Faults made up in a tree of the real tree's names: a quoted name found in
// the including file's own folder closes a loop of the forms, one that
// climbs to the folder above runs against the floors (of the forms and of
// the core alike), and an include through a macro, a quoted name that is
// no file and one that leaves src/ are refused.
TEST(AreaDirections, QuotedNamesAreFoundAsTheCompilerFindsThem) {
    char pattern[] = "/tmp/tolvex-layout-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path src = fs::path(pattern) / "src";
    const std::vector<std::pair<std::string, std::string>> files = {
        {"gui/mainwindow/QtGlCalls.h", "#pragma once\n"},
        {"gui/mainwindow/QtGlCalls.cpp", "#include \"gui/mainwindow/QtGlCalls.h\"\n#include \"JobGlView.h\"\n"},
        {"gui/mainwindow/JobGlView.h", "#pragma once\n#include \"gui/mainwindow/QtGlCalls.h\"\n"},
        {"gui/settings/YarvilConfigDialog.h", "#pragma once\n"},
        {"gui/settings/builder/ConfigPageBuilder.cpp", "#include \"../YarvilConfigDialog.h\"\n"},
        {"machine/executor/ProgramMoves.h", "#pragma once\n"},
        {"machine/moves/MoveLoop.cpp",
         "#include \"../executor/ProgramMoves.h\"\n#include TOLVEX_MOVE_HEADER  // chosen by the build\n"
         "#include \"MoveLoopGone.h\"\n#include \"../../../outside.h\"\n"},
    };
    for (const auto& [name, text] : files) {
        fs::create_directories((src / name).parent_path());
        std::ofstream(src / name) << text;
    }
    std::ofstream(fs::path(pattern) / "outside.h") << "#pragma once\n";
    IncludeScan scan = ScanIncludes(src);
    fs::remove_all(pattern);
    std::sort(scan.includes.begin(), scan.includes.end(),
              [](const Include& a, const Include& b) { return a.file + a.target < b.file + b.target; });
    std::vector<std::string> read;
    for (const Include& inc : scan.includes) read.push_back(inc.file + " " + inc.target + " (" + inc.written + ")");
    const std::vector<std::string> expected = {
        "gui/mainwindow/JobGlView.h gui/mainwindow/QtGlCalls.h ()",
        "gui/mainwindow/QtGlCalls.cpp gui/mainwindow/JobGlView.h (JobGlView.h)",
        "gui/mainwindow/QtGlCalls.cpp gui/mainwindow/QtGlCalls.h ()",
        "gui/settings/builder/ConfigPageBuilder.cpp gui/settings/YarvilConfigDialog.h (../YarvilConfigDialog.h)",
        "machine/moves/MoveLoop.cpp machine/executor/ProgramMoves.h (../executor/ProgramMoves.h)",
    };
    EXPECT_EQ(read, expected);
    std::sort(scan.refused.begin(), scan.refused.end());
    const std::vector<std::string> refused = {
        "machine/moves/MoveLoop.cpp:2: #include TOLVEX_MOVE_HEADER: an include through a macro names no file the "
        "tree can be checked by",
        "machine/moves/MoveLoop.cpp:3: \"MoveLoopGone.h\" is no file of the tree (a library's header is written in "
        "angle brackets)",
        "machine/moves/MoveLoop.cpp:4: \"../../../outside.h\" leaves src/",
    };
    EXPECT_EQ(scan.refused, refused);
    EXPECT_EQ(FileLoopsInFolders(scan.includes),
              std::vector<std::string>{"src/gui/mainwindow has files that include in a loop: "
                                       "gui/mainwindow/JobGlView -> gui/mainwindow/QtGlCalls -> gui/mainwindow/JobGlView"});
    const std::vector<std::string> upward = {
        "gui/settings/builder/ConfigPageBuilder.cpp includes gui/settings/YarvilConfigDialog.h "
        "(gui/settings: builder -> ., upward)",
        "machine/moves/MoveLoop.cpp includes machine/executor/ProgramMoves.h (machine: moves -> executor, upward)",
    };
    EXPECT_EQ(ArrowsAgainstFloors(kRoomFloors, scan.includes), upward);
}

// A made-up tree whose loops are written in every include form: each form
// is read, and the loops are found.
TEST(AreaDirections, IncludesInAngleBracketsAreRead) {
    char pattern[] = "/tmp/tolvex-layout-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const fs::path src = pattern;
    const std::vector<std::pair<std::string, std::string>> files = {
        {"mainwindow/Shutdown.h", "#pragma once\n"},
        {"mainwindow/Shutdown.cpp", "#include <mainwindow/StartupSequence.h>\n"},
        {"mainwindow/StartupSequence.h", "#pragma once\n"},
        {"mainwindow/StartupSequence.cpp", "  #  include   <mainwindow/Shutdown.h>  // the loop\n#include <vector>\n"},
        {"config/Glob.h", "#pragma once\n#include <QtCore/QString>\n"},
        {"config/Glob.cpp", "#include \"stats/Stats.h\"\n"},
        {"stats/Stats.h", "#pragma once\n#include <config/Glob.h>\n"},
    };
    for (const auto& [name, text] : files) {
        fs::create_directories((src / name).parent_path());
        std::ofstream(src / name) << text;
    }
    std::vector<Include> includes = ProjectIncludes(src);
    fs::remove_all(src);
    std::sort(includes.begin(), includes.end(),
              [](const Include& a, const Include& b) { return a.file + a.target < b.file + b.target; });
    std::vector<std::string> read;
    for (const Include& inc : includes) read.push_back(inc.file + (inc.angle ? " <" : " \"") + inc.target);
    const std::vector<std::string> expected = {
        "config/Glob.cpp \"stats/Stats.h",
        "config/Glob.h \"Qt/QtCore/QString",
        "mainwindow/Shutdown.cpp <mainwindow/StartupSequence.h",
        "mainwindow/StartupSequence.cpp <mainwindow/Shutdown.h",
        "stats/Stats.h <config/Glob.h",
    };
    EXPECT_EQ(read, expected);
    EXPECT_EQ(FileLoopsInFolders(includes),
              std::vector<std::string>{"src/mainwindow has files that include in a loop: "
                                       "mainwindow/Shutdown -> mainwindow/StartupSequence -> mainwindow/Shutdown"});
    EXPECT_EQ(FindLoop(AreaGraph(includes)), "config -> stats -> config");
}

TEST(AreaDirections, LoopsBetweenTheFilesOfAFolderAreFound) {
    const std::vector<Include> includes = {
        {"mainwindow/StartupSequence.cpp", "mainwindow/Shutdown.h"},   // a loop of two files
        {"mainwindow/Shutdown.cpp", "mainwindow/StartupSequence.h"},
        {"mainwindow/Shutdown.cpp", "mainwindow/Shutdown.h"},           // a file's own header
        {"machine/io/A.cpp", "machine/io/B.h"},                         // a loop of three
        {"machine/io/B.h", "machine/io/C.h"},
        {"machine/io/C.cpp", "machine/io/A.h"},
        {"job/view/A.cpp", "job/view/B.h"},                             // one way only
        {"job/view/A.cpp", "job/program/A.h"},                          // another folder
        {"job/program/A.cpp", "job/view/A.h"},
        {"gui/settings/X.cpp", "gui/settings/Y.h"},                     // a known folder
        {"gui/settings/Y.cpp", "gui/settings/X.h"},
        {"gui/settings/Z.cpp", "gui/settings/X.h"},                     // a file not named joins it
        {"gui/settings/X.cpp", "gui/settings/Z.h"},
        {"gui/settings/W.cpp", "gui/settings/X.h"},                     // one way only
        {"config/P.cpp", "config/Q.h"},                                 // a known folder without a loop
    };
    const std::map<std::string, std::string> known = {{"gui/settings", "X, Y: remedy"}, {"config", "remedy"}};
    const std::vector<std::string> expected = {
        "src/gui/settings has files that include in a loop: gui/settings/Z is in one, and is not among the known "
        "(X, Y: remedy)",
        "src/machine/io has files that include in a loop: machine/io/A -> machine/io/B -> machine/io/C -> machine/io/A",
        "src/mainwindow has files that include in a loop: "
        "mainwindow/Shutdown -> mainwindow/StartupSequence -> mainwindow/Shutdown",
        "src/config has no loop between its files any more: take it out of the known list",
    };
    EXPECT_EQ(FileLoopsInFolders(includes, known), expected);
    EXPECT_TRUE(FileLoopsInFolders({{"job/view/A.cpp", "job/view/B.h"}}).empty());
}

// The floors name the rooms there are: each room once, each room folder of
// the area on a floor.
TEST(AreaDirections, TheFloorsNameEveryRoomOnce) {
    const fs::path src = SourceRoot();
    for (const auto& [area, floors] : kRoomFloors) {
        std::set<std::string> named;
        for (const auto& floor : floors)
            for (const std::string& room : floor) {
                EXPECT_TRUE(named.insert(room).second) << area << "/" << room << " is on two floors";
                EXPECT_TRUE(room == "." || fs::is_directory(src / area / room)) << area << "/" << room << " is gone";
            }
        for (const auto& entry : fs::directory_iterator(src / area))
            if (entry.is_directory()) {
                EXPECT_TRUE(named.count(entry.path().filename().string()))
                    << area << "/" << entry.path().filename().string() << " is on no floor";
            }
    }
}

// No loop of any length between the rooms of a floored area (what the floors
// imply, told as the loop itself).
TEST(AreaDirections, NoLoopBetweenTheRoomsOfAnArea) {
    const std::vector<Include> includes = ProjectIncludes(SourceRoot());
    for (const auto& [area, floors] : kRoomFloors) {
        const std::string loop = FindLoop(RoomGraph(area, includes));
        EXPECT_TRUE(loop.empty()) << area << " has rooms that include in a loop: " << loop;
    }
}

TEST(AreaDirections, ArrowsAgainstTheFloorsAreFound) {
    const std::map<std::string, Floors> floors = {{"machine", {{"."}, {"moves", "io"}, {"executor"}}}};
    const std::vector<Include> includes = {
        {"machine/executor/Run.cpp", "machine/moves/Move.h"},   // down
        {"machine/moves/Move.cpp", "machine/Flags.h"},          // down to the ground
        {"machine/moves/Move.cpp", "machine/moves/Loop.h"},     // inside the room
        {"machine/moves/Move.cpp", "machine/executor/Run.h"},   // upward
        {"machine/io/Out.cpp", "machine/moves/Move.h"},         // beside it
        {"machine/Flags.cpp", "machine/homing/Home.h"},         // a room on no floor
        {"job/view/View.cpp", "job/program/Program.h"},         // an area without floors
    };
    const std::vector<std::string> expected = {
        "machine/moves/Move.cpp includes machine/executor/Run.h (machine: moves -> executor, upward)",
        "machine/io/Out.cpp includes machine/moves/Move.h (machine: io -> moves, beside it)",
        "machine/Flags.cpp includes machine/homing/Home.h: room machine/homing is on no floor",
    };
    EXPECT_EQ(ArrowsAgainstFloors(floors, includes), expected);
}

// The floors hold in any area, the forms' too, the area's own folder
// counting as a room.
TEST(AreaDirections, ArrowsAgainstTheFloorsOfAnyAreaAreFound) {
    const std::map<std::string, Floors> floors = {{"gui/settings", {{"."}, {"live", "style"}}},
                                                  {"comm", {{"link"}, {"units"}}},
                                                  {"config", {{"records"}, {"."}}}};
    const std::vector<Include> includes = {
        {"gui/settings/live/Live.cpp", "gui/settings/Dialog.h"},   // down
        {"gui/settings/Dialog.cpp", "gui/settings/live/Live.h"},   // upward
        {"gui/settings/style/Style.cpp", "gui/settings/live/Live.h"},  // beside it
        {"comm/units/List.cpp", "comm/link/Send.h"},               // down
        {"comm/link/Log.cpp", "comm/units/List.h"},                // upward
        {"config/records/Shape.h", "config/Glob.h"},               // upward
        {"config/Glob.cpp", "config/records/Shape.h"},             // down
    };
    const std::vector<std::string> expected = {
        "gui/settings/Dialog.cpp includes gui/settings/live/Live.h (gui/settings: . -> live, upward)",
        "gui/settings/style/Style.cpp includes gui/settings/live/Live.h (gui/settings: style -> live, beside it)",
        "comm/link/Log.cpp includes comm/units/List.h (comm: link -> units, upward)",
        "config/records/Shape.h includes config/Glob.h (config: records -> ., upward)",
    };
    EXPECT_EQ(ArrowsAgainstFloors(floors, includes), expected);
}

TEST(AreaDirections, LoopsOfAnyLengthAreFound) {
    EXPECT_EQ(FindLoop({{"config", {"stats"}}, {"stats", {"dialogs"}}, {"dialogs", {"config"}}}),
              "config -> stats -> dialogs -> config");
    EXPECT_EQ(FindLoop({{"a", {"b"}}, {"b", {"a"}}}), "a -> b -> a");
    EXPECT_EQ(FindLoop({{"a", {"b", "c"}}, {"b", {"c"}}, {"c", {"d"}}, {"d", {"b"}}}), "b -> c -> d -> b");
    EXPECT_EQ(FindLoop({{"a", {"b", "c"}}, {"b", {"c"}}, {"c", {}}}), "");
    const std::vector<Include> includes = {
        {"job/view/A.cpp", "job/program/B.h"}, {"job/program/B.cpp", "job/C.h"}, {"job/C.cpp", "job/view/A.h"},
        {"job/view/A.cpp", "job/view/D.h"},
    };
    EXPECT_EQ(FindLoop(RoomGraph("job", includes)), ". -> view -> program -> .");
}

TEST(AreaDirections, RoomOfAFile) {
    const std::pair<const char*, const char*> cases[] = {
        {"machine/Positions.h", "."},
        {"machine/moves/MoveLoop.cpp", "moves"},
        {"mainwindow/common/MainTexts.h", "common"},
        {"job/program/NcProgram.h", "program"},
        {"gui/settings/style/StylePageForm.cpp", "style"},
        {"gui/settings/YarvilConfigDialog.cpp", "."},
        {"main.cpp", "."},
    };
    for (const auto& [file, room] : cases) EXPECT_EQ(RoomOf(file), room) << file;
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
