// The map's index "Where does it happen" (ARCHITECTURE.md) against the tree:
// every routine it names lives in the file it names beside it. A routine that
// moves leaves the index pointing at a file that only calls it, or at
// nothing, and a reader who follows the map ends up in the wrong place.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "SourceTree.h"

namespace tolvex {
namespace {

namespace fs = std::filesystem;
using test::ReadSource;
using test::SourceRoot;

// One routine (or record, or class) of the index with the files named for it.
struct IndexPair {
    std::string name;
    std::vector<std::string> files;  // relative to src/
    bool operator==(const IndexPair&) const = default;
};

// What a bullet of the index says, or why it cannot be read.
struct IndexReading {
    std::vector<IndexPair> pairs;
    std::vector<std::string> unplaced;  // names given no file
};

struct Token {
    std::string text;
    int depth = 0;        // parentheses open around it
    std::string before;   // the plain text since the token before
};

bool IsFile(const std::string& t) {
    return t.size() > 2 && (t.ends_with(".h") || t.ends_with(".cpp")) && t.find(' ') == std::string::npos;
}

bool IsName(const std::string& t) {
    static const std::regex name(R"(^[A-Za-z_][\w:]*(\([^)]*\))?(\.[A-Za-z_]\w*(\([^)]*\))?)*$)");
    return std::regex_match(t, name);
}

std::vector<Token> Tokens(const std::string& bullet) {
    std::vector<Token> out;
    int depth = 0;
    std::string plain;
    for (size_t i = 0; i < bullet.size(); ++i) {
        const char c = bullet[i];
        if (c == '`') {
            const size_t end = bullet.find('`', i + 1);
            if (end == std::string::npos) break;
            out.push_back({bullet.substr(i + 1, end - i - 1), depth, plain});
            plain.clear();
            i = end;
            continue;
        }
        if (c == '(') ++depth;
        if (c == ')' && depth > 0) {
            --depth;
            out.push_back({")", depth + 1, plain});
            plain.clear();
            continue;
        }
        plain += c;
    }
    return out;
}

// A file as written: a path under src/, a name beside the last path ("same
// folder"), or only an extension (the last path's other half).
std::string ResolveFile(const std::string& written, const std::string& last) {
    if (written.find('/') != std::string::npos) return written;
    const std::string folder = last.substr(0, last.rfind('/') + 1);
    if (written[0] == '.') return last.substr(0, last.rfind('.')) + written;
    return folder + written;
}

// Names take the next files written after them, in their parentheses or
// right after them ("`A` → `B` (`x/B.cpp`)": both in x/B.cpp); a file that
// opens parentheses after names takes the names before them; names after a
// file inside its parentheses ("(`x/F.cpp`: `A`, `B`)") are that file's.
// Files joined only by commas or "and" are one file pair (X.h, .cpp).
IndexReading ReadBullet(const std::string& bullet) {
    IndexReading reading;
    struct Frame {
        std::vector<std::string> pending;
        std::vector<std::string> parenFiles;
    };
    std::vector<Frame> frames(1);
    std::string lastFile;
    std::vector<std::string> group;
    int groupDepth = -1;
    auto place = [&](const std::vector<std::string>& names, const std::vector<std::string>& files) {
        for (const std::string& n : names) reading.pairs.push_back({n, files});
    };
    auto closeGroup = [&] {
        if (group.empty()) return;
        Frame& here = frames[static_cast<size_t>(groupDepth)];
        if (!here.pending.empty()) {
            place(here.pending, group);
            here.pending.clear();
        } else if (groupDepth > 0 && here.parenFiles.empty() && !frames[static_cast<size_t>(groupDepth) - 1].pending.empty()) {
            Frame& outer = frames[static_cast<size_t>(groupDepth) - 1];
            place(outer.pending, group);
            outer.pending.clear();
        }
        if (here.parenFiles.empty()) here.parenFiles = group;
        group.clear();
    };
    static const std::regex joiner(R"(^\s*(,|and)?\s*$)");
    for (const Token& t : Tokens(bullet)) {
        if (static_cast<size_t>(t.depth) >= frames.size()) frames.resize(static_cast<size_t>(t.depth) + 1);
        const bool joins = !group.empty() && t.depth == groupDepth && std::regex_match(t.before, joiner);
        if (t.text == ")") {
            closeGroup();
            Frame& inner = frames[static_cast<size_t>(t.depth)];
            if (!inner.pending.empty()) {
                if (!inner.parenFiles.empty()) place(inner.pending, inner.parenFiles);
                else reading.unplaced.insert(reading.unplaced.end(), inner.pending.begin(), inner.pending.end());
            }
            inner = Frame{};
            continue;
        }
        if (IsFile(t.text)) {
            if (!joins) closeGroup();
            const std::string file = ResolveFile(t.text, lastFile);
            if (t.text.find('/') != std::string::npos) lastFile = file;
            group.push_back(file);
            groupDepth = t.depth;
            continue;
        }
        closeGroup();
        if (IsName(t.text)) frames[static_cast<size_t>(t.depth)].pending.push_back(t.text);
    }
    closeGroup();
    for (const Frame& f : frames) reading.unplaced.insert(reading.unplaced.end(), f.pending.begin(), f.pending.end());
    return reading;
}

// The index's bullets, each joined into one line.
std::vector<std::string> IndexBullets(const std::string& markdown) {
    const size_t start = markdown.find("## Where does it happen");
    if (start == std::string::npos) return {};
    const size_t end = markdown.find("\n## ", start + 1);
    const std::string section = markdown.substr(start, end == std::string::npos ? std::string::npos : end - start);
    std::vector<std::string> bullets;
    size_t pos = 0;
    while (pos < section.size()) {
        size_t eol = section.find('\n', pos);
        if (eol == std::string::npos) eol = section.size();
        const std::string line = section.substr(pos, eol - pos);
        if (line.starts_with("- ")) bullets.push_back(line.substr(2));
        else if (!bullets.empty() && line.starts_with("  ")) bullets.back() += " " + line.substr(2);
        pos = eol + 1;
    }
    return bullets;
}

// The source without its comments: a routine named in a comment is explained
// there, not written.
std::string WithoutComments(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text.compare(i, 2, "//") == 0) {
            i = text.find('\n', i);
            if (i == std::string::npos) break;
            out += '\n';
        } else if (text.compare(i, 2, "/*") == 0) {
            i = text.find("*/", i + 2);
            if (i == std::string::npos) break;
            ++i;
        } else if (text[i] == '"') {
            const size_t start = i;
            for (++i; i < text.size() && text[i] != '"' && text[i] != '\n'; ++i)
                if (text[i] == '\\') ++i;
            out += text.substr(start, i - start + 1);
        } else {
            out += text[i];
        }
    }
    return out;
}

