#include "unitsim/EepromFile.h"

#include <gtest/gtest.h>

#include <string>

#include "support/TempProgDir.h"
#include "unitsim/Machine.h"
#include "unitsim/UnitSim.h"

namespace tolvex::sim {
namespace {

// Two interpolators ('0' and '1') that keep their EEPROM in a file of the
// test's folder; each Start is the simulator started anew.
class EepromFile : public testing::Test {
protected:
    std::unique_ptr<UnitSim> Start(std::string* error = nullptr) {
        auto sim = std::make_unique<UnitSim>();
        MachineSpec m;
        m.interpolators = "01";
        m.eepromFile = file;
        built = BuildMachine(*sim, m, error);
        return sim;
    }
    static std::string Send(UnitSim& sim, const std::string& line) {
        Output out = sim.HandleLine(line);
        return out.bytes.empty() ? "-" : out.bytes.substr(0, out.bytes.size() - 1);
    }

    test::TempProgDir dir;
    std::string file = dir.File("unitsim-eeprom.txt");
    bool built = false;
};

// What the units wrote, bytes and wider values alike, reads back after the
// simulator was stopped and started again; a unit the file does not name
// comes up erased, one the machine has no more stays in the file.
TEST_F(EepromFile, KeepsEachUnitsCellsOverARestart) {
    {
        auto sim = Start();
        ASSERT_TRUE(built);
        EXPECT_FALSE(dir.Exists("unitsim-eeprom.txt")) << "nothing written before a write";
        EXPECT_EQ(Send(*sim, "!0EWFE,11"), "0");
        EXPECT_EQ(Send(*sim, "!0EUW10,70000"), "0");
        EXPECT_EQ(Send(*sim, "!1EWFE,22"), "0");
    }
    {
        auto sim = Start();
        ASSERT_TRUE(built);
        EXPECT_EQ(Send(*sim, "!0ERFE"), "0,11");
        EXPECT_EQ(Send(*sim, "!0EUR10"), "0,70000");
        EXPECT_EQ(Send(*sim, "!1ERFE"), "0,22");
        EXPECT_EQ(Send(*sim, "!0ERFF"), "0,FF") << "a cell never written stays erased";
    }
    // A machine of Ip1 alone: Ip2's cells wait in the file.
    {
        auto sim = std::make_unique<UnitSim>();
        MachineSpec m;
        m.eepromFile = file;
        ASSERT_TRUE(BuildMachine(*sim, m));
        EXPECT_EQ(Send(*sim, "!0EWFE,33"), "0");
    }
    auto sim = Start();
    EXPECT_EQ(Send(*sim, "!0ERFE"), "0,33");
    EXPECT_EQ(Send(*sim, "!1ERFE"), "0,22");
}

// A file that does not read stops the build with its line and cause, and
// is not written over.
TEST_F(EepromFile, ADamagedFileIsToldAndKept) {
    const std::string whole = "0=" + std::string(512, 'F') + "\n";
    struct Case {
        const char* name;
        std::string text;
        const char* cause;
    };
    const Case cases[] = {
        {"cut short", whole + "1=FFFF\n", "line 2: not an address"},
        {"not hex", "0=" + std::string(510, 'F') + "G1\n", "line 1: cell 255 is no hex byte"},
        {"a unit twice", whole + whole, "line 2: unit 0 written twice"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("unitsim-eeprom.txt", c.text);
        std::string error;
        auto sim = Start(&error);
        EXPECT_FALSE(built);
        EXPECT_NE(error.find(file + ": " + c.cause), std::string::npos) << error;
        EXPECT_EQ(Send(*sim, "!0EWFE,11"), "0");
        EXPECT_EQ(dir.Read("unitsim-eeprom.txt"), c.text);
    }
}

}  // namespace
}  // namespace tolvex::sim
