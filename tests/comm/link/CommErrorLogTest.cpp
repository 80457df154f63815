/*
 * Covers what happens after a failed exchange: the entry in the error log file, the message when
 * that file cannot be written, and the final box for the operator. The simulated units supply the
 * failures, either by an injected fault or by their own refusal of the "E" command. A scripted
 * operator stands in for the message boxes and keeps the questions asked, which are compared with
 * the system log.
 */
#include <gtest/gtest.h>

#include "base/Log.h"
#include "dialogs/MessageBox.h"
#include "comm/link/CommErrorLog.h"
#include "comm/link/CommandExchange.h"
#include "comm/units/HwList.h"
#include "comm/link/LinkState.h"
#include "base/MsgTable.h"
#include "comm/LinkFixture.h"
#include "support/ScriptedOperator.h"

namespace tolvex {
namespace {

using sim::Fault;
using test::LinkTest;

// A fault without delay or text of its own, tied to the command given in match.
Fault At(Fault::Kind kind, const std::string& match) { return Fault{kind, 0, {}, match}; }

TEST_F(LinkTest, ErrorLogEntryNamesTheSentCommandTheAnswerTheResultAndTheSum) {
    // Writing a file there makes the Logs directory exist, which the error log needs. The next
    // test leaves this out to make the write fail.
    link.dir.Write("Logs/.keep", "");
    LogComErrors = 1;
    Glob.CheckSum = true;
    link.sim.SetChecksum('0', true);
    link.sim.Inject(At(Fault::WrongChecksum, "0V1"));
    EXPECT_EQ(TransactIp1("0V1", "0V100"), 18);
    EXPECT_EQ(TransactIp1("0E", "0E"), 5);
    // With logging off the same refusal must add nothing: three exchanges fail, but the file and
    // ErrCnt show two.
    LogComErrors = 0;
    EXPECT_EQ(TransactIp1("0E", "0E"), 5);

    std::vector<std::string> lines;
    std::string text = link.dir.Read("Logs/Error-10000001.log");
    // Cuts the file at each CRLF; a last line without one fails the test.
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find("\r\n", at);
        ASSERT_NE(end, std::string::npos);
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    // Two entries of six lines: a heading, the command, the answer, the result, the sum and an
    // empty line. The result is in hexadecimal, so 18 is written as $12.
    ASSERT_EQ(lines.size(), 12u);
    // A wrong sum stays in the answer, beside the sum worked out for it; a
    // right one is removed.
    const std::vector<std::string> first = {"Povel=0V100", "Odpoved=0,5D", "TypChyby=$12", "Sum=$5C", ""};
    const std::vector<std::string> second = {"Povel=0E", "Odpoved=5", "TypChyby=$05", "Sum=$61", ""};
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 1, lines.begin() + 6), first);
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 7, lines.end()), second);
    // The heading is left out of the comparisons above; only its two blanks after the first ten
    // characters are checked.
    EXPECT_EQ(lines[0].substr(10, 2), "  ");
    EXPECT_EQ(CountComLines(" [MAIN] ; ===Error=== "), 2);
    EXPECT_EQ(ComStats.ErrCnt, 2);
}