// The bare name of a routine as the index writes it: "Op().Ask" is Ask,
// "F(a, b)" is F.
std::string BareName(const std::string& written) {
    std::string name = std::regex_replace(written, std::regex(R"(\([^)]*\))"), "");
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(dot + 1);
}

// Whether the source declares or defines the name in code (a routine, a
// record, a class, a constant): written after a type, as a member
// definition, or as a class's name. A file that only calls it does not
// count: a name after an operator ("ok && F(...)", "a * F(x)") or after a
// word that is no type ("return", "emit") is a call, so the type is joined
// to the name by blanks alone, with a pointer's or reference's mark written
// against the one or the other ("T* F", "T &F").
bool DeclaresInCode(const std::string& source, const std::string& written) {
    const std::string name = BareName(written);
    if (name.find("::") != std::string::npos)
        return std::regex_search(source, std::regex("\\b" + name + "\\s*\\("));
    const std::string n = "\\b" + name + "\\b";
    const std::regex declared("(?:^|[\\s(,])(?!(?:return|else|case|throw|new|delete|not|and|or|goto|do|sizeof|"
                              "emit|co_await|co_return|co_yield)\\b)"
                              "[A-Za-z_](?:[\\w:<>,]*[\\w>])?(?:[*&]+\\s+|\\s+[*&]+|\\s+)(?:\\w+::)?" +
                              name + "\\s*[\\(\\[{=;,]");
    const std::regex kind("\\b(?:class|struct|enum|enum class|using|namespace)\\s+" + n);
    const std::regex member("\\b" + name + "::~?\\w+\\s*\\(");
    return std::regex_search(source, declared) || std::regex_search(source, kind) || std::regex_search(source, member);
}

// Whether the name is a control's, one a form makes by its object name
// ("BtnCont" of a table of buttons): a string counts only there. A string
// of the name in the core (a stand-in's name, a key of a table) or in a
// form that only looks a form up by name does not make the file the
// routine's, nor does it in a form when the name is a routine, a record or
// a class that some file of the tree declares.
bool NamesAControl(const fs::path& src, const std::string& file, const std::string& text, const std::string& written) {
    const std::string name = BareName(written);
    if (!file.starts_with("gui/") || text.find('"' + name + '"') == std::string::npos) return false;
    static std::map<std::string, bool> declaredSomewhere;
    const std::string key = src.generic_string() + ":" + name;
    const auto known = declaredSomewhere.find(key);
    if (known != declaredSomewhere.end()) return !known->second;
    bool declared = false;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
        const std::string source = ReadSource(entry.path());
        declared = source.find(name) != std::string::npos && DeclaresInCode(WithoutComments(source), name);
        if (declared) break;
    }
    declaredSomewhere[key] = declared;
    return !declared;
}

