#pragma once
// The corpus of real job files and the golden summaries kept beside the
// tests: each corpus file's summary must match its stored one, and every
// stored summary must still have its corpus file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/FileOps.h"

namespace tolvex::test {

// The files of one corpus folder (TOLVEX_CORPUS/<folder>), sorted; none when
// the corpus is not set.
inline std::vector<std::filesystem::path> CorpusFiles(const std::string& folder) {
    std::vector<std::filesystem::path> files;
    const char* root = std::getenv("TOLVEX_CORPUS");
    if (!root) return files;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(root) / folder, ec))
        if (e.is_regular_file() && e.path().filename() != "SOURCES.md") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

// tests/job/golden, or a folder of it. The test launcher names the tests'
// folder (TOLVEX_TEST_SOURCE): __FILE__ is relative to the compiler's folder
// when a compiler launcher or a prefix map rewrites the paths.
inline std::filesystem::path GoldenDir(const std::string& folder = "") {
    const char* tests = std::getenv("TOLVEX_TEST_SOURCE");
    const std::filesystem::path root =
        (tests ? std::filesystem::path(tests) / "job" : std::filesystem::path(__FILE__).parent_path()) / "golden";
    return folder.empty() ? root : root / folder;
}

// Compares each file's summary with <golden>/<file name>.txt; with
// TOLVEX_GOLDEN_UPDATE set it writes the summaries instead.
inline void CompareWithGolden(const std::vector<std::filesystem::path>& files, const std::filesystem::path& golden,
                              const std::function<std::string(const std::filesystem::path&)>& summaryOf) {
    const bool update = std::getenv("TOLVEX_GOLDEN_UPDATE") != nullptr;
    std::vector<std::string> names;
    if (update) std::filesystem::create_directories(golden);
    for (const auto& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string summary = summaryOf(file);
        const std::string name = file.filename().string() + ".txt";
        const std::string path = (golden / name).string();
        names.push_back(name);
        if (update) {
            EXPECT_EQ(ReplaceFileContent(path, summary, false), 0);
            continue;
        }
        std::string stored;
        ASSERT_EQ(ReadFileContent(path, stored), 0) << "no golden summary; run tests/job/golden/regenerate.sh";
        EXPECT_EQ(summary, stored);
    }
    // A summary without its corpus file is left over from a removed file.
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(golden, ec)) {
        if (e.path().extension() != ".txt") continue;
        EXPECT_NE(std::find(names.begin(), names.end(), e.path().filename().string()), names.end())
            << e.path().filename() << " has no corpus file";
    }
}

}  // namespace tolvex::test
