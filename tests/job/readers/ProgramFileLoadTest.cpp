/*
 * Tests how a program file's name, the extension mask and the chosen file type pick a reader, and
 * that ReadProgramFile then runs it. The first test works on names alone; the second writes files
 * and checks the program lines each load leaves behind.
 */
#include "job/readers/ProgramFileLoad.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "job/GcodeTestSupport.h"
#include "job/program/GcodeCfg.h"
#include "job/program/NcProgram.h"

namespace tolvex {
namespace {

using Lines = std::vector<std::string>;

// ChooseProgramReader also changes the name it is given: one without an extension gains .nc, and
// the dot in dir.x/a counts as the folder's. Extensions match the mask in any case, but as a
// whole: *.nc does not admit a.ncp.
TEST(ProgramFileLoad, ReaderByExtensionAndFileType) {
    struct Case {
        std::string file;
        std::string mask;
        bool fc16Chosen;
        ProgramReader reader;
        std::string named;
    };
    const std::vector<Case> cases = {
        {"a.nc", "*.nc", false, ProgramReader::Gcode, "a.nc"},
        {"a.NC", "*.nc", true, ProgramReader::Fc16, "a.NC"},
        {"a", "*.nc", false, ProgramReader::Gcode, "a.nc"},
        {"dir.x/a", "*.nc", false, ProgramReader::Gcode, "dir.x/a.nc"},
        {"a.ncp", "*.nc", false, ProgramReader::None, "a.ncp"},
        // An NCP file goes to its reader whatever file type was picked.
        {"a.NCP", "*.nc;*.ncp", true, ProgramReader::Ncp, "a.NCP"},
        {"a.tap", "*.nc;*.ncp", false, ProgramReader::None, "a.tap"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file + " " + c.mask);
        test::GcodeFixture f;
        GcodeCfg.Extenze = c.mask;
        std::string name = c.file;
        EXPECT_EQ(ChooseProgramReader(name, c.fc16Chosen), c.reader);
        EXPECT_EQ(name, c.named);
    }
}

TEST(ProgramFileLoad, ReadsWithTheChosenReader) {
    test::GcodeFixture f;
    GcodeCfg.KontrolaPoVymene = false;
    GcodeCfg.Extenze = "*.nc;*.ncp";
    f.WriteCfg();
    f.dir.Write("prog.nc", "P1=4\nG0 X P1 Y0 Z0\n");
    f.dir.Write("prog.ncp", "MOVEABS X1000 Y0 Z0\n");

    // The bare name becomes prog.nc, so the file type chosen decides. P1=4 writes no line of its
    // own and turns X P1 into X4.0.
    ProgramReadResult r = ReadProgramFile(f.dir.File("prog"), true);
    EXPECT_EQ(r.Reader, ProgramReader::Fc16);
    EXPECT_EQ(r.Load, (GcodeLoadResult{true, 0}));
    EXPECT_EQ(f.Lines(), Lines{"G0 X4.0 Y0.0 Z0.0 A0.0"});

    r = ReadProgramFile(f.dir.File("prog.ncp"), false);
    EXPECT_EQ(r.Reader, ProgramReader::Ncp);
    EXPECT_EQ(f.Lines(), (Lines{"G90 ;absolutni polohovani", "G17 ;defaultne rovina XY", "G1 X1.0 Y0.0 Z0.0"}));

    // A file the mask refuses leaves the program as it was.
    GcodeCfg.Extenze = "*.nc";
    r = ReadProgramFile(f.dir.File("prog.ncp"), false);
    EXPECT_EQ(r.Reader, ProgramReader::None);
    // The three lines are those of the NCP load before.
    EXPECT_EQ(f.Lines().size(), 3u);
}

}  // namespace
}  // namespace tolvex
