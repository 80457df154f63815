/*
 * Checks the text section that stores the operation table: WriteCamOpsSection produces it from the
 * global TOpList, and ReadCamOpsSection fills the same table from lines. The round trip empties
 * the table between the two calls, so the values can only come from the text. Hand-built lines
 * then cover the reading rules and the limit on the number of operations.
 */
#include "cam/CamOpsSection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/Log.h"
#include "cam/CamOps.h"
#include "platform/FileOps.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    SplitLines(text, lines);
    return lines;
}

std::vector<std::string> Operation(const std::string& name, const std::string& par) {
    return {"  OpName=" + name, "  OpStatus=1", "  OpMID=-2", "  OpType=3", "  OpLa1=4", "  OpLa2=5", "  OpPar=" + par};
}

// Holds exactly 25 items, the fewest the reader accepts. Item 7 is OpValue1, 13 OpByte1, 15
// OpValue4, 23 OpValue11, 24 OpDepth and 25 OpByte3. Semicolons separate them, so the comma in
// 0,25 can stand for a decimal point.
const std::string kPar =
    "TRUE;false;FALSE;FALSE;FALSE;TRUE;1.5;-2;0;FALSE;TRUE;30;7;8;0,25;0;TRUE;6;7;8;9;10;11;-1;3";

class CamOpsSectionTest : public testing::Test {
protected:
    void SetUp() override {
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(500);
        InitOps();
    }
};

TEST_F(CamOpsSectionTest, OperationsWriteAndReadBack) {
    TOpList.Count = 2;
    TCamOp& a = TOpList.Ops[0];
    // The spaces at both ends belong to the name; trimming it on writing or reading would fail the
    // check below.
    a.OpName = " Kapsa 1 ";
    a.OpStatus = 2;
    a.OpMID = -1;
    a.OpType = 5;
    a.OpLa1 = 3;
    a.OpLa2 = 4;
    a.OpFlag1 = a.OpFlag6 = a.OpFlag8 = a.C3D = 1;
    // A small fraction and a number of nine digits: both must be written in plain decimals,
    // without an exponent or lost digits.
    a.OpValue1 = 0.000125L;
    a.OpValue5 = 123456.789L;
    a.OpValue11 = -7.5L;
    a.C3DAngle = 45;
    a.OpByte1 = 255;
    a.OpByte3 = 9;
    a.OpDepth = 1.25L;
    TOpList.Ops[1].OpName = "Vrtání";
    std::string out;
    WriteCamOpsSection(out);
    EXPECT_NE(out.find("\r\n  OpPar=TRUE;FALSE;FALSE;FALSE;FALSE;TRUE;0.000125;0;0;FALSE;TRUE;45;255;0;0;123456.789;"
                       "TRUE;0;0;0;0;0;-7.5;1.25;9\r\n"),
              std::string::npos)
        << out;

    // This has to be a copy: a refers to the table slot that InitOps clears and the reader fills
    // again, so comparing with a would compare the slot with itself.
    const TCamOp written = a;
    InitOps();
    // Another section stands in front, so the reader has to search for its own start.
    ReadCamOpsSection(LinesOf("MACHINE\r\nENDMACHINE\r\n" + out));
    ASSERT_EQ(TOpList.Count, 2);
    const TCamOp& r = TOpList.Ops[0];
    EXPECT_EQ(r.OpName, " Kapsa 1 ");
    EXPECT_EQ(r.OpStatus, 2);
    EXPECT_EQ(r.OpMID, -1);
    EXPECT_EQ(r.OpType, 5);
    EXPECT_EQ(r.OpLa1, 3);
    EXPECT_EQ(r.OpLa2, 4);
    EXPECT_EQ(r.OpFlag1 + r.OpFlag6 + r.OpFlag8 + r.C3D, 4);
    EXPECT_EQ(r.OpFlag2 + r.OpFlag7, 0);
    // The comparison is exact, so the written decimals must read back to the same long double.
    for (auto f : {&TCamOp::OpValue1, &TCamOp::OpValue5, &TCamOp::OpValue11, &TCamOp::C3DAngle, &TCamOp::OpDepth})
        EXPECT_EQ(r.*f, written.*f);
    EXPECT_EQ(r.OpByte1, 255);
    EXPECT_EQ(r.OpByte3, 9);
    EXPECT_EQ(TOpList.Ops[1].OpName, "Vrtání");
    // Never set by the test: the -1 from InitOps travels through the text like any other depth.
    EXPECT_EQ(TOpList.Ops[1].OpDepth, -1);
}

// Keys and the section's names in any case; values as other programs wrote them.
TEST_F(CamOpsSectionTest, ReadingRules) {
    std::vector<std::string> lines = {"camoplist"};
    for (const std::string& l : Operation("a", kPar)) lines.push_back(l);
    // Only name, status and parameters are given; the other keys may be absent.
    lines.push_back("  opname=b");
    lines.push_back("  OPSTATUS=-1");
    lines.push_back("  OpPar=" + kPar);
    lines.push_back("  OpName=short");
    lines.push_back("  OpPar=TRUE;TRUE");  // fewer than 25 items: the section ends here
    lines.push_back("  OpName=after");
    lines.push_back("  OpPar=" + kPar);
    lines.push_back("EndCamOpList");
    ReadCamOpsSection(lines);
    ASSERT_EQ(TOpList.Count, 2);
    const TCamOp& a = TOpList.Ops[0];
    EXPECT_EQ(a.OpStatus, 1);
    EXPECT_EQ(a.OpMID, -2);
    EXPECT_EQ(a.OpLa2, 5);
    EXPECT_EQ(a.OpFlag1, 1);
    EXPECT_EQ(a.OpValue1, 1.5L);
    EXPECT_EQ(a.OpValue2, -2);
    EXPECT_EQ(a.OpValue4, 0.25L);  // a decimal comma
    EXPECT_EQ(a.OpByte1, 7);
    EXPECT_EQ(a.OpValue11, 11);
    EXPECT_EQ(a.OpDepth, -1);
    EXPECT_EQ(a.OpByte3, 3);
    EXPECT_EQ(TOpList.Ops[1].OpName, "b");
    EXPECT_EQ(TOpList.Ops[1].OpStatus, 0);  // negative: refused
    // The name is stored in the next slot as soon as its line is read, but Count stays at 2
    // because the operation counts only once its OpPar line is accepted.
    EXPECT_EQ(TOpList.Ops[2].OpName, "short");
}

// The table holds 100 operations: the 101st is refused with a log line,
// nothing is stored beyond the table.
TEST_F(CamOpsSectionTest, OperationBeyondTheHundredIsRefused) {
    std::vector<std::string> lines = {"CAMOPLIST"};
    // Names start at 1 and slots at 0, so op100 lands in the last slot, 99, and op101 has none.
    for (int i = 1; i <= MaxCamOps + 1; ++i)
        for (const std::string& l : Operation("op" + std::to_string(i), kPar)) lines.push_back(l);
    lines.push_back("ENDCAMOPLIST");
    ReadCamOpsSection(lines);
    EXPECT_EQ(TOpList.Count, MaxCamOps);
    EXPECT_EQ(TOpList.Ops[MaxCamOps - 1].OpName, "op100");
    EXPECT_TRUE(test::Logged("Err:Load Ops, operation 101 (op101) over 100, ignored"));
    std::string out;
    WriteCamOpsSection(out);
    EXPECT_EQ(out.find("op101"), std::string::npos);
}

}  // namespace
}  // namespace tolvex
