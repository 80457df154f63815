#include "config/ConfigFile.h"

#include <gtest/gtest.h>

#include "base/StoredFile.h"

#include <csignal>
#include <cstdio>
#include <sys/resource.h>
#include <functional>
#include <set>

#include "dialogs/MessageBox.h"
#include "base/TextHelpers.h"
#include "config/CfgPassword.h"
#include "config/CfgTestFiles.h"
#include "config/DefaultRecord.h"
#include "base/MsgTable.h"
#include "config/records/DioUnits.h"
#include "platform/TextDecode.h"
#include "base/ErrorSink.h"
#include "config/records/StaticCorrections.h"
#include "config/records/AioUnits.h"
#include "support/ScriptedOperator.h"
#include "config/ReadLines.h"

namespace tolvex {
namespace {

class ConfigFile : public ::testing::Test {
protected:
    void SetUp() override { test::ResetToDefaults(dir.Path()); }
    test::TempProgDir dir;
};

// A value different from the row's default that the reader can take back.
void SetNonDefault(const CfgKey& k, const std::string& defaultText) {
    if (auto s = std::get_if<std::string*>(&k.field)) {
        if (k.form == Form::Text && k.key.rfind("DataDir", 0) == 0) {
            **s = "/NO/SUCH/" + UpperCaseStr(k.key) + "/";
        } else if (k.key == "GuiStyle") {
            **s = "MYSTYLE";
        } else if (k.form == Form::Text) {
            **s = "Žluťoučký kůň, " + k.key + " <=>";
        } else {
            **s = UpperCaseStr(k.key);
        }
        return;
    }
    if (auto c = std::get_if<char*>(&k.field)) {
        **c = '5';
        return;
    }
    long double d = 0;
    if (k.form == Form::Bool) {
        d = defaultText == "TRUE" ? 0 : 1;
    } else if (!k.oneOf.empty()) {
        d = static_cast<long double>(k.oneOf[0] == std::stoll(defaultText) ? k.oneOf[1] : k.oneOf[0]);
    } else if (k.hold) {
        d = static_cast<long double>((k.lo + k.hi) / 2);
    } else if (k.form == Form::Real) {
        d = std::stold(defaultText) * 2 + 1.25L;
        if (k.sign < 0 && d > 0) d = -d;
    } else {
        d = std::stold(defaultText) + 3;
    }
    test::SetNumber(k.field, d);
}

// The list keys and bit keys have no plain field for SetNonDefault.
void SetListsNonDefault() {
    // Each bit key must differ from its default: every bit turns over.
    for (uint16_t* w : {&Glob.IntrEnableMaskIp1, &Glob.IntrEnableMaskIp2, &Glob.IntrEnableMaskIp3, &Glob.InputLevelMaskIp1,
                        &Glob.InputLevelMaskIp2, &Glob.InputLevelMaskIp3, &Glob.IntrCritMaskIp1, &Glob.IntrCritMaskIp2,
                        &Glob.IntrCritMaskIp3, &Glob.IntrTestMaskIp1, &Glob.IntrTestMaskIp2, &Glob.IntrTestMaskIp3})
        *w = static_cast<uint16_t>(~*w);
    for (InputNames16* names : {&Glob.InputNamesIp1, &Glob.InputNamesIp2, &Glob.InputNamesIp3})
        for (int n = 0; n < 16; ++n) (*names)[n] = "VSTUP_" + std::to_string(n) + "_" + std::to_string(names->size());
    for (int u = 1; u <= 3; ++u) {
        TDioUnit& d = DioUnits[u];
        d.LevelMask = d.IntrEnableMask = d.SetupMask = d.TestMask = 0xFFFF;
        for (int i = 0; i < 16; ++i) d.Names[i] = "DIO" + std::to_string(u) + "_KONCAK" + std::to_string(i);
    }
    for (int u = 1; u <= 3; ++u)
        for (int i = 0; i < AioInputCount; ++i)
            for (int k = 0; k < LinTableSize; k += 7) AioUnits[u][i].LinPoints[k] = u * 1.5L - i * 0.25L + k * 0.001L;
    for (int u = 1; u <= 3; ++u)
        for (int i = 0; i < AioInputCount; ++i) {
            AioUnits[u][i].Name = "Tlak č. " + std::to_string(u * 10 + i);   // texts of at most 20 characters
            AioUnits[u][i].Units = "kPa ";
        }
    Glob.AtcTnumAdr = "A0B1";   // EEPROM addresses of at most 4 characters
    Glob.AtcWIndexAdr = "C2";
    for (int n = 1; n <= 64; ++n) StaticCorrections[n] = {n * 0.125L, -n * 0.01L};
    for (int n = 1; n <= ProbingSetCount; ++n)
        for (int m = 0; m < 4; ++m) {
            Glob.Probing[n].FirstPoint[m] = {n + 0.5L, -m - 0.25L, -3.0L * n, 90.0L + m};
            Glob.Probing[n].SecondPoint[m] = {-n - 0.5L, m + 0.75L, n * 1.0L, -45.0L};
        }
    // Every line and button of both panels is written.
    for (TRTolvUsrPanel* p : {&Glob.UsrPanelIdle, &Glob.UsrPanelRun}) {
        p->Lines = UsrPanelLines;
        for (int l = 1; l <= UsrPanelLines; ++l) p->BtnCount[l] = UsrPanelButtons;
    }
}

TEST_F(ConfigFile, FullyNonDefaultRecordSurvivesWritingAndReading) {
    const auto defaults = test::RowValues(true, true);
    for (const CfgSection& s : MachineSections())
        for (const CfgKey& k : s.keys)
            if (k.form != Form::Custom) SetNonDefault(k, defaults.at(k.key));
    for (const CfgKey& k : SetupKeys())
        if (k.form != Form::Custom) SetNonDefault(k, defaults.at(k.key));
    Glob.ComPort = "USB";
    Glob.ComTransport = 2;
    Glob.Vmon.Port = "SW";
    Glob.Pmon.Port = "COM7";
    Glob.GUItype = 1;
    Glob.CfgHeslo = "tajne";
    SetListsNonDefault();
    for (int n = 1; n <= LayerCount; ++n) {
        Glob.Layer[n].Show = !Glob.Layer[n].Show;
        Glob.Layer[n].Color = n * 1000 + 7;
    }
    test::QuietLog();
    const auto written = test::RowValues(true, true);
    // Rows that no reader of the file stores are checked elsewhere.
    std::set<std::string> notRoundTripped = {"TypStroje", "MainOnTop", "MainFullScreen", "MaxLinkLoad", "CfgHeslo"};
    for (const CfgSection& s : MachineSections())
        for (const CfgKey& k : s.keys)
            if (!k.written) notRoundTripped.insert(k.key);
    // The log's policies stay off during tests (they would write log files).
    const std::set<std::string> keptAtZero = {"ImedSysLogSave", "ImedSysLogFlush", "ImedPlcLogSave",
                                              "ImedPlcLogFlush"};
    for (const auto& [key, value] : written)
        if (!notRoundTripped.count(key) && !keptAtZero.count(key)) {
            EXPECT_NE(value, defaults.at(key)) << key << " is not exercised";
        }

    dir.Write("Img/MYSTYLE.ysf", "");
    ASSERT_TRUE(ParamToFile(dir.File("Full.cfg")));
    test::ResetToDefaults(dir.Path());
    FileToParam(dir.File("Full.cfg"));
    test::QuietLog();

    const auto read = test::RowValues(true, true);
    for (const auto& [key, value] : written)
        if (!notRoundTripped.count(key)) { EXPECT_EQ(read.at(key), value) << key; }
    EXPECT_EQ(Glob.ComTransport, 2);
    EXPECT_TRUE(IsCfgPasswordHash(Glob.CfgHeslo));
    EXPECT_TRUE(CfgPasswordMatches(Glob.CfgHeslo, "TAJNE"));
    EXPECT_FALSE(CfgPasswordMatches(Glob.CfgHeslo, "jine"));
    for (int n = 1; n <= LayerCount; ++n) {
        EXPECT_EQ(Glob.Layer[n].Color, n * 1000 + 7) << n;
        EXPECT_EQ(Glob.Layer[n].Show, n <= ToolLayerCount ? 0 : 1) << n;
    }
    EXPECT_EQ(dir.Read("Full.cfg").find("tajne"), std::string::npos);
}

using test::LineCase;

TEST_F(ConfigFile, ReaderRulesOnSingleLines) {
    static const std::string kLongNote = "CFGNOTE=" + std::string(300, 'n') + "\r\n";
    static const std::string kLongNoteCause =
        "řádek 1: CFGNOTE=" + std::string(52, 'n') + "... (hodnota delší než 255 znaků)";
    const LineCase cases[] = {
        {"  baud=9600\r\n", [] { return Glob.Baud == 9600; }},
        {"BAUD=14400\r\n", [] { return Glob.Baud == 115200; }, "řádek 1: BAUD=14400 (nepovolená hodnota)"},
        {"  Baud =9600\r\n", [] { return Glob.Baud == 115200; }},
        {"Baud=6000000\nVmonBaud=6000000\n", [] { return Glob.Baud == 6000000 && Glob.Vmon.Baud == 115200; }, "řádek 2: VmonBaud=6000000 (nepovolená hodnota)"},
        {"ComPort=usb\r\n", [] { return Glob.ComPort == "USB" && Glob.ComTransport == 2; }},
        {"ComPort=LAN\r\n", [] { return Glob.ComPort == "LAN" && Glob.ComTransport == 3; }},
        {"ComPort=COM9\r\n", [] { return Glob.ComPort == "COM1" && Glob.ComTransport == 1; }, "řádek 1: ComPort=COM9 (nepovolená hodnota)"},
        {"PackLen=2\r\n", [] { return Glob.PackLen == 4; }},
        {"PackLen=100\r\n", [] { return Glob.PackLen == 64; }},
        {"[COM]\r\n", [] { return Glob.PackLen == 4; }},
        {"ErrorMaxAtempts=1000\r\n", [] { return Glob.ErrorMaxAtempts == 20; }},
        {"ErrorMaxAtempts=0\r\n", [] { return Glob.ErrorMaxAtempts == 1; }},
        {"OnLoadOn=true xyz\r\n", [] { return Glob.OnLoadOn == 1; }},
        {"CountFullCycles=1\r\n", [] { return Glob.CountFullCycles == 1; }, "řádek 1: CountFullCycles=1 (není TRUE ani FALSE)"},
        {"CountFullCycles= TRUE\r\n", [] { return Glob.CountFullCycles == 1; }, "řádek 1: CountFullCycles= TRUE (není TRUE ani FALSE)"},
        {"MaxShowLogCount=12ab\r\n", [] { return Glob.MaxShowLogCount == 100; }, "řádek 1: MaxShowLogCount=12ab (není číslo)"},
        {"MaxShowLogCount=\r\n", [] { return Glob.MaxShowLogCount == 100; }, "řádek 1: MaxShowLogCount= (chybí hodnota)"},
        // What a sign or a blank means is told as it is: the reader of a
        // real number takes neither (it is written with a minus only, from
        // its first character; a whole number's reader takes a plus).
        {"GLOSout=+0.5\r\n", [] { return Glob.GLOSout == 0.01L; },
         "řádek 1: GLOSout=+0.5 (znaménko + před číslem, čte se jen minus)"},
        {"MaxShowLogCount= 12\r\n", [] { return Glob.MaxShowLogCount == 100; },
         "řádek 1: MaxShowLogCount= 12 (hodnota začíná mezerou)"},
        {"MaxShowLogCount=$1F\r\n", [] { return Glob.MaxShowLogCount == 31; }},
        {"GLOSout=0,5\r\n", [] { return Glob.GLOSout == 0.5L; }},
        {"GLOSout=2*3\r\n", [] { return Glob.GLOSout == 6; }},
        {"GLOSout=-1\r\n", [] { return Glob.GLOSout == 0.01L; }, "řádek 1: GLOSout=-1 (číslo mimo rozsah)"},
        {"VelMaxChange=7.9\r\n", [] { return Glob.VelMaxChange == 7; }},
        {"IpAdr=8\r\nCntAdr=x\r\n", [] { return Glob.IpAdr == '0' && Glob.CntAdr == '0'; }, "řádek 1: IpAdr=8 (nepovolená hodnota) a dalších 1"},
        {"Ip2Adr=3\r\nIp3Adr=n\r\n", [] { return Glob.Ip2Adr == '3' && Glob.Ip3Adr == 'N'; }},
        // The reader takes a key wherever it stands, and the writer writes
        // each once: a second one, in any section, is damage, the first stays.
        {"[PMON]\r\nMaxPulsu=10\r\n[VMON]\r\nMaxPulsu=20\r\n", [] { return Glob.MaxSpeedValue == 10; },
         "řádek 4: MaxPulsu=20 (klíč je zapsán už na řádku 2: MaxPulsu=10)"},
        {"RefoffsetsUse=258\r\n", [] { return Glob.RefoffsetsUse == 2; }},
        {"MinScreenSizeX=5000000000\r\n", [] { return Glob.MinScreenSizeX == 5000000000LL; }},
        {"CFGNOTE=Stroj A = hlavní\r\n", [] { return Glob.CfgNote == "Stroj A = hlavní"; }},
        // Cut to what the note holds, it would be written back so.
        {kLongNote.c_str(), [] { return Glob.CfgNote == "poznámka k nastavení"; }, kLongNoteCause.c_str()},
        // Saved by an editor that marks its UTF-8: the first key still reads.
        {"\xEF\xBB\xBF" "CFGNOTE=Stroj B\r\n", [] { return Glob.CfgNote == "Stroj B"; }},
        {"VmonPort=sw\r\nPmonPort=SW\r\n", [] { return Glob.Vmon.Port == "SW" && Glob.Pmon.Port == "COM3"; }, "řádek 2: PmonPort=SW (nepovolená hodnota)"},
        {"MainOnTop=TRUE\r\n", [] { return Glob.MainOnTop == 0; }},
        {"CfgHeslo=dusk\r\n", [] { return Glob.CfgHeslo == "DUSK"; }},
        // The version check's EEPROM cell is the units' own: no file moves it.
        {"VerAdr=10,55\r\n", [] { return Glob.VerAdr == "FC"; }},
    };
    for (const auto& c : cases) test::ReadLineCase(dir, c);
}

TEST_F(ConfigFile, PasswordOfTwoWordsKeepsTheFirstAndIsStoredHashed) {
    FileToParam(test::WriteCfg(dir, "  CfgHeslo=abc def\r\n"));
    EXPECT_TRUE(CfgPasswordMatches(Glob.CfgHeslo, "ABC"));
    ASSERT_TRUE(ParamToFile(dir.File("Again.cfg")));
    EXPECT_EQ(dir.Read("Again.cfg").find("CfgHeslo=ABC"), std::string::npos);
}

TEST_F(ConfigFile, IntTimerBtnSetsTheTimerAtOnce) {
    test::ScriptedOperator op;
    OperatorScope scope(op);
    FileToParam(test::WriteCfg(dir, "IntTimerBtn=20\r\n"));
    std::vector<std::string> shown;
    for (const auto& s : op.shown)
        if (s.target == "IntTimer" || s.target == "LabAktIntTimerInterval") shown.push_back(s.target + "=" + s.text);
    EXPECT_EQ(shown, (std::vector<std::string>{"IntTimer=20", "LabAktIntTimerInterval=20"}));
}

TEST_F(ConfigFile, FileWithoutSetupKeepsTheSetupDefaultsAndWarnsOnce) {
    Glob.GridDist = 3;   // the reading does not start from the defaults
    test::ScriptedOperator op;
    op.Then(1);
    OperatorScope scope(op);
    FileToParam(test::WriteCfg(dir, "MACHINE\r\n  Baud=9600\r\n", false));
    test::QuietLog();
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].kind, MkWarning);
    // The warning ("Soubor: <file> poškozen."), then its cause, where the
    // file was kept and what the program goes on with.
    EXPECT_EQ(op.questions[0].text, Msg(11) + ": " + dir.File("Test.cfg") + " " + Msg(153) + "\r\n" + Msg(431) +
                                        " chybí blok SETUP\r\n" + Msg(432) + " Test.cfg.damaged" +
                                        "\r\n" + Msg(436) + "\r\n" + Msg(129));
    EXPECT_TRUE(ReadDamagedThisRun(dir.File("Test.cfg")));
    EXPECT_EQ(Glob.GridDist, 3);
    EXPECT_EQ(Glob.Baud, 9600);
    EXPECT_EQ(Glob.Layer[1].Color, 0x0000FF);
}

