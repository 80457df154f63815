// The blocks an arc becomes, as the unit took them: the chords ("C", the
// last like a G1's end) and the block-end speeds ("B") of a few arcs in each
// plane, after a line and after an arc, helical and full turns, under both
// corner-speed rules and with the limit angle changed between runs. The
// expectation, ArcMoveBlocks.txt beside this file, is what the unit took from
// a known-good build; a chord end moved by one step, a "B" sent or left out,
// or a corner letter changed shows here.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "machine/JobLink.h"
#include "base/Log.h"
#include "config/Glob.h"
#include "job/geometry/Geometry4.h"
#include "platform/FileOps.h"

namespace tolvex::test {
namespace {

struct ArcProgram {
    const char* name;
    int speedMode;
    long double limitAngle;  // MezniUhel
    std::vector<const char*> lines;
};

const ArcProgram kPrograms[] = {
    {"line then arcs, arc after arc, a full turn", 0, 45,
     {"G1 X5.0 F600", "G2 X25.0 Y0.0 I10.0 J0.0", "G3 X25.0 Y0.0 I-5.0 J0.0", "G1 X30.0 Y5.0"}},
    {"helical arcs", 0, 45, {"G1 X10.0 F600", "G3 X0.0 Y10.0 Z-2.0 I-10.0 J0.0", "G2 X-10.0 Y0.0 Z-4.0 I0.0 J-10.0"}},
    {"XZ plane", 0, 45, {"G18", "G1 X10.0 F600", "G2 X0.0 Z10.0 I-10.0 K0.0", "G3 X-10.0 Z0.0 I0.0 K-10.0"}},
    {"YZ plane", 0, 45, {"G19", "G1 Y10.0 F600", "G3 Y0.0 Z10.0 J-10.0 K0.0", "G1 Y-2.0 Z12.0"}},
    {"radius speed rule", 1, 45,
     {"G1 X5.0 F600", "G2 X25.0 Y0.0 I10.0 J0.0", "G1 X25.0 Y-6.0", "G3 X31.0 Y0.0 I6.0 J0.0"}},
    {"radius speed rule, wider limit angle", 1, 170,
     {"G1 X5.0 F600", "G2 X25.0 Y0.0 I10.0 J0.0", "G1 X25.0 Y-6.0", "G3 X31.0 Y0.0 I6.0 J0.0"}},
    {"radius speed rule, limit angle back", 1, 45,
     {"G1 X5.0 F600", "G2 X25.0 Y0.0 I10.0 J0.0", "G1 X25.0 Y-6.0", "G3 X31.0 Y0.0 I6.0 J0.0"}},
};

std::string ExpectationPath() {
    const char* tests = std::getenv("TOLVEX_TEST_SOURCE");
    const std::filesystem::path dir =
        tests ? std::filesystem::path(tests) / "machine" / "executor" : std::filesystem::path(__FILE__).parent_path();
    return (dir / "ArcMoveBlocks.txt").string();
}

// The stored blocks of each program, under its "# name" line.
std::vector<std::vector<std::string>> StoredBlocks() {
    std::vector<std::string> lines;
    EXPECT_EQ(ReadFileLines(ExpectationPath(), lines), 0) << ExpectationPath();
    std::vector<std::vector<std::string>> out;
    for (const std::string& l : lines) {
        if (l.rfind("# ", 0) == 0) out.emplace_back();
        else if (!l.empty() && !out.empty()) out.back().push_back(l);
    }
    return out;
}

class ArcMoveTest : public JobLinkTest {
protected:
    bool RunProgram(const ArcProgram& p) {
        program = NcLines{};
        for (const char* l : p.lines) program.Append(l);
        return RunJob(program.Head());
    }
};

TEST_F(ArcMoveTest, TheUnitTakesTheKnownBlocks) {
    const std::vector<std::vector<std::string>> stored = StoredBlocks();
    ASSERT_EQ(stored.size(), std::size(kPrograms));
    std::string taken;
    for (size_t i = 0; i < std::size(kPrograms); ++i) {
        const ArcProgram& p = kPrograms[i];
        SCOPED_TRACE(p.name);
        ResetIp1();
        ActivePlane = 1;
        RunEnabled = true;
        StandAt({0, 0, 0, 0});
        Glob.SpeedMode = p.speedMode;
        Glob.OSin = 0.05L;
        Glob.MezniUhel[0] = p.limitAngle;
        ASSERT_TRUE(RunProgram(p));
        const std::vector<std::string> motion = Motion();
        EXPECT_GT(motion.size(), 10u);
        EXPECT_EQ(motion, stored[i]);
        taken += std::string("# ") + p.name + "\n";
        for (const std::string& m : motion) taken += m + "\n";
        Log.ClearComLog();
    }
    if (HasFailure()) std::printf("The blocks taken:\n%s", taken.c_str());
}

}  // namespace
}  // namespace tolvex::test