// The file's unit: a routine declared in X.h and defined in X.cpp is in
// either of the two that the index names.
std::string UnitText(const fs::path& src, const std::string& file) {
    const std::string unit = file.substr(0, file.rfind('.'));
    std::string text;
    for (const char* ext : {".h", ".cpp"})
        if (fs::exists(src / (unit + ext))) text += WithoutComments(ReadSource(src / (unit + ext))) + "\n";
    return text;
}

// What is wrong with the index against the tree, one line each.
std::vector<std::string> IndexFaults(const std::string& markdown, const fs::path& src) {
    std::vector<std::string> faults;
    for (const std::string& bullet : IndexBullets(markdown)) {
        const IndexReading reading = ReadBullet(bullet);
        const size_t bold = bullet.find("**", 2);
        const std::string head = bold == std::string::npos ? bullet.substr(0, 30) : bullet.substr(0, bold + 2);
        for (const std::string& n : reading.unplaced) faults.push_back(head + " " + n + ": no file named for it");
        for (const IndexPair& p : reading.pairs) {
            bool found = false;
            std::string files;
            for (const std::string& f : p.files) {
                files += (files.empty() ? "" : ", ") + f;
                if (!fs::exists(src / f)) {
                    faults.push_back(head + " " + f + ": no such file");
                    continue;
                }
                const std::string text = UnitText(src, f);
                found = found || DeclaresInCode(text, p.name) || NamesAControl(src, f, text, p.name);
            }
            if (!found) faults.push_back(head + " " + p.name + " is not in " + files);
        }
    }
    return faults;
}

std::string ArchitectureText() { return ReadSource(SourceRoot().parent_path() / "ARCHITECTURE.md"); }

TEST(ArchitectureIndex, EveryRoutineIsInTheFileNamedForIt) {
    const std::string text = ArchitectureText();
    const std::vector<std::string> bullets = IndexBullets(text);
    ASSERT_GE(bullets.size(), 10u) << "the index \"Where does it happen\" is gone from ARCHITECTURE.md";
    size_t pairs = 0;
    for (const std::string& b : bullets) pairs += ReadBullet(b).pairs.size();
    EXPECT_GT(pairs, 80u);
    for (const std::string& fault : IndexFaults(text, SourceRoot())) ADD_FAILURE() << fault;
}

TEST(ArchitectureIndex, TheBulletsAreReadAsWritten) {
    struct Case {
        const char* bullet;
        std::vector<IndexPair> pairs;
        std::vector<std::string> unplaced;
    };
    const Case cases[] = {
        {"**A.** `F` → `G` (`x/y/G.cpp`)", {{"F", {"x/y/G.cpp"}}, {"G", {"x/y/G.cpp"}}}, {}},
        {"**B.** `F` (`x/F.h`, `.cpp`) → `G` (`G.cpp`)", {{"F", {"x/F.h", "x/F.cpp"}}, {"G", {"x/G.cpp"}}}, {}},
        {"**C.** `F` (`x/F.cpp`: `A`, `B`) → `G` (`y/G.cpp`)",
         {{"F", {"x/F.cpp"}}, {"A", {"x/F.cpp"}}, {"B", {"x/F.cpp"}}, {"G", {"y/G.cpp"}}},
         {}},
        {"**D.** `F` (`A` of `x/A.cpp`) (`x/F.cpp`)", {{"A", {"x/A.cpp"}}, {"F", {"x/F.cpp"}}}, {}},
        {"**E.** `F(a, b)` (`x/F.h`; texts from `M`, `x/M.h`) → `Op().Ask` (`x/O.h`)",
         {{"F(a, b)", {"x/F.h"}}, {"M", {"x/M.h"}}, {"Op().Ask", {"x/O.h"}}},
         {}},
        {"**F.** `F` (`x/F.cpp`; Space in `x/K.cpp` does the same) → `G`, same file", {{"F", {"x/F.cpp"}}}, {"G"}},
        {"**G.** (the dialog's \"OK\", `BtnOk`) `F` (`x/F.cpp`)", {{"F", {"x/F.cpp"}}}, {"BtnOk"}},
    };
    for (const Case& c : cases) {
        const IndexReading r = ReadBullet(c.bullet);
        EXPECT_EQ(r.pairs, c.pairs) << c.bullet;
        EXPECT_EQ(r.unplaced, c.unplaced) << c.bullet;
    }
}

