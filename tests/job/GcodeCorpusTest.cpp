#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GcodeTestSupport.h"
#include "app/IgnoredLines.h"
#include "app/Operator.h"
#include "job/GcodeCfg.h"
#include "job/GcodeReader.h"
#include "job/NcProgram.h"
#include "job/PlineBuilder.h"
#include "job/ProgramExtents.h"

namespace tolvex {
namespace {

// Answers every question with OK and keeps what was asked.
class AcceptingOperator final : public Operator {
public:
    Answer Ask(const Question& q) override {
        asked.push_back(q);
        return {1, {}};
    }
    void ProcessMessages() override {}
    void Show(const std::string&, const std::string&) override {}
    std::vector<Question> asked;
};

std::vector<std::filesystem::path> CorpusFiles() {
    std::vector<std::filesystem::path> files;
    const char* root = std::getenv("TOLVEX_CORPUS");
    if (!root) return files;
    const std::filesystem::path dir = std::filesystem::path(root) / "gcode";
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(dir, ec))
        if (e.is_regular_file() && e.path().filename() != "SOURCES.md") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

// Every program from other tools either loads or stops with the reader's
// message, with and without the first-move check.
TEST(GcodeCorpus, EveryProgramLoadsOrFailsWithTheMessage) {
    const auto files = CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "TOLVEX_CORPUS is not set or holds no G-code folder";
    int loaded[2] = {0, 0};
    for (bool check : {true, false}) {
        for (const auto& file : files) {
            SCOPED_TRACE(file.filename().string() + (check ? " (check on)" : " (check off)"));
            test::GcodeFixture f;
            GcodeCfg.KontrolaPoVymene = check;
            f.WriteCfg();
            AcceptingOperator op;
            OperatorScope scope(op);
            PlineAreaScope area;
            const int result = LoadGcode(file.string());
            bool stopped = false;
            for (const auto& q : op.asked)
                if (q.dialog == "TTolvMsgDialog" && q.text == "Chyba při načítání G-kódu") stopped = true;
            if (!stopped) {
                EXPECT_EQ(result, 0);
                ++loaded[check ? 1 : 0];
                // A complete load shows the ignored lines when there are any, and nothing else.
                for (const auto& q : op.asked) EXPECT_EQ(q.dialog, "TFormIgnore") << q.text;
                AxisPos4 mn, mx;
                ComputeProgramExtents(false, mn, mx);
            }
            for (std::string_view line : NcLineList) {
                EXPECT_LE(line.size(), 255u);
                EXPECT_EQ(line.find('\r'), std::string_view::npos);
            }
        }
    }
    // Without the check, programs without tool words load as well.
    EXPECT_GT(loaded[0], loaded[1]);
}

}  // namespace
}  // namespace tolvex
