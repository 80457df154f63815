#include "cam/ToolTypeFile.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <filesystem>

#include "base/Log.h"
#include "base/MsgTable.h"
#include "base/Operator.h"
#include "base/StoredFile.h"
#include "dialogs/MessageBox.h"
#include "cam/ToolTypes.h"
#include "platform/FileOps.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

std::vector<std::string> LinesOf(const std::string& text) {
    std::vector<std::string> lines;
    SplitLines(text, lines);
    return lines;
}

class ToolTypeFileTest : public testing::Test {
protected:
    void SetUp() override {
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(500);
        ToolTypes.clear();
        InitToolType();
    }
};

TEST_F(ToolTypeFileTest, BuiltInCatalogue) {
    ASSERT_EQ(ToolTypes.size(), 9u);
    EXPECT_EQ(MillTypesCount, 8);
    EXPECT_EQ(ToolTypes[0].TypeName, "Univerzální");
    EXPECT_EQ(ToolTypes[8].TypeName, "Sonda");
    EXPECT_EQ(ToolTypes[4].GeoEna[6], 1);
    EXPECT_EQ(ToolTypes[4].TechVal[8], -1.0L);
    EXPECT_EQ(ToolTypes[4].PlunEna[0], 0);
    EXPECT_TRUE(test::Logged("Sys:Init Tool types"));
    // The reset keeps the plunge flags of the types that exist.
    PlungeAllowed(ToolTypes[2], 3, 1) = 1;
    ToolTypes[2].GeoVal[0] = 6;
    InitToolType();
    EXPECT_EQ(PlungeAllowed(ToolTypes[2], 3, 1), 1);
    EXPECT_EQ(ToolTypes[2].GeoVal[0], -1.0L);
}

TEST_F(ToolTypeFileTest, WrittenCatalogueReadsBack) {
    ToolTypes[5].TypeName = "Fréza speciální";
    ToolTypes[5].GeoEna[2] = 0;
    ToolTypes[5].GeoVal[0] = 12.5L;
    ToolTypes[5].TechVal[1] = 12000;
    ToolTypes[5].TechEna[8] = 0;
    PlungeAllowed(ToolTypes[5], 3, 1) = 1;  // the open-contour helix
    PlungeAllowed(ToolTypes[5], 0, 5) = 1;
    ToolTypes[5].JobID = 7;
    const std::string text = ToolTypeFileText();
    EXPECT_EQ(text.rfind("[Yarvil tool type definition file]\r\nMillTypesCount=8\r\n[MillTypesDef]\r\n[MTType]=0\r\n"
                         "  TypeName=Univerzální\r\n  JobID=0\r\n  GeoEnaDLow=TRUE\r\n",
                         0),
              0u);
    EXPECT_NE(text.find("\r\n  TechValMaxSpRev=   12000.0\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n  GeoValDlow=-1.0\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\n  PlunEnaSurfHeli=FALSE\r\n[EndMTType]\r\n[EndMillTypesDef]\r\n[EndToolTypeDef]\r\n"),
              std::string::npos);

    ToolTypes.clear();
    InitToolType();
    ReadToolTypeLines(LinesOf(text));
    const TToolType& t = ToolTypes[5];
    EXPECT_EQ(t.TypeName, "Fréza speciální");
    EXPECT_EQ(t.GeoEna[2], 0);
    EXPECT_EQ(t.GeoVal[0], 12.5L);
    EXPECT_EQ(t.GeoVal[1], -1.0L);
    EXPECT_EQ(t.TechVal[1], 12000);
    EXPECT_EQ(t.TechEna[8], 0);
    EXPECT_EQ(PlungeAllowed(ToolTypes[5], 3, 1), 1);
    EXPECT_EQ(PlungeAllowed(ToolTypes[5], 0, 5), 1);
    EXPECT_EQ(t.JobID, 0);  // not read back
    std::string expected = text;
    expected.replace(expected.find("JobID=7"), 7, "JobID=0");
    EXPECT_EQ(ToolTypeFileText(), expected);
}

