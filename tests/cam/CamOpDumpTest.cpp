/*
 * Checks the text dump of the global operation table TOpList. One test compares the complete text
 * returned by CamOpDumpText, and the others call DumpCamOps and look at the file below a temporary
 * program folder.
 */
#include "cam/CamOpDump.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "cam/CamOps.h"
#include "job/geometry/Entities.h"
#include "support/LogLines.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

// The text of %p differs between platforms and runs, so the expected addresses are formatted at
// run time instead of being written as constants.
std::string Address(const EntityRecord* e) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%p", static_cast<const void*>(e));
    return buf;
}

// Each operation in use, in order, with its parents and children listed;
// operations beyond the count are not written.
TEST(CamOpDump, WritesTheOperationsInUse) {
    EntityRecord a, b, c;
    InitOps();
    TOpList.Count = 2;
    TCamOp& first = TOpList.Ops[0];
    first.OpName = "Vrtání";
    first.OpMID = 3;
    first.OpStatus = 1;
    first.OpType = 4;
    first.OpLa1 = 2;
    first.OpLa2 = 6;
    first.C3D = 1;
    first.C3DAngle = 12.5L;
    AddOpParent(&a, 0);
    AddOpParent(&b, 0);
    AddOpChild(&c, 1);
    // Index 2 is the first slot past a Count of 2, so this name must not appear in the text.
    TOpList.Ops[2].OpName = "beyond the count";
    // A comma follows each list entry, the last one too, and an empty list leaves just its key.
    // Depth was not set, so it shows the -1 from InitOps.
    const std::string expected = "OpCount=2\r\n"
                                 "OpName=Vrtání\r\nOpNum=0\r\nOpMaster=3\r\nOpStatus=1\r\nOpDepth=-1.0\r\nOpType=4\r\n"
                                 "OpLa1=2\r\nOpLa2=6\r\nC3D=TRUE\r\nC3DAngle=12.5\r\n"
                                 "OpPars=" + Address(&a) + "," + Address(&b) + ",\r\nOpChils=\r\n--\r\n"
                                 "OpName=\r\nOpNum=1\r\nOpMaster=0\r\nOpStatus=0\r\nOpDepth=-1.0\r\nOpType=0\r\n"
                                 "OpLa1=0\r\nOpLa2=0\r\nC3D=FALSE\r\nC3DAngle=0.0\r\n"
                                 "OpPars=\r\nOpChils=" + Address(&c) + ",\r\n--\r\n";
    EXPECT_EQ(CamOpDumpText(), expected);
    // InitOps keeps OpStatus and OpMID, so only a fresh table removes the 1 and 3 set above.
    TOpList = CamOpTable{};
}

TEST(CamOpDump, ReplacesThePreviousDumpInTheLogsFolder) {
    test::TempProgDir dir;
    dir.Write("Logs/CamOpDump.txt", "OpCount=5\r\nan older and longer dump\r\n");
    InitOps();
    DumpCamOps();
    EXPECT_EQ(dir.Read("Logs/CamOpDump.txt"), "OpCount=0\r\n");
}

// Without the logs folder nothing is written and the failure is logged.
TEST(CamOpDump, AFailedWriteIsLogged) {
    Log.SetSysLogSize(0);
    Log.SetSysLogSize(100);
    test::TempProgDir dir;
    DumpCamOps();
    EXPECT_FALSE(dir.Exists("Logs/CamOpDump.txt"));
    EXPECT_TRUE(test::LoggedWith("Err:CamOpDump " + dir.Path() + "Logs/CamOpDump.txt"));
}

}  // namespace
}  // namespace tolvex
