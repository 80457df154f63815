#include "lang/CzechLanguage.h"

#include <gtest/gtest.h>

#include <string>

#include "base/MsgTable.h"
#include "base/Utf8Text.h"
#include "lang/AnaInFuncNames.h"
#include "lang/DioFuncNames.h"
#include "lang/MStatNames.h"
#include "lang/ToolTypeNames.h"
#include "lang/UsrPanelFuncNames.h"
#include "support/LogLines.h"

namespace tolvex {
namespace {

size_t Chars(const std::string& text) { return Utf8ToChars(text).size(); }

class CzechLanguage : public testing::Test {
protected:
    void SetUp() override {
        Log.SetSysLogSize(0);
        Log.SetSysLogSize(100);
    }
    void TearDown() override { ResetTextTables(); }
};

// Whatever the language file or anything else changed, the built-in texts
// come back in every table.
TEST_F(CzechLanguage, EveryTableGetsItsBuiltInTextsBack) {
    SetMsg(20, "x");
    MStatNames[1] = "x";
    DioFuncNames[51] = "x";
    AnaInFuncNames[18] = "x";
    UsrPanelFuncNames[257] = "x";
    ToolTypeNames[8] = "x";
    CoolantTypeNames[3] = "x";

    InitCzechLanguage();

    EXPECT_EQ(test::SysLines(), std::vector<std::string>{"Sys:Init Czech language"});
    EXPECT_EQ(Msg(20), "    byly nahrazeny fontem YF01.SHP");
    EXPECT_EQ(MStatNames[1], "Pravitko");
    EXPECT_EQ(DioFuncNames[51], "Disable A3");
    EXPECT_EQ(AnaInFuncNames[18], "Hotnota3 vřetene");
    EXPECT_EQ(UsrPanelFuncNames[257], "Aio3Out3_Volts_Dec");
    EXPECT_EQ(ToolTypeNames[8], "Sonda");
    EXPECT_EQ(CoolantTypeNames[3], "Proud kapaliny");
}

// Blanks at either end belong to a text: callers join texts with them.
TEST_F(CzechLanguage, MessagesKeepTheirBlanksAndQuotes) {
    EXPECT_EQ(Msg(20).substr(0, 5), "    b");
    EXPECT_EQ(Msg(31), "Chyba komunikace: ");
    EXPECT_EQ(Msg(25), " mimo povolený rozsah 1-64");
    EXPECT_EQ(Msg(185), "použijte \"Přemeřit vše\" ve správci zásobníku.");
    EXPECT_EQ(Msg(411), "Varování: Pokud nástroj skutečně  nevyměníte, dojde ke kolizi");
    EXPECT_EQ(Msg(430), "Osa bez reference:");
}

TEST_F(CzechLanguage, EntriesWithoutABuiltInTextAreEmpty) {
    int filled = 0;
    for (int n = 1; n <= 411; ++n) filled += !Msg(n).empty();
    EXPECT_EQ(filled, 403);
    // The program's own messages all have their text.
    // 416, 460, 462 and 463 are free: the readers say those with other entries.
    for (int n = 412; n <= 447; ++n)
        if (n != 416) { EXPECT_FALSE(Msg(n).empty()) << n; }
    for (int n = 452; n <= MsgTableSize; ++n)
        if (n != 460 && n != 462 && n != 463) { EXPECT_FALSE(Msg(n).empty()) << n; }
    EXPECT_EQ(Msg(MsgTableSize + 1), "");
    for (int n : {41, 45, 141, 142, 147}) EXPECT_EQ(Msg(n), "") << n;
    // The service key's refusal is the one window that shows message 95
    // alone: without its text the operator would be refused in silence.
    EXPECT_EQ(Msg(95), "Tato funkce je dostupná jen s klíčem");
    EXPECT_EQ(Msg(0), "");
    EXPECT_EQ(Msg(416), "");
    EXPECT_EQ(Msg(448), "");
    EXPECT_EQ(MStatNames[0], "");
    EXPECT_EQ(MStatName(51), "");
    EXPECT_EQ(UsrPanelFuncNames[0], "");
}

// A sentence ends in one full stop; an ellipsis ("...") is a text of its own.
TEST_F(CzechLanguage, NoMessageEndsInTwoFullStops) {
    for (int n = 1; n <= MsgTableSize; ++n) {
        const std::string m = Msg(n);
        const bool two = m.size() >= 2 && m.compare(m.size() - 2, 2, "..") == 0;
        const bool ellipsis = m.size() >= 3 && m.compare(m.size() - 3, 3, "...") == 0;
        EXPECT_FALSE(two && !ellipsis) << n << ": " << m;
    }
    EXPECT_EQ(Msg(137), "PRÁVĚ TEĎ a nechte vřeteno prázdné.");
}

TEST_F(CzechLanguage, UserPanelFunctionsFollowTheirNumbering) {
    const std::pair<int, const char*> names[] = {
        {1, "Ip1Out_VretenoCW_On"},   {2, "Ip1Out_VretenoCW_off"},     {31, "Ip1Out_TCover_Swtich"},
        {32, "Ip1Out_TCover_Btn"},    {33, "Ip2Out_Vreteno_On"},        {61, "Ip3Out_Vreteno_On"},
        {88, "Ip3Out_TCover_Btn"},    {93, "DioOut_Lubrication_1Shot"}, {102, "DioOut_M10/M11_On"},
        {126, "DioOut_Out1_On"},      {221, "DioOut_Out24_Btn"},        {222, "Aio1Out0_Volts_Set"},
        {257, "Aio3Out3_Volts_Dec"},
    };
    for (const auto& [n, name] : names) EXPECT_EQ(UsrPanelFuncNames[static_cast<size_t>(n)], name) << n;
}

// The built-in texts fit the tables, counted in characters: Czech letters
// are two bytes each in the source.
TEST_F(CzechLanguage, BuiltInTextsFitTheirCapacities) {
    for (int n = 1; n <= MsgTableSize; ++n) EXPECT_LE(Chars(Msg(n)), MsgCapacity) << n;
    for (int n = 1; n <= MStatCount; ++n) {
        EXPECT_FALSE(MStatNames[static_cast<size_t>(n)].empty()) << n;
        EXPECT_LE(Chars(MStatNames[static_cast<size_t>(n)]), MStatCapacity) << n;
    }
    for (const std::string& s : DioFuncNames) EXPECT_LE(Chars(s), DioFuncCapacity) << s;
    for (const std::string& s : AnaInFuncNames) EXPECT_LE(Chars(s), AnaInFuncCapacity) << s;
    for (int n = 1; n <= UsrPanelFuncCount; ++n) {
        EXPECT_FALSE(UsrPanelFuncNames[static_cast<size_t>(n)].empty()) << n;
        EXPECT_LE(Chars(UsrPanelFuncNames[static_cast<size_t>(n)]), UsrPanelFuncCapacity) << n;
    }
    // 16 characters but 21 bytes: a cut by bytes would lose letters.
    EXPECT_EQ(AnaInFuncNames[16], "Hotnota1 vřetene");
}

}  // namespace
}  // namespace tolvex
