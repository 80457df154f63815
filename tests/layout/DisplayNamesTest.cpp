#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "SourceTree.h"

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using test::ReadSource;
using test::SourceRoot;
using test::StringLiterals;

// The core shows what it shows by Display; which control of which form shows
// it is the forms' business, written in one table of the forms' kit. These
// tests read the sources: no core file holds the name of a control that
// shows a display, and the seam takes no name.

bool IsCore(const fs::path& src, const fs::path& file) {
    const std::string rel = fs::relative(file, src).generic_string();
    return rel.rfind("gui/", 0) != 0 && rel != "main.cpp";
}

std::vector<fs::path> Sources(const fs::path& src) {
    std::vector<fs::path> out;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".h" || ext == ".cpp")) out.push_back(e.path());
    }
    return out;
}

// The names the forms' table gives the displays: `case Display::X: return "name";`
// in the kit's files.
std::set<std::string> DisplayControlNames(const fs::path& src) {
    static const std::regex kCase(R"re(case\s+Display::\w+\s*:\s*return\s+"([^"]+)")re");
    std::set<std::string> names;
    for (const fs::path& f : Sources(src / "gui" / "kit")) {
        const std::string text = ReadSource(f);
        for (std::sregex_iterator it(text.begin(), text.end(), kCase), end; it != end; ++it) names.insert((*it)[1]);
    }
    return names;
}

// The names the core gives its questions (Question::dialog names the asking
// form by its class, as the seam is designed); a form that also shows a
// display under its class name does not make that name a display's.
std::set<std::string> QuestionDialogNames(const fs::path& src) {
    static const std::regex kDialog(R"re(\w+DialogName\s*=\s*"([^"]+)")re");
    std::set<std::string> names;
    for (const fs::path& f : Sources(src)) {
        if (!IsCore(src, f)) continue;
        const std::string text = ReadSource(f);
        for (std::sregex_iterator it(text.begin(), text.end(), kDialog), end; it != end; ++it) names.insert((*it)[1]);
    }
    return names;
}

// Where the core names controls for another reason than a display: the
// style file addresses the forms' controls by name, so its tables in the
// core do; the main panel's layout places its boxes by name; the settings
// dialog's rules enable its controls by name.
bool StyleTable(const std::string& rel) { return rel.rfind("lang/StyleEntries", 0) == 0; }
const std::set<std::pair<std::string, std::string>> kNamedForLayout = {
    {"mainwindow/panel/MainPanelLayout.cpp", "GrBoxIntrs"},
};

TEST(DisplayNames, NoCoreFileHoldsTheNameOfAControlThatShowsADisplay) {
    const fs::path src = SourceRoot();
    const std::set<std::string> controls = DisplayControlNames(src);
    ASSERT_GT(controls.size(), 20u) << "the forms' table of displays was not found under " << (src / "gui" / "kit");
    const std::set<std::string> questions = QuestionDialogNames(src);
    std::vector<std::string> found;
    for (const fs::path& f : Sources(src)) {
        const std::string rel = fs::relative(f, src).generic_string();
        if (!IsCore(src, f) || StyleTable(rel)) continue;
        for (const std::string& lit : StringLiterals(ReadSource(f)))
            if (controls.count(lit) && !questions.count(lit) && !kNamedForLayout.count({rel, lit}))
                found.push_back(rel + ": \"" + lit + "\"");
    }
    std::string list;
    for (const std::string& s : found) list += "\n  " + s;
    EXPECT_TRUE(found.empty()) << "core files address controls by name; give the display a Display value and its "
                                  "control's name a line in the forms' table instead:"
                               << list;
}

// A form takes a display by its Display (the table gives the control), so a
// renamed control cannot leave a display silently unshown: a name spelt in
// the registration would no longer match the table.
TEST(DisplayNames, NoFormRegistersADisplayUnderANameSpeltInPlace) {
    const fs::path src = SourceRoot();
    static const std::regex kSpelt(R"re(RegisterShow\s*\(\s*(std::string\s*\(|")[^\n]*)re");
    std::vector<std::string> found;
    for (const fs::path& f : Sources(src / "gui")) {
        const std::string text = ReadSource(f);
        for (std::sregex_iterator it(text.begin(), text.end(), kSpelt), end; it != end; ++it)
            found.push_back(fs::relative(f, src).generic_string() + ": " + it->str());
    }
    std::string list;
    for (const std::string& s : found) list += "\n  " + s;
    EXPECT_TRUE(found.empty()) << "register the display by its Display instead:" << list;
}

TEST(DisplayNames, TheSeamAndTheMainWindowsSwitchesTakeNoName) {
    // A name passed as text would go around the table: the operator shows a
    // Display only, and the main window's labels are coloured and hidden by
    // the Display they show.
    const fs::path src = SourceRoot();
    static const std::regex kByName(R"re(\b(Show|SetLabelColour|SetLabelVisible)\s*\(\s*const\s+std::string\s*&)re");
    for (const char* file : {"base/Operator.h", "base/MainWindowControls.h"}) {
        const std::string text = ReadSource(src / file);
        ASSERT_FALSE(text.empty()) << file;
        std::smatch m;
        EXPECT_FALSE(std::regex_search(text, m, kByName)) << file << " takes a name: " << m.str();
    }
}

}  // namespace
}  // namespace tolvex