TEST_F(ConfigFile, Windows1250FileWithCzechTextReads) {
    // "Žluťoučký kůň" in the Windows-1250 code page, lines ended by CR LF.
    const std::string note = "\x8El\x75\x9Do\x75\xE8k\xFD k\xF9\xF2";
    FileToParam(test::WriteCfg(dir, "CFGNOTE=" + note + "\r\nMACHINE\r\n  Baud=19200\r\n"));
    EXPECT_EQ(Glob.CfgNote, "Žluťoučký kůň");
    EXPECT_EQ(Glob.Baud, 19200);
}

// Values cut at a position or a length: a cut that split a character would
// make the saved file invalid UTF-8, and the next read would decode every
// accented text of it as Windows-1250.
TEST_F(ConfigFile, CzechTextsSurviveSavesWhereverAValueIsCut) {
    std::string zz;
    for (int n = 0; n < 300; ++n) zz += "ž";
    const LineCase cases[] = {
        {"DIo1Intr10=0,0ŽŽname\r\n", [] { return DioUnits[1].Names[10] == "ame" && DioUnits[1].SetupMask == 0; }},
        {"DIo2Intr4=1,Ž1,1,Koncák\r\n",
         [] {
             const TDioUnit& d = DioUnits[2];
             return d.Names[4] == ",Koncák" && d.LevelMask == 0x10 && d.IntrEnableMask == 0 && d.SetupMask == 0;
         }},
        {"Intr3=0,0Žname\r\n", [] { return Glob.InputNamesIp1[3] == "name"; }},
        {"AtcTnumAdr=AŽŽ\r\n", [] { return Glob.AtcTnumAdr == "AŽŽ"; }},
        {"IpAdr=Ž\r\n", [] { return Glob.IpAdr == '0'; }, "řádek 3: IpAdr=Ž (nepovolená hodnota)"},
    };
    for (const auto& c : cases) {
        test::ResetToDefaults(dir.Path());
        test::ScriptedOperator op;
        OperatorScope scope(op);
        if (c.damage) op.Then(1, {}, "TTolvMsgDialog");
        const std::string path = test::WriteCfg(dir, "CFGNOTE=poznámka k nastavení\r\nMACHINE\r\n  " + std::string(c.lines));
        FileToParam(path);
        EXPECT_TRUE(c.holds()) << c.lines;
        EXPECT_TRUE(op.Done()) << c.lines;
        ASSERT_TRUE(SaveConfigFile(path));
        EXPECT_TRUE(IsValidUtf8(dir.Read("Test.cfg"))) << c.lines;
        test::ResetToDefaults(dir.Path());
        FileToParam(path);
        test::QuietLog();
        EXPECT_EQ(Glob.CfgNote, "poznámka k nastavení") << c.lines;
        EXPECT_TRUE(c.holds()) << "read back: " << c.lines;
    }
    // The 255-character limit of a text counts characters: 255 of two
    // bytes each read, one more is a value cut short, told and kept aside
    // (cut, it would be written back so and the rest lost from both copies).
    test::ResetToDefaults(dir.Path());
    FileToParam(test::WriteCfg(dir, "CFGNOTE=" + zz.substr(0, 255 * 2) + "\r\n"));
    EXPECT_EQ(Glob.CfgNote, zz.substr(0, 255 * 2));
    test::ResetToDefaults(dir.Path());
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(1, {}, "TTolvMsgDialog");
    FileToParam(test::WriteCfg(dir, "CFGNOTE=" + zz.substr(0, 256 * 2) + "\r\n"));
    test::QuietLog();
    EXPECT_TRUE(op.Done());
    EXPECT_EQ(Glob.CfgNote, "poznámka k nastavení");
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_NE(op.questions[0].text.find("řádek 1: CFGNOTE=" + zz.substr(0, 52 * 2) + "... (hodnota delší než 255 znaků)"),
              std::string::npos)
        << op.questions[0].text;
}