// Wrong entries made up against the real tree: each is told; the same
// routines with their right files pass.
TEST(ArchitectureIndex, AWrongEntryIsTold) {
    const std::string index =
        "## Where does it happen\n\n"
        "- **Wrong.** `ForgetHomingAtLinkLoss` (`machine/states/LinkLossState.cpp`) → "
        "`FormatMachinePart` (`config/SetupBlock.cpp`) → `SendMoveIp1` (`machine/moves/NoSuchFile.cpp`)\n"
        "- **Right.** `ForgetHomingAtLinkLoss` (`machine/sequences/ForgetHoming.cpp`) → "
        "`FormatMachinePart` (`config/ConfigFile.cpp`) → `SendMoveIp1` (`machine/moves/MoveLoop.cpp`)\n"
        "\n## Next\n";
    const std::vector<std::string> expected = {
        "**Wrong.** ForgetHomingAtLinkLoss is not in machine/states/LinkLossState.cpp",
        "**Wrong.** FormatMachinePart is not in config/SetupBlock.cpp",
        "**Wrong.** machine/moves/NoSuchFile.cpp: no such file",
        "**Wrong.** SendMoveIp1 is not in machine/moves/NoSuchFile.cpp",
    };
    EXPECT_EQ(IndexFaults(index, SourceRoot()), expected);
}

// A caller is not the routine's file: LinkRecovery.cpp calls
// CheckSilentMainUnit, ConfigFile.cpp calls FormatSetupBlock,
// MotionSequences.cpp calls StopHomingMove after "&&", GcodeEditor.cpp and
// StatsSeam.cpp name Reload3D and SetStateReady only in the strings of
// their stand-ins, and the forms' creation names the message dialog's class
// only as a key of its table. The files that declare them pass, and so
// does a control that a form makes from a table of names.
TEST(ArchitectureIndex, AFileThatOnlyCallsTheRoutineIsNotItsFile) {
    const std::string index =
        "## Where does it happen\n\n"
        "- **Calls.** `CheckSilentMainUnit` (`mainwindow/supervision/LinkRecovery.cpp`) → `FormatSetupBlock` "
        "(`config/ConfigFile.cpp`)\n"
        "- **After an operator.** `StopHomingMove` (`machine/sequences/MotionSequences.cpp`)\n"
        "- **Strings.** `Reload3D` (`job/program/GcodeEditor.cpp`) → `SetStateReady` (`stats/StatsSeam.cpp`) → "
        "`TTolvMsgDialog` (`gui/app/FormCreation.cpp`)\n"
        "- **Declared.** `StopHomingMove` (`machine/homing/HomingWait.cpp`) → `Reload3D` "
        "(`mainwindow/jobfiles/JobLoads.cpp`) → `SetStateReady` (`machine/states/ActivityStates.cpp`) → "
        "`TTolvMsgDialog` (`gui/dialogs/TolvMsgDialog.cpp`) → \"Pokračovat\" (`BtnCont`, "
        "`gui/mainwindow/YarvilIntrDialog.cpp`)\n";
    const std::vector<std::string> expected = {
        "**Calls.** CheckSilentMainUnit is not in mainwindow/supervision/LinkRecovery.cpp",
        "**Calls.** FormatSetupBlock is not in config/ConfigFile.cpp",
        "**After an operator.** StopHomingMove is not in machine/sequences/MotionSequences.cpp",
        "**Strings.** Reload3D is not in job/program/GcodeEditor.cpp",
        "**Strings.** SetStateReady is not in stats/StatsSeam.cpp",
        "**Strings.** TTolvMsgDialog is not in gui/app/FormCreation.cpp",
    };
    EXPECT_EQ(IndexFaults(index, SourceRoot()), expected);
}

// Declarations against calls, one line of code each.
TEST(ArchitectureIndex, ACallIsToldFromADeclaration) {
    const std::pair<const char*, bool> cases[] = {
        {"bool F(int a);", true},
        {"void F() {", true},
        {"const std::string& F(int a) {", true},
        {"TGlob* F();", true},
        {"char *F(int a);", true},
        {"std::map<int, int> F;", true},
        {"uint8_t TForm::F(int a) {", true},
        {"if (sent && F(ip)) {", false},
        {"x = a & F(b);", false},
        {"x = a * F(b);", false},
        {"return F(a);", false},
        {"emit F(a);", false},
        {"G(a, F(b));", false},
        {"x = F(a);", false},
        {"ok = ok || F(a);", false},
        {"FillStandIn(s.F, \"F\");", false},
    };
    for (const auto& [line, declares] : cases) EXPECT_EQ(DeclaresInCode(std::string("\n") + line + "\n", "F"), declares) << line;
}

}  // namespace
}  // namespace tolvex
