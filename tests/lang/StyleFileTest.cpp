/*
 * Checks that a colour set survives being written as a style file and read back, and what the
 * reader does with odd, repeated or broken lines. Sample supplies a set with known values, Garbage
 * a set filled with one foreign value, and ExpectSameValues compares two sets field by field. The
 * fixture gives each test its own folder, a fresh log and an error sink that collects codes.
 * ReadText writes a text to a file there and reads it over a chosen starting set, so a field that
 * the reader left alone can be told from one it set.
 */
#include "lang/StyleFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "base/ErrorSink.h"
#include "base/Log.h"
#include "base/Operator.h"
#include "base/StoredFile.h"
#include "dialogs/MessageBox.h"
#include "platform/FileOps.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/TempProgDir.h"

namespace tolvex {
namespace {

// Relies on the enumerators running from 1 to ColourFieldCount without a gap, since each number is
// cast straight to a field.
std::vector<CsField> AllFields() {
    std::vector<CsField> fields;
    for (int n = 1; n <= ColourFieldCount; ++n) fields.push_back(static_cast<CsField>(n));
    return fields;
}

// Every value different from its neighbours and from zero, of every kind:
// system colours (negative), RGB colours, flags both ways, widths, the byte.
TColourSet Sample() {
    TColourSet set{};
    for (CsField f : AllFields()) {
        const int n = static_cast<int>(f);
        switch (KindOf(f)) {
        case CsKind::Colour:
            // Every third field gets the top bit, so n = 3 gives 0x80000003, negative as a 32-bit
            // value. The others get an RGB value, such as 0x04080C for n = 4.
            SetCsValue(set, f, n % 3 == 0 ? static_cast<int32_t>(0x80000000u | static_cast<uint32_t>(n % 31))
                                          : 0x010203 * n);
            break;
        case CsKind::Flag:
            SetCsValue(set, f, n % 2);
            break;
        case CsKind::Width:
            SetCsValue(set, f, n - 60);
            break;
        case CsKind::Byte:
            // 200 fits a byte but is above 127, so a reader or writer that took the byte as signed
            // would show up.
            SetCsValue(set, f, 200);
            break;
        }
    }
    return set;
}

// A field the reader fails to set keeps 0x5A5A5A5A and then differs from the expected value.
// Starting from zeros could hide that.
TColourSet Garbage() {
    TColourSet set;
    set.fill(0x5A5A5A5A);
    return set;
}

// Goes through CsValue, so sets are compared by what their fields mean and not by their raw
// elements. A mismatch doesn't stop the loop, and each differing field is reported by its key.
void ExpectSameValues(const TColourSet& a, const TColourSet& b) {
    for (CsField f : AllFields()) EXPECT_EQ(CsValue(a, f), CsValue(b, f)) << KeyName(f);
}

// The codes of the numbered errors logged meanwhile.
struct ErrorCodes final : ErrorSink {
    std::vector<int> codes;
    void AddErrorToStats(int code, const std::string&) override { codes.push_back(code); }
};

class StyleFile : public testing::Test {
protected:
    void SetUp() override {
        // Going to size 0 first drops the lines an earlier test logged. Checks for an empty log
        // depend on it.
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(20);
        InstallErrorSink(&errors);
    }
    // The sink is a member of the fixture, so it must be uninstalled before the fixture is
    // destroyed, or a dangling pointer would stay behind.
    void TearDown() override { InstallErrorSink(nullptr); }
    // The starting set is taken by value, so the caller's copy stays as it was and only the
    // returned set shows the effect of the text.
    TColourSet ReadText(const std::string& text, TColourSet start = Garbage()) {
        dir.Write("Img/S.ysf", text);
        ReadStyleFile(dir.File("Img/S.ysf"), start);
        return start;
    }
    test::TempProgDir dir;
    ErrorCodes errors;
};

TEST_F(StyleFile, WrittenThenReadIntoAnySetGivesTheSameValues) {
    const TColourSet sample = Sample();
    // Writing any file here creates the Img folder. WriteStyleFile does not create it, and would
    // fail as it does for the Chybi folder below.
    dir.Write("Img/.keep", "");
    WriteStyleFile(dir.File("Img/S.ysf"), sample);
    TColourSet read = Garbage();
    ReadStyleFile(dir.File("Img/S.ysf"), read);
    ExpectSameValues(read, sample);

    const std::string text = dir.Read("Img/S.ysf");
    std::vector<std::string> lines;
    SplitLines(text, lines);
    // Each of the 110 values once: the table's second keys of the status
    // bar's colours, which the reader takes for the first, are not written.
    ASSERT_EQ(lines.size(), 111u);
    EXPECT_EQ(lines[0], "[Yarvil Tolvex ColorSet file]");
    EXPECT_EQ(lines[1], " BtnImg=TRUE");
    EXPECT_EQ(lines[11], " GrBoxBordWidth=200");
    EXPECT_EQ(lines[12], " StatbarCol=" + std::to_string(CsValue(sample, CsField::StatbarCol)));
    EXPECT_EQ(lines[87], " BtnBevel=" + std::to_string(CsValue(sample, CsField::BtnBevel)));
    // The search minds case: "StatbarCol" is expected in the text, and only the second spelling
    // with a capital B must be absent.
    EXPECT_EQ(text.find("StatBar"), std::string::npos);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 111);
    EXPECT_TRUE(test::SysLines().empty());
}

// Keys in any case, blanks before them, any order, and a comment after a
// blank behind the value all read as the written file does.
TEST_F(StyleFile, LinesReadTheSameWhateverTheirCaseBlanksOrderAndComments) {
    const TColourSet sample = Sample();
    std::vector<std::string> lines;
    SplitLines(StyleFileText(sample), lines);
    struct Case {
        const char* name;
        std::string (*change)(const std::string& line);
    };
    const Case cases[] = {
        {"lower-case keys", [](const std::string& l) {
             // The whole line is lowered, so this also covers the heading and a flag written as
             // "true". The unsigned char parameter keeps tolower defined for bytes above 127.
             std::string s = l;
             std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
             return s;
         }},
        {"blanks before the key", [](const std::string& l) { return "    " + l; }},
        {"a comment after the value", [](const std::string& l) { return l + " ; stará hodnota 12"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        for (const std::string& l : lines) text += c.change(l) + "\r\n";
        ExpectSameValues(ReadText(text), sample);
    }
    SCOPED_TRACE("any order");
    std::string reversed;
    // Turned round, the heading comes last, and the lines now end in a bare line feed instead of
    // the pair the writer uses.
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) reversed += *it + "\n";
    ExpectSameValues(ReadText(reversed), sample);
}

TEST_F(StyleFile, AValueThatIsNoNumberLeavesAColourAndSetsAFlagOff) {
    TColourSet start{};
    SetCsValue(start, CsField::FormCol, 77);
    SetCsValue(start, CsField::PanelCol, 78);
    SetCsValue(start, CsField::BtnBevel, 3);
    SetCsValue(start, CsField::GrBoxBold, 1);
    SetCsValue(start, CsField::LabDescBold, 1);
    // A blank after the equals sign belongs to the value and spoils it, for numbers and for TRUE
    // alike. 2147483648 is one more than a signed 32-bit number holds. The numeric fields start at
    // 77, 78 and 3, so a value left alone differs from one set to zero.
    const TColourSet read = ReadText(
        " FormCol= 123\r\n PanelCol=12a\r\n BtnBevel=2147483648\r\n GrBoxBold= TRUE\r\n LabDescBold=yes\r\n", start);
    EXPECT_EQ(CsValue(read, CsField::FormCol), 77);
    EXPECT_EQ(CsValue(read, CsField::PanelCol), 78);
    EXPECT_EQ(CsValue(read, CsField::BtnBevel), 3);
    EXPECT_FALSE(CsFlag(read, CsField::GrBoxBold));
    EXPECT_FALSE(CsFlag(read, CsField::LabDescBold));
}

TEST_F(StyleFile, NumbersAreDecimalOrHexadecimalWithin32Bits) {
    const struct {
        const char* value;
        int32_t expected;
    } cases[] = {
        {"-2147483648", INT32_MIN}, {"+15", 15}, {"$8000000F", static_cast<int32_t>(0x8000000F)},
        {"0xff", 255}, {"x10", 16}, {"$FFFFFFFF", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const TColourSet read = ReadText(std::string("FormCol=") + c.value + "\r\n", TColourSet{});
        EXPECT_EQ(CsValue(read, CsField::FormCol), c.expected);
    }
}

TEST_F(StyleFile, TheFrameWidthKeepsTheLowByteAndAKeyWrittenAgainItsFirstValue) {
    // 258 is 0x102, whose low byte is 2. StatBarCol names the same field as StatbarCol, so its 6
    // comes too late to replace the 5.
    const TColourSet read = ReadText("GrBoxBordWidth=258\r\nStatbarCol=5\r\nStatBarCol=6\r\nstatbartextcol=7\r\n");
    EXPECT_EQ(CsValue(read, CsField::GrBoxBordWidth), 2);
    EXPECT_EQ(CsValue(read, CsField::StatbarCol), 5);
    EXPECT_EQ(CsValue(read, CsField::StatbarTextCol), 7);
}

// A style whole but for a key written again is taken with the key's first
// value, and the file is told with both lines and kept beside itself; the
// second status-bar keys that the program wrote with the same value into
// every style before are no damage.
TEST_F(StyleFile, AKeyWrittenAgainIsToldWithBothLinesAndKeptTheFirstValueInForce) {
    // The record of damaged files outlasts a single read, as ReadDamagedThisRun shows below, so it
    // is cleared before and after the test.
    ResetStoredFiles();
    const TColourSet sample = Sample();
    const std::string whole = StyleFileText(sample);
    const std::string formCol = std::to_string(CsValue(sample, CsField::FormCol));
    const std::string twice = whole + " FormCol=1\r\n";
    dir.Write("Img/S.ysf", twice);
    test::ScriptedOperator op;
    OperatorScope scope(op);
    // The scripted answer must be queued before the read, which puts up the message while it runs.
    op.Then(MrOk, {}, MsgDialogName);
    TColourSet read = Garbage();
    EXPECT_EQ(ReadStyleFile(dir.File("Img/S.ysf"), read), "");
    ExpectSameValues(read, sample);
    ASSERT_EQ(op.questions.size(), 1u);
    const std::string& told = op.questions[0].text;
    EXPECT_NE(told.find(dir.File("Img/S.ysf")), std::string::npos) << told;
    EXPECT_NE(told.find("112: FormCol=1 ("), std::string::npos) << told;
    EXPECT_NE(told.find("3: FormCol=" + formCol + ")"), std::string::npos) << told;
    EXPECT_EQ(dir.Read("Img/S.ysf.damaged"), twice);
    EXPECT_TRUE(ReadDamagedThisRun(dir.File("Img/S.ysf")));

    std::string before = whole;
    const std::string bar = std::to_string(CsValue(sample, CsField::StatbarCol));
    const std::string barText = std::to_string(CsValue(sample, CsField::StatbarTextCol));
    before.insert(before.find(" BtnBevel="), " StatBarCol=" + bar + "\r\n StatBarTextCol=" + barText + "\r\n");
    dir.Write("Img/T.ysf", before);
    // Without this refill, the values left from the first file would satisfy the comparison even
    // if the second were not read.
    read = Garbage();
    EXPECT_EQ(ReadStyleFile(dir.File("Img/T.ysf"), read), "");
    ExpectSameValues(read, sample);
    // The count is still the one from the first file, so reading the second asked nothing.
    EXPECT_EQ(op.questions.size(), 1u) << "the second keys as written before";
    EXPECT_FALSE(dir.Exists("Img/T.ysf.damaged"));
    ResetStoredFiles();
}

TEST_F(StyleFile, ALineWithoutKeyStopsTheReadingAndIsLogged) {
    for (const char* damaged : {"=5", "   =5"}) {
        SCOPED_TRACE(damaged);
        // SetUp runs once for both damaged lines, so the log and the codes are emptied here.
        // Otherwise the first round's error could pass for the second's.
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(20);
        errors.codes.clear();
        const TColourSet read = ReadText(std::string("[Yarvil Tolvex ColorSet file]\r\nFormCol=1\r\n") + damaged +
                                             "\r\nPanelCol=2\r\n",
                                         TColourSet{});
        EXPECT_EQ(CsValue(read, CsField::FormCol), 1);
        // PanelCol stands after the damaged line, so it keeps the zero it started with, while
        // FormCol before it was taken.
        EXPECT_EQ(CsValue(read, CsField::PanelCol), 0);
        EXPECT_TRUE(test::LoggedWith("Err:ViewStyle load FAILED (" + dir.File("Img/S.ysf") + ") ErCode:"));
        EXPECT_EQ(errors.codes, std::vector<int>{5119});
    }
}

TEST_F(StyleFile, AMissingFileOrOneWithoutKeysChangesNothing) {
    // Starting from the sample shows that neither case resets the set to defaults or zeros.
    TColourSet set = Sample();
    ReadStyleFile(dir.File("Img/Nic.ysf"), set);
    ExpectSameValues(set, Sample());
    ExpectSameValues(ReadText("[Yarvil Tolvex ColorSet file]\r\n", Sample()), Sample());
    EXPECT_TRUE(test::SysLines().empty());
    EXPECT_TRUE(errors.codes.empty());
}

TEST_F(StyleFile, AFailedWriteIsLoggedWith5142) {
    WriteStyleFile(dir.File("Chybi/S.ysf"), Sample());
    EXPECT_TRUE(test::LoggedWith("Err:Visual style write FAILED (" + dir.File("Chybi/S.ysf") + ") ErCode:"));
    EXPECT_FALSE(dir.Exists("Chybi/S.ysf"));
    EXPECT_EQ(errors.codes, std::vector<int>{5142});
}

// The shipped style sets every value and is written as the program writes
// it, so the style page's first save changes nothing in it.
TEST_F(StyleFile, TheShippedStyleIsCompleteAndWrittenAsTheProgramWritesIt) {
    const char* data = std::getenv("TOLVEX_TEST_DATA");
    // This has to stop the test, because building a std::string from a null pointer is undefined.
    ASSERT_TRUE(data);
    const std::string file = std::string(data) + "/Img/dezazaverazir.ysf";
    TColourSet fromZero{};
    TColourSet fromGarbage = Garbage();
    // The file is read over two different starting sets. A value it does not set would stay 0 in
    // one and 0x5A5A5A5A in the other, and the comparison would name its key.
    ReadStyleFile(file, fromZero);
    ReadStyleFile(file, fromGarbage);
    ExpectSameValues(fromGarbage, fromZero);
    std::string text;
    ASSERT_EQ(ReadFileContent(file, text), 0);
    // The comparison is exact, so the order of keys, the blanks and the line ends must match too.
    EXPECT_EQ(StyleFileText(fromZero), text);
    EXPECT_TRUE(CsFlag(fromZero, CsField::BtnImg));
}

}  // namespace
}  // namespace tolvex
