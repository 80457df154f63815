/*
 * Runs formulas through TCalcul and checks the result text, the error text and the variables left
 * behind. A large table covers single formulas, one fresh calculator per row; the tests after it
 * keep one object over several evaluations to see what carries over, namely the variable lines,
 * and what must not, such as errors and pending "@@" lines. Others look directly at the parser's
 * tree and the argument wrapping, or feed in oversized formulas. The clock test replaces the
 * process-wide time source and has to put it back.
 */
#include "calc/Calcul.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>

#include "platform/WallClock.h"

namespace tolvex {
namespace {

// formula, variable lines, result text (with its quotes), or the error text
// when the evaluation must fail.
struct CalcCase {
    // Also serves as the printed name of the row when a test fails, so two rows with the same
    // formula can be told apart by their variables alone.
    const char* formula;
    // Lines of name=value separated by a newline. Quotes around a value belong to it and make it a
    // text: v="abc" is a text, x=2 a number.
    const char* variables;
    // Compared exactly, quotes included, so 5 and "5" in quotes are different results. An empty
    // string here means a successful evaluation without a value, as for basenum("0",2).
    const char* result;
    // Decides which branch the test takes, so a row sets exactly one of result and error. With
    // both null, the success branch would compare a std::string with a null pointer.
    const char* error;
};

// Some rows worth tracing: "1+2<3" reads as 1+(2<3) = 1+1 = 2. "a=1 and b=2" reads as ((a=1) and
// b)=2, which compares a truth value with 2 and gives 0. basenum("19",2) takes the 9 as it is:
// 1*2+9 = 11. char(321) wraps at 256 to 65, the letter A. Month 14 of 2024 is month 2 of 2025, and
// day 0 of March is the last day of February. In stamp -1.25 the whole part goes back one day from
// 1899-12-30, while the fraction 0.25 still counts forward as 06:00.
const CalcCase kCases[] = {
    // Precedence: every term-level operator binds alike, tighter than + and -.
    {"1+2*3", "", "7", nullptr},
    {"1+2<3", "", "2", nullptr},
    {"(1+2)<3", "", "0", nullptr},
    {"a=1 and b=2", "a=1\nb=2", "0", nullptr},
    {"-2*3", "", "-6", nullptr},
    {"-x*3", "x=2", "-6", nullptr},
    {"1--2", "", "3", nullptr},
    {"10-4-3", "", "3", nullptr},
    {"2*-3", "", nullptr, "? operand "},
    {"2*(-3)", "", "-6", nullptr},
    // Power takes only a literal or a name, and associates to the left.
    {"2^3^2", "", "64", nullptr},
    {"2^(-1)", "", "0.5", nullptr},
    {"x^y", "x=-2\ny=3", "-8", nullptr},
    {"x^0", "x=0", "1", nullptr},
    {"2^(1+1)", "", nullptr, "invalid formule"},
    {"2^-1", "", nullptr, "Invalid values"},
    {"x^0.5", "x=-8", nullptr, "invalid formule"},
    // Division, div and mod.
    {"1/3", "", "0.333333333333", nullptr},
    {"7/2", "", "3.5", nullptr},
    {"7/0", "", nullptr, "invalid formule"},
    {"7/0.000000001", "", nullptr, "invalid formule"},
    {"7 div 2", "", "3", nullptr},
    {"-7 div 2", "", "-3", nullptr},
    {"7 div 0", "", nullptr, "invalid formule"},
    {"7 mod 0", "", nullptr, "invalid formule"},
    {"-7 mod 2", "", "-1", nullptr},
    {"7 MOD 3", "", "1", nullptr},
    {"x div y", "x=-2147483648\ny=-1", "2147483648", nullptr},
    // Numbers are written with at most 12 decimals, without trailing zeros.
    {"1.50", "", "1.50", nullptr},
    {"1.50+0", "", "1.5", nullptr},
    {"0.1+0.2", "", "0.3", nullptr},
    {"1e3*2", "", "2000", nullptr},
    {"0-0.0000000000001", "", "0", nullptr},
    {"x+1", "x=1,5", "2.5", nullptr},
    {"x+1", "x=abc", nullptr, "Error, convert to numeric value:abc"},
    // Comparisons: texts exactly for = and <>, numbers first for the others.
    {"1=1.0", "", "0", nullptr},
    {"1<>1.0", "", "1", nullptr},
    {"\"abc\"<\"abd\"", "", "1", nullptr},
    {"\"10\"<\"9\"", "", "0", nullptr},
    {"2>=2", "", "1", nullptr},
    {"1 or x", "", "1", nullptr},
    {"0 and x", "", "0", nullptr},
    {"0 or 0.5", "", "0", nullptr},
    // Text results are quoted; a formula holding a double quote makes an
    // untyped result a text.
    {"\"a\"||\"b\"", "", "\"ab\"", nullptr},
    {"1||2", "", "\"12\"", nullptr},
    {"1|2", "", "\"12\"", nullptr},
    {"\"a\"\"b\"", "", "\"a\"b\"", nullptr},
    {"\"x\" like \"%\"", "", "\"1\"", nullptr},
    {"\"abc\" like \"a_c\"", "", "\"1\"", nullptr},
    {"\"abc\" wildcard \"A*\"", "", "\"0\"", nullptr},
    {"x wildcard y", "x=\"abc\"\ny=\"a?c\"", "1", nullptr},
    {"x wildcard \"*b*c\"", "x=\"abxbc\"", "\"1\"", nullptr},
    {"x wildcard \"*b*c\"", "x=\"abxbd\"", "\"0\"", nullptr},
    // Variables.
    {"abc", "", nullptr, "Unknown variable:abc"},
    {"abc", "ABC=3", "3", nullptr},
    {"s", "s= \"text\"", "\"text\"", nullptr},
    {"s", "s=", "\"\"", nullptr},
    {"x:=5; x*2", "", "10", nullptr},
    {"x:=1; x:=x+1; x", "", "2", nullptr},
    {"x:=\"a;b\"||\"c\"; x", "", "\"a;bc\"", nullptr},
    // A failed assignment fails the formula: its empty value would be taken
    // further as if it were right.
    {"x:=nothing; 1", "", nullptr, "Unknown variable:nothing"},
    {"y:=1/0; y", "", nullptr, "invalid formule"},
    {"y:=7 div 0; 1", "y=3", nullptr, "invalid formule"},
    {"y:=eval(\"y:=3; y\")+1; y", "", "\"4\"", nullptr},
    // Scanning.
    {"1+2;;  ", "", "3", nullptr},
    {"1+2 # note", "", "3", nullptr},
    {"(1+2", "", nullptr, "Invalid formula (..)"},
    {"1+2)", "", nullptr, "Invalid formula (..)"},
    {"", "", nullptr, "? operand "},
    {"1 2", "", nullptr, "Invalid expression"},
    {"1.", "", nullptr, "Wrong number in 1."},
    {"2*1e+", "", nullptr, "Wrong number in 2*1e+"},
    {"\"abc", "", nullptr, "String value end error"},
    {"'a'", "", nullptr, "invalid formule"},
    {"1,2", "", nullptr, "Invalid formula (..)"},
    {"foo(1)", "", nullptr, "Invalid function foo(...)"},
    {"sin(1,2)", "", nullptr, "invalid formule"},
    {"maxval()", "", nullptr, "? operand "},
    // Trigonometry in degrees.
    {"sin(30)", "", "0.5", nullptr},
    {"SIN(30)", "", "0.5", nullptr},
    {"cos(90)", "", "0", nullptr},
    {"tg(45)", "", "1", nullptr},
    {"ctg(45)", "", "1", nullptr},
    {"ctg(90)", "", "0", nullptr},
    {"ctg(180)", "", nullptr, "invalid formule"},
    {"arcsin(0.5)", "", "30", nullptr},
    {"arctg(1)", "", "45", nullptr},
    {"arcctg(1)", "", "0.785398163397", nullptr},
    {"arccos(2)", "", nullptr, "invalid formule"},
    {"ch(0)+sh(0)+th(0)", "", "1", nullptr},
    {"cth(0)", "", nullptr, "invalid formule"},
    {"ln(exp(2))", "", "2", nullptr},
    {"ln(0)", "", nullptr, "invalid formule"},
    {"sqrt(-4)", "", nullptr, "invalid formule"},
    {"exp(100000)", "", nullptr, "invalid formule"},
    // Small numeric functions.
    {"sign(0.00000005)", "", "1", nullptr},
    {"sign(-0.00000005)", "", "0", nullptr},
    {"sign(-0.0000002)", "", "-1", nullptr},
    {"h(0)+heaviside(-1)", "", "1", nullptr},
    {"trunc(-2.7)", "", "-2", nullptr},
    {"frac(-2.5)", "", "-0.5", nullptr},
    {"not(0.5)", "", "1", nullptr},
    {"not(1)", "", "0", nullptr},
    {"logic(0.9999999)", "", "1", nullptr},
    {"numeric(\"1 234,5\")", "", "1234.5", nullptr},
    // Text functions count characters, not bytes.
    {"length(\"čaj\")", "", "3", nullptr},
    {"ascii(\"A\")", "", "65", nullptr},
    {"ascii(\"\")", "", "", nullptr},
    {"char(321)", "", "\"A\"", nullptr},
    {"char(-1)", "", nullptr, "invalid formule"},
    {"upper(\"žluťoučký\")", "", "\"ŽLUŤOUČKÝ\"", nullptr},
    {"lower(\"ŘEPA\")", "", "\"řepa\"", nullptr},
    {"trimleft(\" a \")||trimright(\" b \")||trim(\" c \")", "", "\"a  bc\"", nullptr},
    {"string(5)", "", "\"5\"", nullptr},
    {"copy(\"abcdef\",2)", "", "\"bcdef\"", nullptr},
    {"copy(\"abcdef\",2,3)", "", "\"bcd\"", nullptr},
    {"copy(\"abcdef\",0,2)", "", "\"ab\"", nullptr},
    {"copy(\"abcdef\",7)", "", "\"\"", nullptr},
    {"copy(\" ab \", 1, 2)", "", "\"ab\"", nullptr},
    {"copy(\"čajník\",2,3)", "", "\"ajn\"", nullptr},
    {"copyto(\"abcdef\",2,3)", "", "\"bc\"", nullptr},
    {"copyto(\"abcdef\",3,2)", "", "\"\"", nullptr},
    {"pos(\"c\",\"abc\")", "", "3", nullptr},
    {"pos(\"x\",\"abc\")", "", "0", nullptr},
    {"delete(\"abcdef\",2,2)", "", "\"adef\"", nullptr},
    {"delete(v,1,1)", "v=\"abc\"", "bc", nullptr},
    {"copy(v,2)", "v=\"abc\"", "\"bc\"", nullptr},
    {"insert(\"abc\",\"X\",9)", "", "\"abcX\"", nullptr},
    {"insert(\"abc\",\"X\",-3)", "", "\"Xabc\"", nullptr},
    {"replace(\"aAa\",\"a\",\"b\")", "", "\"bbb\"", nullptr},
    {"replace(\"aAa\",\"a\",\"b\",1,0)", "", "\"bAb\"", nullptr},
    {"replace(\"aaa\",\"a\",\"b\",0)", "", "\"baa\"", nullptr},
    {"replace(\"abc\",\"\",\"x\")", "", "\"abc\"", nullptr},
    {"iff(1,\"a\",\"b\")", "", "\"a\"", nullptr},
    {"iff(2,\"a\",\"b\")", "", "\"b\"", nullptr},
    // Nested calls with several arguments share the argument stack.
    {"copy(copy(\"abcdef\",2,4),2,2)", "", "\"cd\"", nullptr},
    {"maxval(1,copy(\"12345\",2,2),3)", "", "23", nullptr},
    {"copy(\"abcdef\",pos(\"c\",\"abc\"),iff(1,2,3))", "", "\"cd\"", nullptr},
    {"copy(\"[!!!]\",2,3)", "", "\"!!!\"", nullptr},
    {"copy(\"abc\")", "", nullptr, "Not enough params"},
    {"copy(\"abc\",1,2,3)", "", nullptr, "Too many params"},
    {"maxval(1,copy(\"abc\",1,2,3,4,5,6))", "", nullptr, "Too many params"},
    // Bases.
    {"numbase(255,16)", "", "\"FF\"", nullptr},
    {"numbase(5,1)", "", "\"101\"", nullptr},
    {"numbase(-5,2)", "", "\"-101\"", nullptr},
    {"numbase(0,99)", "", "\"0\"", nullptr},
    {"basenum(\"ff\",16)", "", "255", nullptr},
    {"basenum(\"19\",2)", "", "11", nullptr},
    {"basenum(\"0\",2)", "", "", nullptr},
    {"basenum(\"xyz\",16)", "", "", nullptr},
    {"basenum(\"FFFFFFFFF\",16)", "", "", nullptr},
    // Aggregates.
    {"maxval(3,7,5)", "", "7", nullptr},
    {"minval(3,7,5)", "", "3", nullptr},
    {"sumval(1,2,3)", "", "6", nullptr},
    {"avgval(1,2)", "", "1.5", nullptr},
    {"maxval(1,\"x\")", "", nullptr, "Error, convert to numeric value:x"},
    // Variable functions and nested evaluation.
    {"existvar(\"X\")", "x=1", "1", nullptr},
    {"existvar(\"y\")", "x=1", "0", nullptr},
    {"eval(\"1+1\")", "", "2", nullptr},
    {"eval(\"[ x*3 ]\")", "x=2", "6", nullptr},
    {"eval(\"1+\")", "", "", nullptr},
    {"eval(s)", "s=[\"a\"||1]", "\"a1\"", nullptr},
    // Dates: texts with month normalisation, stamps counted from 1899-12-30.
    {"year(\"2024/14/1\")", "", "2025", nullptr},
    {"month(\"2024/14/1\")", "", "2", nullptr},
    {"month(\"2024/0/15\")||year(\"2024/0/15\")", "", "\"122023\"", nullptr},
    {"month(\"2024/-13/1\")||year(\"2024/-13/1\")", "", "\"112022\"", nullptr},
    {"day(\"2024/3/0\")", "", "29", nullptr},
    {"day(\"2023/3/0\")", "", "28", nullptr},
    {"day(\"2024/5\")", "", "5", nullptr},
    {"weekday(\"2024/03/04\")", "", "1", nullptr},
    {"weekday(\"2024/03/10\")", "", "7", nullptr},
    {"weekday(\"1899/12/30\")", "", "6", nullptr},
    {"hour(\"1:90\")", "", "2", nullptr},
    {"minute(\"1:90\")", "", "30", nullptr},
    {"sec(\"2024/03/05 07:05:09.045\")", "", "9", nullptr},
    {"hour(\"25:00\")", "", "1", nullptr},
    {"minute(\"1:30x\")", "", "0", nullptr},
    {"minute(\"1:30x:00\")", "", "30", nullptr},
    {"strtostamp(\"1900/1/1\")", "", "2", nullptr},
    {"strtostamp(\"1899/12/29 06:00\")", "", "-1.25", nullptr},
    {"strtostamp(\"0/1/1\")", "", "-693593", nullptr},
    {"strtostamp(\"2024/03/05 12:00\")", "", "45356.5", nullptr},
    {"stamptodatestr(0)", "", "\"1899/12/30\"", nullptr},
    {"stamptotimestr(0.5)", "", "\"12:00:00.000\"", nullptr},
    {"stamptostr(-1.25)", "", "\"1899/12/29 06:00:00.000\"", nullptr},
    {"stamptodatestr(-693593)", "", "\"0001/01/01\"", nullptr},
    {"stamptodatestr(2958466)", "", nullptr, "invalid formule"},
    {"year(\"10000/1/1\")", "", nullptr, "invalid formule"},
    {"lastday(45323)", "", "29", nullptr},
    {"lastday(-693593)", "", "0", nullptr},
};

// GoogleTest finds this overload through the namespace of CalcCase and uses it to print the
// parameter; without it a failure would show the raw bytes of the struct.
void PrintTo(const CalcCase& c, std::ostream* os) { *os << c.formula; }

class CalculTable : public testing::TestWithParam<CalcCase> {};

TEST_P(CalculTable, GivesTheResultOrTheFirstError) {
    const CalcCase& c = GetParam();
    TCalcul calc;
    calc.SetVariablesText(c.variables);
    calc.Formula = c.formula;
    // A value no formula in the table produces, so the failure branch can tell an untouched output
    // from one that was cleared or half written.
    std::string result = "unchanged";
    bool ok = calc.Evaluate(result);
    if (c.error) {
        EXPECT_FALSE(ok);
        EXPECT_EQ(calc.ErrorFlag, 1);
        // The first error is the one kept: in "x:=nothing; 1" the unknown variable is reported
        // even though a valid expression follows it.
        EXPECT_EQ(calc.ErrorText, c.error);
        EXPECT_EQ(result, "unchanged");
    } else {
        EXPECT_TRUE(ok) << calc.ErrorText;
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(calc.ErrorFlag, 0);
        // Calls with several arguments push onto this stack, nested ones on top of the outer ones.
        // Anything left after a success would mean that a call took fewer values than were pushed
        // for it.
        EXPECT_TRUE(calc.ArgStack.empty());
    }
}

// Makes one test per row, named by the row's index. Inserting a row in the middle therefore shifts
// the names of the tests behind it, which matters when a filter picks them by number.
INSTANTIATE_TEST_SUITE_P(Cases, CalculTable, testing::ValuesIn(kCases));

// Evaluates on the caller's object, so variables carry over from call to call. A failure leaves
// the output alone and so returns an empty string, but a success may be empty too; tests that must
// tell them apart look at ErrorFlag or ErrorText as well.
std::string Eval(TCalcul& calc, const std::string& formula) {
    calc.Formula = formula;
    std::string result;
    calc.Evaluate(result);
    return result;
}

// Compares the whole line exactly, including the case of the name and the quotes of a text value,
// although formulas look names up without regard to case.
bool HasLine(const TCalcul& calc, const std::string& line) {
    return std::find(calc.Variables.begin(), calc.Variables.end(), line) != calc.Variables.end();
}

TEST(Calcul, AssignmentsStoreTheirValueAndNoPendingLine) {
    TCalcul calc;
    EXPECT_EQ(Eval(calc, "x:=5; x*2"), "10");
    EXPECT_TRUE(HasLine(calc, "x=5"));
    EXPECT_EQ(Eval(calc, "s:=\"a\"||\"b\""), "\"ab\"");
    EXPECT_TRUE(HasLine(calc, "s=\"ab\""));
    // The x on the right is the 5 stored two evaluations earlier, so X becomes 6 and s||x joins ab
    // and 6. The line is then found under the new spelling, X.
    EXPECT_EQ(Eval(calc, "X:=x+1; s||x"), "\"ab6\"");
    EXPECT_TRUE(HasLine(calc, "X=6"));
    // With a start position of 0, rfind can match at the very beginning or not at all, so this
    // checks that no line starts with "@@", the mark of an assignment still waiting for its value.
    for (const std::string& line : calc.Variables) EXPECT_NE(line.rfind("@@", 0), 0u) << line;
}

// A failed assignment keeps the variable's last good value and leaves no
// pending line behind.
TEST(Calcul, AFailedAssignmentKeepsTheOldValue) {
    TCalcul calc;
    EXPECT_EQ(Eval(calc, "y:=4; y"), "4");
    // The second statement could have delivered the old 4, but the failed assignment fails the
    // whole formula, so no result comes back.
    EXPECT_EQ(Eval(calc, "y:=1/0; y"), "");
    EXPECT_EQ(calc.ErrorFlag, 1);
    EXPECT_TRUE(HasLine(calc, "y=4"));
    for (const std::string& line : calc.Variables) EXPECT_NE(line.rfind("@@", 0), 0u) << line;
    // The kept value is not just present as a line but still usable: 4 + 1 = 5.
    EXPECT_EQ(Eval(calc, "y+1"), "5");
}

// A formula that fails before its assignment is worked out (at run time or
// in parsing) leaves nothing behind that a later assignment to the same name
// would take for its own expression.
TEST(Calcul, AFormulaThatFailedBeforeItsAssignmentLeavesNoExpressionBehind) {
    // The first two fail at run time before z is reached; the last two fail in parsing, after the
    // text of z:=3 has already been read. Both ways could leave a pending expression for z.
    const std::pair<const char*, const char*> failing[] = {
        {"1/0; z:=3", "invalid formule"},
        {"nothing; z:=3", "Unknown variable:nothing"},
        {"z:=3; (1", "Invalid formula (..)"},
        {"z:=3; 1 2", "Invalid expression"},
    };
    for (const auto& [formula, error] : failing) {
        TCalcul calc;
        EXPECT_EQ(Eval(calc, formula), "") << formula;
        EXPECT_EQ(calc.ErrorText, error) << formula;
        for (const std::string& line : calc.Variables) EXPECT_NE(line.rfind("@@", 0), 0u) << formula << ": " << line;
        // A leftover expression from the failed formula would give 3 here instead of 5.
        EXPECT_EQ(Eval(calc, "z:=5; z"), "5") << formula;
        EXPECT_EQ(Eval(calc, "z:=z+1; z"), "6") << formula;
        EXPECT_TRUE(HasLine(calc, "z=6")) << formula;
    }
}

TEST(Calcul, ErrorsAreResetByTheNextEvaluation) {
    TCalcul calc;
    EXPECT_EQ(Eval(calc, "nothing"), "");
    EXPECT_EQ(calc.ErrorText, "Unknown variable:nothing");
    EXPECT_EQ(Eval(calc, "2+2"), "4");
    EXPECT_EQ(calc.ErrorFlag, 0);
    EXPECT_TRUE(calc.ErrorText.empty());
}

TEST(Calcul, FreevarRemovesTheLineAndEvalKeepsItsChangesToItself) {
    TCalcul calc;
    calc.SetVariablesText("a=1\r\nb=2\r\n");
    // The name is matched without regard to case, so "A" removes the line a=1 and gives 1. The
    // second call finds nothing more to remove and gives 0.
    EXPECT_EQ(Eval(calc, "freevar(\"A\")"), "1");
    EXPECT_EQ(Eval(calc, "freevar(\"a\")"), "0");
    // The nested evaluation can set and read c, but the assignment must not reach the variables of
    // the outer calculator.
    EXPECT_EQ(Eval(calc, "eval(\"c:=3; c\")"), "3");
    EXPECT_FALSE(HasLine(calc, "c=3"));
    std::string text;
    calc.GetVariablesText(text);
    // Compares just the start, because the evaluations above also put lines such as date and time
    // among the variables. That b=2 now comes first shows that a=1 is gone.
    EXPECT_EQ(text.substr(0, 5), "b=2\r\n");
}

// The fields run from year to milliseconds, giving 2024/03/05 07:05:09.045.
LocalDateTime FixedNow() { return {2024, 3, 5, 7, 5, 9, 45}; }

TEST(Calcul, ClockVariablesAreSetAtEveryEvaluation) {
    // The source is shared by the whole process. It is set before the first evaluation, since the
    // clock variables are filled in while evaluating.
    SetLocalNowSource(&FixedNow);
    TCalcul calc;
    EXPECT_EQ(Eval(calc, "date"), "\"2024/03/05\"");
    EXPECT_EQ(Eval(calc, "now"), "\"2024/03/05 07:05:09.045\"");
    EXPECT_EQ(Eval(calc, "time"), "\"07:05:09.045\"");
    // Days count from Monday as 1, and 2024-03-05 was a Tuesday.
    EXPECT_EQ(Eval(calc, "weekday(now)"), "2");
    EXPECT_TRUE(HasLine(calc, "date=\"2024/03/05\""));
    // Gives the real clock back to later tests. The checks above are EXPECT, which do not leave
    // the test on failure, so this line is still reached.
    SetLocalNowSource(nullptr);
}

TEST(Calcul, FailedParseLeavesNoTreeAndAnEmptyNodeTable) {
    TCalcul calc;
    // Three numbers and two operators make 5; the parentheses add nothing to the count.
    EXPECT_EQ(calc.Parse("(1+2)*3", false), 5);
    EXPECT_NE(calc.Root, nullptr);
    // Parsing again on the same object must also drop the tree of the first formula, so Root may
    // not keep pointing at nodes that were released.
    EXPECT_EQ(calc.Parse("(1+2)*", false), -1);
    EXPECT_EQ(calc.Root, nullptr);
    EXPECT_EQ(calc.NodeCount, 0);
    EXPECT_TRUE(calc.Nodes.empty());
}

// The wrapping gives each argument its own parentheses, working inwards through nested calls.
// Commas and parentheses inside a quoted text are not separators, so "a(,b" stays one argument,
// and a formula without a call comes back as it was.
TEST(Calcul, ArgumentsAreWrappedOnePerParenthesis) {
    const std::pair<const char*, const char*> cases[] = {
        {"copy(s,1,2)", "copy((s),(1),(2))"},
        {"copy(copy(s,1,2),1,1)", "copy((copy((s),(1),(2))),(1),(1))"},
        {"f(a,g(b,c))", "f((a),(g((b),(c))))"},
        {"copy(\"a(,b\",1)", "copy((\"a(,b\"),(1))"},
        {"1+2", "1+2"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(TCalcul::WrapArguments(in), out) << in;
}

// Inputs built to exhaust the stack, the memory or the time: each must end
// in an error of its own, never a crash or a hang.
TEST(Calcul, HostileFormulasFailCleanly) {
    TCalcul calc;
    EXPECT_EQ(Eval(calc, std::string(200000, '(') + "1" + std::string(200000, ')')), "");
    EXPECT_EQ(calc.ErrorText, "invalid formule");

    std::string chain = "1";
    // Length alone has to be refused too: this chain has 50,000 additions and no parentheses,
    // whereas the test below shows that 300 still work.
    for (int i = 0; i < 50000; ++i) chain += "+1";
    EXPECT_EQ(Eval(calc, chain), "");
    EXPECT_EQ(calc.ErrorText, "invalid formule");

    std::string calls;
    // The calls are balanced and each has its two arguments, so the nesting depth of 2,000 is the
    // reason for the failure and not a syntax error.
    for (int i = 0; i < 2000; ++i) calls += "copy(";
    calls += "\"a\"";
    for (int i = 0; i < 2000; ++i) calls += ",1)";
    EXPECT_EQ(Eval(calc, calls), "");
    EXPECT_EQ(calc.ErrorText, "invalid formule");

    // The value of x is a text that evaluates x again, so the nesting would go on without end
    // unless it is limited. A failure inside eval gives an empty value rather than an error, as
    // eval("1+") does in the table, which is why ErrorFlag stays 0.
    calc.SetVariablesText("x=\"eval(x)\"");
    EXPECT_EQ(Eval(calc, "eval(x)"), "");
    EXPECT_EQ(calc.ErrorFlag, 0);

    calc.SetVariablesText("s=\"aaaaaaaaaaaaaaaa\"");
    std::string doubling;
    // Without a limit, 16 characters doubled 40 times would grow to 16 * 2^40, about 17.6 million
    // million characters.
    for (int i = 0; i < 40; ++i) doubling += "s:=s||s; ";
    doubling += "length(s)";
    // The doubling that passes the limit fails, and the formula with it.
    EXPECT_EQ(Eval(calc, doubling), "");
    EXPECT_EQ(calc.ErrorText, "invalid formule");
    // Sets s back to 16 characters after the doublings. Each of the four replaces then turns every
    // a into 16 of them: 256, 4,096, 65,536 and finally 1,048,576 characters, so a single short
    // formula must be stopped as well.
    calc.SetVariablesText("s=\"aaaaaaaaaaaaaaaa\"");
    EXPECT_EQ(Eval(calc, "replace(replace(replace(replace(s,\"a\",s),\"a\",s),\"a\",s),\"a\",s)"), "");
    EXPECT_EQ(calc.ErrorText, "invalid formule");
}

// Guards the other side of the limits: tightening them too far would break formulas of ordinary
// size. The chain is 1 plus 300 ones, which makes 301.
TEST(Calcul, ModerateNestingStillWorks) {
    TCalcul calc;
    std::string chain = "1";
    for (int i = 0; i < 300; ++i) chain += "+1";
    EXPECT_EQ(Eval(calc, chain), "301");
    EXPECT_EQ(Eval(calc, std::string(100, '(') + "2" + std::string(100, ')')), "2");
}

// The pattern has to cover the whole text, and case matters: "ab" does not match "abc", nor "a*"
// match "Abc". A star must be able to try again further on: for "abcbc" and "*bc" the first bc is
// not at the end, the second is. A question mark takes one character, so it covers the two bytes
// of č.
TEST(WildcardMatch, StarAndQuestionMark) {
    const struct {
        const char* text;
        const char* pattern;
        bool match;
    } cases[] = {
        {"", "", true},       {"", "*", true},         {"abc", "abc", true},  {"abc", "ab", false},
        {"abc", "a?c", true}, {"ac", "a?c", false},    {"abc", "*c", true},   {"abcbc", "*bc", true},
        {"abcbd", "*bc", false}, {"aXbYc", "a*b*c", true}, {"ab", "a*b*c", false}, {"Abc", "a*", false},
        {"čaj", "?aj", true},
    };
    for (const auto& c : cases) EXPECT_EQ(WildcardMatch(c.text, c.pattern), c.match) << c.text << " " << c.pattern;
}

}  // namespace
}  // namespace tolvex