// Files written by hand or by older versions.
TEST_F(ToolTypeFileTest, ReadingRules) {
    const std::vector<std::string> lines = {
        "[Yarvil tool type definition file]", "millTypesCount = 3", "[MillTypesDef]", "[MTType]=1",
        "  typename=  Drážkovací  ", "  GeoEnaDLow=true", "  GeoEnaRadius=1", "  GeoValAngle=-1.0",
        "  GeoValHeight=2,5", "  TechValMaxSpRev=   12000", "  JobID=44", "  Unknown=1",
        "  GeoValDHi=1e4000*1e4000", "[EndMTType]", "[MTType]=1e4000*1e4000", "  TypeName=infinite", "[EndMTType]",
        "[MTType]=7", "  TypeName=too far", "[EndMTType]", "[EndToolTypeDef]", "MillTypesCount=0"};
    ToolTypes[1].GeoVal[2] = 30;
    ReadToolTypeLines(lines);
    ASSERT_EQ(ToolTypes.size(), 4u);
    EXPECT_EQ(MillTypesCount, 3);
    const TToolType& t = ToolTypes[1];
    EXPECT_EQ(t.TypeName, "Drážkovací");
    EXPECT_EQ(t.GeoEna[0], 1);
    EXPECT_EQ(t.GeoEna[1], 0);  // only "TRUE" in any case is on
    EXPECT_EQ(t.GeoVal[2], 30);  // a negative preset keeps the field
    EXPECT_EQ(t.GeoVal[3], 2.5L);
    EXPECT_EQ(t.TechVal[1], 12000);
    EXPECT_EQ(t.GeoVal[4], -1.0L);  // beyond any number: refused
    EXPECT_EQ(t.JobID, 0);
    for (const TToolType& type : ToolTypes) EXPECT_NE(type.TypeName, "infinite");
    EXPECT_TRUE(test::Logged("Err:Tool type 7 beyond the catalogue (0..3), ignored"));
}

// A key the writer writes once, found again (a line added by hand, a copy
// joined): the first line stays in force and both lines are named; a type's
// second block and a second count change nothing (three types short, the
// catalogue would pair layers with other types).
TEST_F(ToolTypeFileTest, AKeyABlockOrTheCountWrittenAgainKeepsTheFirst) {
    const std::vector<std::string> lines = {
        "[Yarvil tool type definition file]", "MillTypesCount=8", "MillTypesCount=5", "[MillTypesDef]",
        "[MTType]=1", "  TypeName=Drážkovací", "  GeoValAngle=30", "  typename=Jiná", "  GeoValAngle=45",
        "[EndMTType]", "[MTType]=1", "  TypeName=Druhý blok", "[EndMTType]", "[MTType]=2", "  TypeName=Kuželová",
        "[EndMTType]", "[EndToolTypeDef]"};
    std::vector<TDamagedValue> values;
    EXPECT_EQ(ReadToolTypeLines(lines, &values), "");
    ASSERT_EQ(ToolTypes.size(), 9u);
    EXPECT_EQ(MillTypesCount, 8);
    EXPECT_EQ(ToolTypes[1].TypeName, "Drážkovací");
    EXPECT_EQ(ToolTypes[1].GeoVal[2], 30);
    EXPECT_EQ(ToolTypes[2].TypeName, "Kuželová");
    EXPECT_EQ(ToolTypes[8].TypeName, "Sonda");
    const struct {
        size_t line;
        const char* key;
        const char* used;
        const char* first;
    } expected[] = {{3, "MillTypesCount", "8", "2: MillTypesCount=8"},
                    {8, "TypeName", "Drážkovací", "6: TypeName=Drážkovací"},
                    {9, "GeoValAngle", "30.0", "7: GeoValAngle=30"},
                    {11, "[MTType]", "1", "5: [MTType]=1"}};
    ASSERT_EQ(values.size(), std::size(expected));
    for (size_t i = 0; i < values.size(); ++i) {
        SCOPED_TRACE(expected[i].key);
        EXPECT_EQ(values[i].line, expected[i].line);
        EXPECT_EQ(values[i].key, expected[i].key);
        EXPECT_EQ(values[i].used, expected[i].used);
        EXPECT_TRUE(values[i].firstKept);
        EXPECT_NE(values[i].why.find(expected[i].first), std::string::npos) << values[i].why;
    }
}

// A larger count makes room for new types, which start cleared.
TEST_F(ToolTypeFileTest, LargerCountAddsClearedTypes) {
    std::vector<std::string> lines = {"[x]", "MillTypesCount=11", "[MillTypesDef]"};
    for (int i = 0; i <= 11; ++i) {
        lines.push_back("[MTType]=" + std::to_string(i));
        lines.push_back("  TypeName=T" + std::to_string(i));
        if (i == 10) lines.push_back("  TechEnaVf=TRUE");
        lines.push_back("[EndMTType]");
    }
    ReadToolTypeLines(lines);
    ASSERT_EQ(ToolTypes.size(), 12u);
    EXPECT_EQ(ToolTypes[11].TypeName, "T11");
    EXPECT_EQ(ToolTypes[10].TechEna[6], 1);
    EXPECT_EQ(ToolTypes[10].TechEna[5], 0);
    EXPECT_EQ(ToolTypes[10].GeoVal[0], 0);
    EXPECT_EQ(ToolTypes[4].GeoVal[0], -1.0L);  // kept

    // A count far beyond any catalogue is refused, and so is a count that
    // no "[MillTypesDef]" made room for.
    ReadToolTypeLines({"[x]", "MillTypesCount=2000000000", "[MillTypesDef]"});
    EXPECT_EQ(ToolTypes.size(), 12u);
    EXPECT_TRUE(test::LoggedWith("Err:Tool types count 2000000000 over 999"));
    ReadToolTypeLines({"[x]", "MillTypesCount=20"});
    EXPECT_EQ(MillTypesCount, 11);
}

