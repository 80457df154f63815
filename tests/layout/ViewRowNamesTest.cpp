#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "SourceTree.h"

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using test::ReadSource;
using test::SourceRoot;
using test::StringLiterals;

// A dialog whose rules run in the core over a view of rows (the
// machining-parameters dialog's ToolShown, the general parameters'
// GenParamShown) gets each row's control from its form's table. These tests
// read the sources: the names in those tables stay with the forms.

// The names the CAM forms' tables give the rows: `{ToolShown::X, "name"}` and
// `{GpX, "name", ...}`.
std::set<std::string> RowControlNames(const fs::path& src) {
    static const std::regex kRow(R"re(\{\s*(?:ToolShown::\w+|Gp\w+)\s*,\s*"([^"]+)")re");
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(src / "gui" / "cam")) {
        if (e.path().extension() != ".cpp") continue;
        const std::string text = ReadSource(e.path());
        for (std::sregex_iterator it(text.begin(), text.end(), kRow), end; it != end; ++it) names.insert((*it)[1]);
    }
    return names;
}

// Where the core names the controls for another reason: the language file
// and the style file address the forms' controls by name, and their tables
// in the core do.
bool KeyOrStyleTable(const std::string& rel) {
    return rel.rfind("lang/StyleEntries", 0) == 0 || rel.find("LanguageKeys.") != std::string::npos;
}

TEST(ViewRowNames, NoCoreFileHoldsTheNameOfAControlThatShowsARow) {
    const fs::path src = SourceRoot();
    const std::set<std::string> controls = RowControlNames(src);
    ASSERT_GT(controls.size(), 100u) << "the CAM forms' row tables were not found under " << (src / "gui" / "cam");
    std::vector<std::string> found;
    for (const auto& e : fs::recursive_directory_iterator(src)) {
        const std::string ext = e.path().extension().string();
        if (!e.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string rel = fs::relative(e.path(), src).generic_string();
        if (rel.rfind("gui/", 0) == 0 || rel == "main.cpp" || KeyOrStyleTable(rel)) continue;
        for (const std::string& lit : StringLiterals(ReadSource(e.path())))
            if (controls.count(lit)) found.push_back(rel + ": \"" + lit + "\"");
    }
    std::string list;
    for (const std::string& s : found) list += "\n  " + s;
    EXPECT_TRUE(found.empty()) << "core files address a view's controls by name; give the view a row named for "
                                  "what it shows and the control's name a line in the form's table instead:"
                               << list;
}

}  // namespace
}  // namespace tolvex