TEST_F(LinkTest, ErrorLogFileFailureIsReportedAndTheExchangeGoesOn) {
    struct Case {
        int ip;
        std::string sysLine;
        int code;
        int message;
    };
    const Case cases[] = {
        {1, "Err:Error log Ip1 write FAILED ErCode:", 5149, 356},
        {2, "Err:Error log Ip2 write FAILED ErCode:", 5150, 357},
        {3, "Err:Error log Ip3 write FAILED ErCode:", 5151, 358},
    };
    LogComErrors = 1;
    Glob.Ip2Adr = '1';
    Glob.Ip3Adr = '2';
    Log.SetSysLogSize(100);
    for (const Case& c : cases) {
        // Units 1 and 2 refuse "E" with 4, while the main unit answers 5, so the result also tells
        // which unit was asked.
        link.sim.Edit([](sim::UnitSim& s) {
            for (char a : {'1', '2'}) s.AddUnit(a).On("E", [](sim::Unit&, const std::string&) {
                    return sim::Reply::Error(4);
                });
        });
        Log.SysRing().Clear();
        test::ScriptedOperator op;
        op.Then(1, {}, "TTolvMsgDialog");
        OperatorScope scope(op);
        // The channel number picks the unit's address: channel 2 takes '1' and sends "1E".
        const std::string command = std::string(1, "012"[c.ip - 1]) + "E";
        uint8_t r = c.ip == 1 ? TransactIp1(command, command)
                    : c.ip == 2 ? TransactIp2(command, command)
                                : TransactIp3(command, command);
        EXPECT_EQ(r, c.ip == 1 ? 5 : 4);
        // One box and one system log line for each failed write, and the exchange still returns
        // the unit's own code.
        ASSERT_EQ(op.questions.size(), 1u);
        EXPECT_EQ(op.questions[0].text, Msg(c.message));
        EXPECT_EQ(op.questions[0].kind, MkError);
        std::vector<std::string> sys = Log.SysRing().InOrder();
        ASSERT_EQ(sys.size(), 1u);
        EXPECT_NE(sys[0].find(c.sysLine), std::string::npos) << sys[0];
        // The late-answer read still follows.
        EXPECT_GE(clock.Count(10), 2);
    }
    EXPECT_FALSE(link.dir.Exists("Logs/Error-10000001.log"));
}

TEST_F(LinkTest, FinalFailureIsShownWithTheUnitAndTheLink) {
    struct Case {
        uint8_t code;
        char unit;
        std::string text;
    };
    // The last case has neither a known code nor a known address: the text falls back to "Neznámá
    // chyba", the unit's name stays empty and the hardware is that of entry 0. Address 6 is known
    // but has no identity, so its HW field is empty.
    const Case cases[] = {
        {5, '0',
         "Chyba komunikace: Parametr mimo rozsah.\r\n\r\nJednotka: Interpolace 1 (hlavní)\r\nHW: Ip21 "
         "test\r\nAdresa: 0\r\nPort: LAN\r\nBaud: 115200"},
        {17, '3',
         "Chyba komunikace: Nepřišla odpověď.\r\n\r\nJednotka: Digital. I/O 1\r\nHW: Io24\r\nAdresa: 3\r\nPort: "
         "LAN\r\nBaud: 115200"},
        {18, '6',
         "Chyba komunikace: Chyba kontrolního součtu\r\n\r\nJednotka: Analog. I/O 3\r\nHW: \r\nAdresa: 6\r\nPort: "
         "LAN\r\nBaud: 115200"},
        {99, 'X',
         "Chyba komunikace: Neznámá chyba\r\n\r\nJednotka: \r\nHW: Ip21 test\r\nAdresa: X\r\nPort: LAN\r\nBaud: "
         "115200"},
    };
    // The unit's name in the box is found by comparing the address with these settings.
    Glob.DIo1Adr = '3';
    Glob.AIo3Adr = '6';
    ComErrReport = 1;
    Glob.Baud = 115200;
    HwList[0].identity = "Ip21 test";
    HwList[3].identity = "Io24";
    Log.SetSysLogSize(100);
    for (const Case& c : cases) {
        test::ScriptedOperator op;
        op.Then(1, {}, "TTolvMsgDialog");
        OperatorScope scope(op);
        Log.SysRing().Clear();
        ShowCommError(c.code, c.unit, Glob.ComPort, Glob.Baud);
        ASSERT_EQ(op.questions.size(), 1u);
        EXPECT_EQ(op.questions[0].text, c.text);
        EXPECT_EQ(op.questions[0].kind, MkError);
        EXPECT_EQ(op.questions[0].buttons, MbOk);
        std::vector<std::string> sys = Log.SysRing().InOrder();
        ASSERT_EQ(sys.size(), 1u);
        // The box's whole text, line breaks included, goes into a single log entry.
        EXPECT_NE(sys[0].find("Err:" + c.text), std::string::npos);
    }
    // HwList is global, so the identities are cleared for the tests that follow.
    HwList[0] = {};
    HwList[3] = {};
}

}  // namespace
}  // namespace tolvex