// The shop's file with values that do not read (a hand edit): each is told
// with its line, the file kept aside, and the catalogue takes every other
// value of the file; it is told again at the next start, as long as the file
// holds them. A negative preset is the writer's "no preset", no damage.
TEST_F(ToolTypeFileTest, AValueThatDoesNotReadIsToldWithItsLine) {
    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope{op};
    ResetStoredFiles();
    const std::string file =
        "[Yarvil tool type definition file]\r\n"  // line 1
        "MillTypesCount=8\r\n[MillTypesDef]\r\n[MTType]=3\r\n"
        "  TypeName=Kulová\r\n"               // line 5
        "  GeoValDlow=12.5abc\r\n"            // line 6
        "  GeoValRadius=-1.0\r\n"
        "  GeoValAngle=30\r\n"
        "  GeoEnaRadius=1\r\n"                // line 9
        "  GeoEnaAngle=false\r\n"
        "[EndMTType]\r\n[EndMillTypesDef]\r\n[EndToolTypeDef]\r\n";
    dir.Write("Int/TTypeDef.ytf", file);
    for (int start = 0; start < 2; ++start) {
        ToolTypes.clear();
        InitToolType();
        op.questions.clear();
        op.Then(MrOk, {}, MsgDialogName);
        FileToToolType(dir.File("Int/TTypeDef.ytf"));
        ASSERT_EQ(op.questions.size(), 1u) << "start " << start;
        const std::string& text = op.questions[0].text;
        EXPECT_NE(text.find(dir.File("Int/TTypeDef.ytf")), std::string::npos) << text;
        EXPECT_NE(text.find(Msg(455) + " 6: GeoValDlow=12.5abc (" + DamagedValueWhy(ValueFault::NoNumber) + ")"),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("GeoValDlow=-1.0"), std::string::npos) << text;
        EXPECT_NE(text.find("GeoEnaRadius=FALSE"), std::string::npos) << text;
        EXPECT_TRUE(test::LoggedWith("line 9: 'GeoEnaRadius=1' refused"));
        // The rest of the file is in force.
        ASSERT_EQ(ToolTypes.size(), 9u);
        EXPECT_EQ(ToolTypes[3].TypeName, "Kulová");
        EXPECT_EQ(ToolTypes[3].GeoVal[2], 30);
        EXPECT_EQ(ToolTypes[3].GeoVal[0], -1.0L);
        EXPECT_EQ(ToolTypes[3].GeoEna[1], 0);
        EXPECT_EQ(ToolTypes[3].GeoEna[2], 0);
        EXPECT_EQ(ToolTypes[4].TypeName, "Fréza toroidní");
        // The file stays the shop's, and its copy lies beside it.
        EXPECT_EQ(dir.Read("Int/TTypeDef.ytf"), file);
        EXPECT_EQ(dir.Read("Int/TTypeDef.ytf.damaged"), file);
    }
    EXPECT_TRUE(op.Done());
    ResetStoredFiles();
}

TEST_F(ToolTypeFileTest, FileIsFoundInAnyCaseAndAMissingOneIsLogged) {
    test::TempProgDir dir;
    FileToToolType(dir.File("Int/TTypeDef.ytf"));
    EXPECT_TRUE(test::Logged("Err:FAILED, load tool types, file not found (" + dir.File("Int/TTypeDef.ytf") + ")"));
    EXPECT_EQ(ToolTypes.size(), 9u);
    dir.Write("int/ttypedef.YTF", "[a]\r\nMillTypesCount=1\r\n[MillTypesDef]\r\n[EndToolTypeDef]\r\n");
    FileToToolType(dir.File("Int/TTypeDef.ytf"));
    EXPECT_EQ(ToolTypes.size(), 2u);
    EXPECT_TRUE(test::Logged("Sys:Load tool types (" + dir.File("int/ttypedef.YTF") + ")"));
    ASSERT_EQ(ToolTypeToFile(dir.File("int/out.ytf")), 0);
    EXPECT_EQ(dir.Read("int/out.ytf"), ToolTypeFileText());
}

}  // namespace
}  // namespace tolvex
