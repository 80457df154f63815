#include "config/StyleStep.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "base/StoredFile.h"
#include "dialogs/MessageBox.h"
#include "base/Operator.h"
#include "base/MsgTable.h"
#include "support/LogLines.h"
#include "support/ScriptedOperator.h"
#include "support/ShippedData.h"
#include "support/TempProgDir.h"
#include "config/StylePaths.h"
#include "lang/StyleFile.h"
#include "platform/FileOps.h"

namespace tolvex {
namespace {

// A program folder with the style "Modra" and, one level above the styles,
// a file that a name reaching out of "Img/" would find.
class StyleStep : public ::testing::Test {
protected:
    void SetUp() override {
        saved_ = Glob;
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(20);
        dir.Write("Img/Modra.ysf", "");
        dir.Write("Img/.ysf", "");
        dir.Write("Modra.ysf", "");
    }
    void TearDown() override {
        Glob = saved_;
        StyleHooks() = {};
    }

    test::TempProgDir dir;
    test::ScriptedOperator op;
    OperatorScope scope{op};

private:
    TGlob saved_;
};

TEST_F(StyleStep, APlainNameIsFoundWhateverItsCase) {
    const char* names[] = {"Modra", "mODRA"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        Glob.GuiStyle = name;
        EXPECT_TRUE(LoadStyleStep());
        EXPECT_EQ(Glob.GuiStyle, "Modra");
    }
    EXPECT_TRUE(op.questions.empty());
}

// Only letters, digits, "-", "_" and "." make a style name: anything else
// could reach outside the styles' folder and is refused like a missing file.
TEST_F(StyleStep, ANameThatIsNoPlainFileNameIsRefused) {
    const char* names[] = {"../Modra", "Mo dra", "Img/Modra", "", "Modrá", "Zelena"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        Glob.GuiStyle = name;
        op.Then(1);
        EXPECT_FALSE(LoadStyleStep());
        EXPECT_EQ(Glob.GuiStyle, name);
        const std::string file = std::string(name) + ".ysf";
        EXPECT_TRUE(test::Logged("Err:Visual style load FAILED, file:" + file + "not found"));
        ASSERT_FALSE(op.questions.empty());
        EXPECT_EQ(op.questions.back().text, Msg(373) + file);
        EXPECT_EQ(op.questions.back().kind, MkError);
    }
    EXPECT_TRUE(op.Done());
}

// A set with every field given: colours and widths distinct, flags on.
TColourSet EveryField() {
    TColourSet set{};
    int32_t n = 100;
    for (const StyleKey& k : StyleKeys()) SetCsValue(set, k.field, KindOf(k.field) == CsKind::Flag ? 1 : n++);
    return set;
}

// The style file of `set` without the lines of the fields `drop` names.
std::string FileWithout(const TColourSet& set, bool (*drop)(CsField)) {
    std::string text;
    std::vector<std::string> lines;
    SplitLines(StyleFileText(set), lines);
    for (const std::string& line : lines) {
        bool dropped = false;
        for (const StyleKey& k : StyleKeys())
            if (line.rfind(std::string(" ") + k.key + "=", 0) == 0 && drop(k.field)) dropped = true;
        if (!dropped) text += line + "\r\n";
    }
    return text;
}

// The style is the file: flags and widths it lacks become 0 or off, whatever
// the set held before, and every form is restyled with the result.
TEST_F(StyleStep, TheFoundStyleReplacesTheSetFromZeroAndRestylesTheForms) {
    std::vector<TColourSet> applied;
    StyleHooks().readStyleFile = [](const std::string& file, TColourSet& set) { return ReadStyleFile(file, set); };
    StyleHooks().applyToAllForms = [&](const TColourSet& set) { applied.push_back(set); };
    const TColourSet full = EveryField();
    TColourSet coloursOnly{};
    for (const StyleKey& k : StyleKeys())
        if (KindOf(k.field) == CsKind::Colour) SetCsValue(coloursOnly, k.field, CsValue(full, k.field));
    struct Case {
        const char* name;
        std::string text;
        TColourSet expected;
    };
    const Case cases[] = {
        {"every key", StyleFileText(full), full},
        {"the colours only", FileWithout(full, [](CsField f) { return KindOf(f) != CsKind::Colour; }), coloursOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("Img/Modra.ysf", c.text);
        Glob.ColourSet.fill(0x11111111);
        Glob.GuiStyle = "Modra";
        applied.clear();
        EXPECT_TRUE(LoadStyleStep());
        EXPECT_EQ(Glob.ColourSet, c.expected);
        ASSERT_EQ(applied.size(), 1u);
        EXPECT_EQ(applied[0], c.expected);
    }
    EXPECT_TRUE(op.questions.empty());
}

// A style file that cannot be read whole, or that leaves a colour unset,
// would paint the windows black on black: it is refused with the file and
// the cause in the log and in the message, kept aside, and the built-in
// style (the shipped file's colours) takes its place on every form. A
// missing file changes neither the colours nor the forms.
TEST_F(StyleStep, ADamagedStyleGivesWayToTheBuiltInOneAndAMissingOneChangesNothing) {
    std::vector<TColourSet> applied;
    StyleHooks().readStyleFile = [](const std::string& file, TColourSet& set) { return ReadStyleFile(file, set); };
    StyleHooks().applyToAllForms = [&](const TColourSet& set) { applied.push_back(set); };
    std::string random;
    for (int i = 0; i < 3000; ++i) random += static_cast<char>((i * 7919 + 13) % 256);
    const std::string full = StyleFileText(EveryField());
    std::string damagedLine = full;
    damagedLine.insert(damagedLine.find("\r\n") + 2, " =5\r\n");
    // A colour whose value does not read is told at its line, not as a
    // colour missing from the file.
    const auto colourAs = [&](const std::string& value) {
        std::string text = full;
        const size_t at = text.find(" FormCol=");
        text.replace(at, text.find("\r\n", at) - at, " FormCol=" + value);
        return text;
    };
    const size_t formColLine = 1 + std::count(full.begin(), full.begin() + full.find(" FormCol="), '\n');
    const std::string atFormCol = "poškozený řádek " + std::to_string(formColLine) + ": FormCol=";
    const std::string file = dir.File("Img/Modra.ysf");
    TColourSet shipped{};
    ASSERT_TRUE(ReadStyleText(test::ShippedFile("Img/dezazaverazir.ysf"), shipped));
    struct Case {
        const char* name;
        const char* style;
        std::string text;
        std::string cause;  // its start
    };
    const Case cases[] = {
        {"3000 random bytes", "Modra", random, ""},
        {"only the header", "Modra", "[Yarvil Tolvex ColorSet file]\r\n", "chybí barva pro: FormCol, "},
        {"a damaged line", "Modra", damagedLine, "poškozený řádek 2"},
        {"a colour with a blank first", "Modra", colourAs(" 3551275"), atFormCol + " 3551275 (hodnota začíná mezerou)"},
        {"a colour that is no number", "Modra", colourAs("modrá"), atFormCol + "modrá (není číslo)"},
        {"one colour missing", "Modra",
         FileWithout(EveryField(), [](CsField f) { return f == CsField::PanelHlCol; }), "chybí barva pro: PanelHlCol"},
        {"missing", "Zelena", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("Img/Modra.ysf", c.text);
        for (const char* kept : {"Img/Modra.ysf.damaged", "Img/Modra.ysf.damaged2"})
            if (dir.Exists(kept)) std::remove(dir.File(kept).c_str());
        Glob.ColourSet.fill(7);
        applied.clear();
        Glob.GuiStyle = c.style;
        op.Then(1);
        EXPECT_FALSE(LoadStyleStep());
        ASSERT_FALSE(op.questions.empty());
        const std::string& shown = op.questions.back().text;
        EXPECT_EQ(op.questions.back().kind, MkError);
        if (std::string(c.style) == "Zelena") {
            TColourSet sevens;
            sevens.fill(7);
            EXPECT_EQ(Glob.ColourSet, sevens);
            // The forms are walked with the style they wore: at the start
            // that walk is their only one.
            ASSERT_EQ(applied.size(), 1u);
            EXPECT_EQ(applied[0], sevens);
            EXPECT_TRUE(test::LoggedWith("Err:Visual style load FAILED, file:Zelena.ysfnot found"));
            EXPECT_EQ(shown.rfind(Msg(373) + "Zelena.ysf", 0), 0u) << shown;
            continue;
        }
        EXPECT_EQ(Glob.ColourSet, shipped);
        ASSERT_EQ(applied.size(), 1u);
        EXPECT_EQ(applied[0], shipped);
        EXPECT_TRUE(test::LoggedWith("Err:Visual style load FAILED, file:" + file + " (" + c.cause));
        EXPECT_EQ(shown.rfind(Msg(325) + " " + file, 0), 0u) << shown;
        EXPECT_NE(shown.find(Msg(431) + " " + c.cause), std::string::npos) << shown;
        EXPECT_NE(shown.find(Msg(432) + " Modra.ysf.damaged"), std::string::npos) << shown;
        EXPECT_EQ(dir.Read("Img/Modra.ysf.damaged"), c.text);
        EXPECT_EQ(dir.Read("Img/Modra.ysf"), c.text) << "the file stays where the configuration names it";
        EXPECT_TRUE(ReadDamagedThisRun(file));
    }
    EXPECT_TRUE(op.Done());
}

// The writer's path and the picture folder follow the same rule as the
// configured style: a name that could leave "Img/" gives no path.
TEST_F(StyleStep, EveryPathOfAStyleTakesOnlyAPlainName) {
    EXPECT_EQ(StyleFilePath("Modra"), Glob.ProgDir + "Img/Modra.ysf");
    Glob.GuiStyle = "Modra";
    EXPECT_EQ(StylePicturePath("Btn63x63.bmp"), Glob.ProgDir + "Img/Modra/Btn63x63.bmp");
    for (const char* name : {"../Modra", "Img/Modra", "", "Mo dra"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(StyleFilePath(name), "");
        Glob.GuiStyle = name;
        EXPECT_EQ(StylePicturePath("Btn63x63.bmp"), "");
        WriteStyleFile(StyleFilePath(name), TColourSet{});
        EXPECT_TRUE(test::LoggedWith("Err:Visual style write FAILED () ErCode:"));
    }
    EXPECT_EQ(dir.Read("Modra.ysf"), "");
}

}  // namespace
}  // namespace tolvex