struct ErrorsSeen : ErrorSink {
    void AddErrorToStats(int code, const std::string& text) override {
        lines.push_back(std::to_string(code) + " " + text);
    }
    std::vector<std::string> lines;
};

// A number the field cannot hold is refused and logged, never stored wrapped.
// A whole number its field cannot hold is none the writer writes: each
// keeps its default, is logged with its line, and the file is told damaged
// once, with the first as the cause and the defaults in force named.
TEST_F(ConfigFile, NumbersOutsideTheirFieldAreADamagedFileEachKeepingItsDefault) {
    std::string setup = FormatSetupBlock(true);
    for (const char* key : {"GLFrameInterval=", "GLPointPathTreshold="}) {
        const size_t at = setup.find(key) + std::string(key).size();
        setup.replace(at, setup.find('\r', at) - at, "3000000000");
    }
    dir.Write("Img/" + Glob.GuiStyle + ".ysf", "");
    dir.Write("Test.cfg",
              "MACHINE\r\n  InUsrPlcEvent1=99999999999\r\n  InUsrPlcAdr1=4294967296\r\n"
              "  AIO1AnaIn0Hyst=99999999999\r\n  InUsrPlcEvent2=2147483647.4\r\n" + setup);
    test::ScriptedOperator op;
    OperatorScope scope(op);
    op.Then(1, {}, "TTolvMsgDialog");
    ErrorsSeen errors;
    InstallErrorSink(&errors);
    FileToParam(dir.File("Test.cfg"));
    InstallErrorSink(nullptr);
    test::QuietLog();
    EXPECT_EQ(Glob.InUsrPlcEvent[1], 1);
    EXPECT_EQ(Glob.InUsrPlcAdr[1], 0);
    EXPECT_EQ(AioUnits[1][0].Hyst, 0);
    EXPECT_EQ(Glob.InUsrPlcEvent[2], 2147483647);
    EXPECT_EQ(Glob.GLFrameInterval, 100);
    EXPECT_EQ(Glob.GLPointPathTreshold, 500000);
    const std::string head = "5132 Err:" + dir.File("Test.cfg") + " line ";
    ASSERT_GE(errors.lines.size(), 5u);
    EXPECT_EQ(std::vector<std::string>(errors.lines.begin(), errors.lines.begin() + 5),
              (std::vector<std::string>{head + "2: 'InUsrPlcEvent1=99999999999' refused, InUsrPlcEvent1=1 in force",
                                        head + "3: 'InUsrPlcAdr1=4294967296' refused, InUsrPlcAdr1=0 in force",
                                        head + "4: 'AIO1AnaIn0Hyst=99999999999' refused, AIO1AnaIn0Hyst=0 in force",
                                        head + "61: 'GLFrameInterval=3000000000' refused, GLFrameInterval=100 in force",
                                        head + "62: 'GLPointPathTreshold=3000000000' refused, GLPointPathTreshold=500000 in force"}));
    ASSERT_EQ(op.questions.size(), 1u);
    const std::string& told = op.questions[0].text;
    EXPECT_NE(told.find(dir.File("Test.cfg")), std::string::npos) << told;
    EXPECT_NE(told.find("Příčina: řádek 2: InUsrPlcEvent1=99999999999 (číslo mimo rozsah) a dalších 4"), std::string::npos)
        << told;
    EXPECT_NE(told.find(Msg(550) + " InUsrPlcEvent1=1, InUsrPlcAdr1=0, AIO1AnaIn0Hyst=0 a dalších 2"), std::string::npos)
        << told;
    EXPECT_EQ(dir.Read("Test.cfg.damaged"), dir.Read("Test.cfg"));
    EXPECT_TRUE(ReadDamagedThisRun(dir.File("Test.cfg")));
}

// A work offset is written by the program as a plain number: one that does
// not read, or that is beyond what any coordinate holds, was damaged in the
// file. It is told with its line as the cause, the file is kept aside and
// read damaged (no save writes it unasked), the offset keeps what it held
// and the lines after it are read. A point its sign rule refuses is no
// damage (captured from the machine, it may lie a hair across): it is
// refused as the rule says.
TEST_F(ConfigFile, AWorkOffsetThatDoesNotReadIsADamagedFile) {
    const struct {
        const char* line;
        const char* cause;  // empty: read without a word
    } cases[] = {
        {"  RefBodG540X=12.5abc", "řádek 3: RefBodG540X=12.5abc (není číslo)"},
        {"  RefBodG540X=", "řádek 3: RefBodG540X= (chybí hodnota)"},
        {"  RefBodG540X=+12.5", "řádek 3: RefBodG540X=+12.5 (znaménko + před číslem, čte se jen minus)"},
        {"  RefBodG540X= 12.5", "řádek 3: RefBodG540X= 12.5 (hodnota začíná mezerou)"},
        {"  RefBodG540X=9e999", "řádek 3: RefBodG540X=9e999 (číslo mimo rozsah)"},
        {"  RefBodGlobX=-5", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        test::ResetToDefaults(dir.Path());
        ResetStoredFiles();
        std::remove(dir.File("Test.cfg.damaged").c_str());
        test::ScriptedOperator op;
        OperatorScope scope(op);
        if (*c.cause) op.Then(1, {}, MsgDialogName);
        FileToParam(test::WriteCfg(dir, "MACHINE\r\n[WORKOFFSETS]\r\n" + std::string(c.line) + "\r\n  RefBodG540Y=3\r\n"));
        test::QuietLog();
        EXPECT_TRUE(op.Done());
        EXPECT_EQ(Glob.RefBodG[0].Pos.X, 0);
        EXPECT_EQ(Glob.RefBodGlob.X, 0);
        EXPECT_EQ(Glob.RefBodG[0].Pos.Y, 3) << "the lines after it are read";
        EXPECT_EQ(ReadDamagedThisRun(dir.File("Test.cfg")), *c.cause != 0);
        if (!*c.cause) continue;
        ASSERT_EQ(op.questions.size(), 1u);
        const std::string expected = Msg(338) + dir.File("Test.cfg") + "\r\n" + Msg(431) + " " + c.cause + "\r\n";
        EXPECT_EQ(op.questions[0].text.rfind(expected, 0), 0u) << op.questions[0].text;
        const std::string key = Trim(std::string(c.line).substr(0, std::string(c.line).find('=')));
        EXPECT_NE(op.questions[0].text.find(Msg(550) + " " + key + "=0\r\n"), std::string::npos) << op.questions[0].text;
        EXPECT_EQ(dir.Read("Test.cfg.damaged"), dir.Read("Test.cfg"));
    }
}

// The password key in a form the writer never writes is damage: a hash cut
// short (no password would ever match it), bytes of no text (they would be
// hashed as a password no one can type). Told at the start with the line
// and the cause, the lock left without a password, which the lock tells.
// A hash, the sentinel and a clear password of an older file are the file's.
TEST_F(ConfigFile, APasswordKeyTheWriterNeverWritesIsADamagedFile) {
    const std::string hash = HashCfgPassword("Frezka7");
    ASSERT_TRUE(IsCfgPasswordHash(hash));
    const struct {
        std::string value;
        std::string cause;  // empty: read without a word
    } cases[] = {
        {hash.substr(0, 40), "hash hesla je zkrácený nebo poškozený"},
        {hash.substr(0, hash.size() - 3), "hash hesla je zkrácený nebo poškozený"},
        {"ab\x01\x02cd", "heslo obsahuje znaky, které nejsou text"},
        // Saved without a password (older writers wrote the key all the same).
        {"", ""},
        {hash, ""},
        {"dusk", ""},
        {"Frezka7", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        test::ResetToDefaults(dir.Path());
        ResetStoredFiles();
        std::remove(dir.File("Test.cfg.damaged").c_str());
        test::ScriptedOperator op;
        OperatorScope scope(op);
        if (!c.cause.empty()) op.Then(1, {}, MsgDialogName);
        FileToParam(test::WriteCfg(dir, "  CfgHeslo=" + c.value + "\r\n  OnLoadOn=TRUE\r\n"));
        test::QuietLog();
        EXPECT_TRUE(op.Done());
        EXPECT_EQ(Glob.OnLoadOn, 1) << "the lines after it are read";
        EXPECT_EQ(ReadDamagedThisRun(dir.File("Test.cfg")), !c.cause.empty());
        if (c.value.empty()) {
            EXPECT_EQ(Glob.CfgHeslo, "") << "no password";
            continue;
        }
        if (c.cause.empty()) {
            EXPECT_TRUE(CfgPasswordMatches(Glob.CfgHeslo, "frezka7") || CfgLockOpen(Glob.CfgHeslo));
            continue;
        }
        EXPECT_EQ(Glob.CfgHeslo, "");
        ASSERT_EQ(op.questions.size(), 1u);
        const std::string expected = Msg(338) + dir.File("Test.cfg") + "\r\n" + Msg(431) + " řádek 1: CfgHeslo=";
        EXPECT_EQ(op.questions[0].text.rfind(expected, 0), 0u) << op.questions[0].text;
        EXPECT_NE(op.questions[0].text.find(" (" + c.cause + ")\r\n"), std::string::npos) << op.questions[0].text;
        EXPECT_EQ(dir.Read("Test.cfg.damaged"), dir.Read("Test.cfg"));
        // Without a password the writer writes no key: what it writes reads clean.
        ASSERT_TRUE(ParamToFile(dir.File("Again.cfg")));
        EXPECT_EQ(dir.Read("Again.cfg").find("CfgHeslo="), std::string::npos);
    }
}

// Values held after every line are held in a file without lines too, so that
// what it gives is what its written form reads back as.
TEST_F(ConfigFile, EmptyFileHoldsItsValuesLikeAnyOther) {
    test::ScriptedOperator op;
    op.Then(1, {}, "TTolvMsgDialog");   // the SETUP block is missing
    OperatorScope scope(op);
    dir.Write("Img/" + Glob.GuiStyle + ".ysf", "");
    dir.Write("Empty.cfg", "");
    FileToParam(dir.File("Empty.cfg"));
    test::QuietLog();
    EXPECT_EQ(Glob.PackLen, 4);
}

TEST_F(ConfigFile, MissingFileChangesNothingButThePassword) {
    Glob.CfgHeslo = "OLD";
    Glob.Baud = 9600;
    FileToParam(dir.File("None.cfg"));
    EXPECT_EQ(Glob.CfgHeslo, "");
    EXPECT_EQ(Glob.Baud, 9600);
    EXPECT_EQ(Glob.PackLen, 0);
}

TEST_F(ConfigFile, MissingStyleLogsAndShowsButTheConfigurationIsUsed) {
    test::ScriptedOperator op;
    op.Then(1);
    OperatorScope scope(op);
    dir.Write("Test.cfg", "  Baud=9600\r\n" + FormatSetupBlock(true));
    FileToParam(dir.File("Test.cfg"));
    ASSERT_EQ(op.questions.size(), 1u);
    // The SETUP block keeps its texts upper-cased.
    EXPECT_EQ(op.questions[0].text, Msg(373) + "DEZAZAVERAZIR.ysf");
    EXPECT_EQ(op.questions[0].kind, MkError);
    EXPECT_EQ(Glob.Baud, 9600);
}

TEST_F(ConfigFile, StyleIsFoundWhateverItsCaseAndNamesOutsideImgAreRefused) {
    dir.Write("Img/DezaZaveRazir.ysf", "");
    dir.Write("Test.cfg", FormatSetupBlock(true));
    FileToParam(dir.File("Test.cfg"));
    EXPECT_EQ(Glob.GuiStyle, "DezaZaveRazir");

    test::ScriptedOperator op;
    op.Then(1);
    OperatorScope scope(op);
    Glob.GuiStyle = "../Img/DezaZaveRazir";
    dir.Write("Test.cfg", FormatSetupBlock(true));
    FileToParam(dir.File("Test.cfg"));
    EXPECT_EQ(op.questions.size(), 1u);
}

TEST_F(ConfigFile, UnreadableFileIsReportedAndTheStepsAfterItStillRun) {
    dir.Write("Dir.cfg/x", "");
    test::ScriptedOperator op;
    op.Then(1).Then(1);
    OperatorScope scope(op);
    FileToParam(dir.File("Dir.cfg"));
    ASSERT_EQ(op.questions.size(), 2u);
    EXPECT_EQ(op.questions[0].text.rfind(Msg(338) + dir.File("Dir.cfg") + "\r\n" + Msg(431) + " ", 0), 0u);
    EXPECT_TRUE(ReadDamagedThisRun(dir.File("Dir.cfg")));
    EXPECT_EQ(op.questions[1].text, Msg(373) + "dezazaverazir.ysf");   // no SETUP block was read
}

TEST_F(ConfigFile, WriteFailureIsReported) {
    test::ScriptedOperator op;
    op.Then(1);
    OperatorScope scope(op);
    const std::string target = dir.File("no/such/folder/X.cfg");
    EXPECT_FALSE(ParamToFile(target));
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, Msg(348) + target);
}

// The disk takes the machine part but not the SETUP block after it (the
// file may not grow further): the block's failure is told as the block's,
// never as success, and the previous file stays whole.
TEST_F(ConfigFile, ASetupBlockThatCannotBeWrittenIsToldAndKeepsTheOldFile) {
    dir.Write("Machine.cfg", "old content");
    test::ScriptedOperator op;
    op.Then(1, {}, "TTolvMsgDialog");
    OperatorScope scope(op);
    ErrorsSeen errors;
    InstallErrorSink(&errors);
    // Beyond the limit a write fails with EFBIG; the signal would end the test.
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    ASSERT_EQ(sigaction(SIGXFSZ, &ignore, &previous), 0);
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = FormatMachinePart().size() + 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool written = ParamToFile(dir.File("Machine.cfg"));
    setrlimit(RLIMIT_FSIZE, &saved);
    sigaction(SIGXFSZ, &previous, nullptr);
    InstallErrorSink(nullptr);

    EXPECT_FALSE(written);
    const std::string line = "Err:Global Cfg write FAILED (" + dir.File("Machine.cfg") + ") ErCode:";
    // the one error line is the block's
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_EQ(errors.lines[0].rfind("5141 " + line, 0), 0u) << errors.lines[0];
    ASSERT_EQ(op.questions.size(), 1u);
    EXPECT_EQ(op.questions[0].text, Msg(348) + dir.File("Machine.cfg"));
    EXPECT_EQ(dir.Read("Machine.cfg"), "old content");
    EXPECT_FALSE(dir.Exists("Machine.cfg.tmp"));
}

TEST_F(ConfigFile, WriterFrameAndSectionOrder) {
    ASSERT_TRUE(ParamToFile(dir.File("W.cfg")));
    const std::string text = dir.Read("W.cfg");
    EXPECT_EQ(text.rfind("CFGNOTE=poznámka k nastavení\r\nMACHINE\r\n  TypStroje=Yarvil\r\n  OnLoadOn=FALSE\r\n", 0), 0u);
    const char* order[] = {"\r\n\r\n[Panel Main CFG]\r\n", "\r\n\r\n[Panel RefPt CFG]\r\n", "\r\n\r\n[Input Led CFG]\r\n",
                           "\r\n\r\n[COM]\r\n  ComPort=COM1\r\n",   "\r\n\r\n[VMON]\r\n",   "\r\n\r\n[PMON]\r\n",
                           "\r\n\r\n[INPUTS MAIN]\r\n  Intr0=0,0,Intr0\r\n", "\r\n\r\n[INPUTS AUX1]\r\n",
                           "\r\n\r\n[INPUTS AUX2]\r\n", "\r\n\r\n[CONTROLS]\r\n", "\r\n\r\n[MPG]\r\n",
                           "\r\n\r\n[SPINDLE MAIN]\r\n", "\r\n\r\n[SPINDLE AUX1]\r\n", "\r\n\r\n[SPINDLE AUX2]\r\n",
                           "\r\n\r\n[COOLANT MAIN]\r\n", "\r\n\r\n[AIRBLOW MAIN]\r\n", "\r\n\r\n[LASER MAIN]\r\n",
                           "\r\n\r\n[COOLANT AUX1]\r\n", "\r\n\r\n[AIRBLOW AUX1]\r\n", "\r\n\r\n[LASER AUX1]\r\n",
                           "\r\n\r\n[COOLANT AUX2]\r\n", "\r\n\r\n[AIRBLOW AUX2]\r\n", "\r\n\r\n[LASER AUX2]\r\n",
                           "\r\n\r\n[MECH.MAIN]\r\n", "\r\n\r\n[REF.MAIN]\r\n", "\r\n\r\n[MECH.AUX1]\r\n",
                           "\r\n\r\n[REF.AUX1]\r\n", "\r\n\r\n[MECH.AUX2]\r\n", "\r\n\r\n[REF.AUX2]\r\n",
                           "\r\n\r\n[AXISA]\r\n", "\r\n\r\n[INDEPAXISZ]\r\n", "\r\n\r\n[PRECISION]\r\n",
                           "\r\n\r\n[TOOLCHANGE]\r\n", "\r\n\r\n[TOOLSENSORS]\r\n", "\r\n\r\n[PROBE]\r\n",
                           "\r\n\r\n[WORKOFFSETS]\r\n", "\r\n\r\n[GENERALPAR]\r\n", "\r\n\r\n[HPGLINPUT]\r\n",
                           "\r\n\r\n[AUTOMATICS]\r\n", "\r\n\r\n[D.I/O]\r\n  DIo1Intr0=0,0,0,Intr0\r\n",
                           "\r\n\r\n[A.I/O]\r\n", "\r\n\r\n[CORRECTIONS]\r\n CORRECTIONS\r\n  Offset1=0;0\r\n",
                           "  Offset64=0;0\r\n ENDCORRECTIONS\r\nENDMACHINE\r\n[YKC33CFG]\r\n Ykc33MicroX=4\r\n",
                           "\r\n\r\n[PLC]\r\n", "\r\n\r\n[STATS]\r\n", "\r\n\r\n[UNITINFO]\r\n  UnitVer=\r\n  UnitID=00000000\r\n",
                           "\r\n\r\n[TolvUsrPanelIdle]\r\n  UsrIdleLines=0\r\n\r\n[TolvUsrPanelRun]\r\n  UsrRunLines=0\r\n",
                           "\r\n\r\n[CycleToolCheck]\r\n", "\r\n\r\n[AutodetectYKC]\r\n",
                           "  DetectStartStop=TRUE\r\nSETUP\r\n  PACKED\r\n",  "\r\nENDSETUP\r\n"};
    size_t at = 0;
    for (const char* part : order) {
        size_t found = text.find(part, at);
        ASSERT_NE(found, std::string::npos) << part;
        at = found;
    }
    EXPECT_EQ(text.find("MaxLinkLoad"), std::string::npos);
    EXPECT_EQ(text.find("VerAdr"), std::string::npos);
    EXPECT_NE(text.find("  MinScreenSizeY=600\r\n\r\n[Panel Main CFG]"), std::string::npos);
}

TEST_F(ConfigFile, SavingKeepsThePreviousFileAsBak) {
    dir.Write("Machine.cfg", "old content");
    dir.Write("Machine.bak", "older backup");
    ASSERT_TRUE(SaveConfigFile(dir.File("Machine.cfg")));
    EXPECT_EQ(dir.Read("Machine.bak"), "old content");
    EXPECT_EQ(dir.Read("Machine.cfg").rfind("CFGNOTE=", 0), 0u);
    EXPECT_FALSE(dir.Exists("Machine.cfg.tmp"));
}

}  // namespace
}  // namespace tolvex
