#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tolvex {

// What a value counts as when the result is written: only a text result is
// put in double quotes.
enum CalcValueType : uint8_t { cvtUntyped = 0, cvtNumber = 1, cvtText = 2 };

// Token and node kinds. 0 doubles as "start of the formula" for the token
// history. Function nodes use kinds from ckFirstFunction on (see
// CalculFunctions.h), so that a multi-argument call can name itself on the
// argument stack by a number.
enum CalcKind : uint32_t {
    ckStart = 0,
    ckEnd,
    ckOpen,
    ckClose,
    ckPlus,
    ckMinus,
    ckTimes,
    ckDivide,
    ckPower,
    ckComma,
    ckSequence,
    ckEqual,
    ckLess,
    ckLessEqual,
    ckNotEqual,
    ckGreater,
    ckGreaterEqual,
    ckConcat,
    ckNumber,
    ckText,
    ckName,
    ckFunctionName,
    ckAnd,
    ckOr,
    ckDiv,
    ckMod,
    ckLike,
    ckWildcard,
    ckNegate,
    ckFirstFunction = 100,
};

struct CalcNode {
    int32_t Number = 0;  // index in the node table, from 1
    uint32_t Kind = 0;
    std::string Text;  // literal, name, or function name with its "("
    CalcNode* Left = nullptr;  // also the operand of functions and negation
    CalcNode* Right = nullptr;
    uint8_t ValueType = cvtUntyped;
};

// Every node the parser makes is owned here, so that nodes a failed parse left
// outside the tree are released with the rest.
using TCalc_vek = std::vector<std::unique_ptr<CalcNode>>;

// Evaluates one formula text at a time; every value is a text. Used by the
// PLC (operand expressions) and the FC16 reader (program parameters). Errors
// never leave through exceptions: ErrorFlag and ErrorText tell.
class TCalcul {
public:
    uint8_t ErrorFlag = 0;
    int32_t Depth = 0;
    uint32_t PrevToken = ckStart;
    uint32_t LastToken = ckStart;
    int32_t Position = 1;
    std::string Formula = "0";
    CalcNode* Root = nullptr;
    TCalc_vek Nodes;
    int32_t NodeCount = 0;
    int32_t NodeCapacity = 0;
    std::vector<std::string> Variables;  // "name=value"
    std::vector<std::string> ArgStack;   // top is the last entry
    uint8_t ResultType = cvtUntyped;
    std::string ErrorText;

    TCalcul() = default;
    TCalcul(const TCalcul&) = delete;
    TCalcul& operator=(const TCalcul&) = delete;

    // On success result receives the value (quoted when a text) and true is
    // returned; on failure result is left as it was.
    bool Evaluate(std::string& result);

    void SetVariablesText(const std::string& text);
    void GetVariablesText(std::string& text) const;

    // Number of nodes of the new tree, or -1.
    int Parse(const std::string& text, bool setClock);

    long double TextToNumber(const std::string& text);
    int32_t TextToInt(const std::string& text);
    void NumberToText(long double value, std::string& text);
    static bool IsQuoted(const std::string& text);
    void SetError(const std::string& message);

    // Puts every argument of a call with several arguments into its own
    // parentheses, so that the argument list parses as a chain of commas.
    static std::string WrapArguments(const std::string& text);

    // Used by the functions.
    std::string EvalNode(CalcNode* node);
    std::string NumberText(long double value);
    // The line index for a variable name (case ignored), or -1.
    int FindVariable(const std::string& name) const;
    void StoreVariable(const std::string& name, const std::string& value);
    // Runs text in a fresh calculator that sees a copy of the variables;
    // returns its result (empty on failure) and its result type, and in
    // `error` (when given) its error text, empty when it succeeded.
    std::string EvaluateNested(const std::string& text, uint8_t& type, std::string* error = nullptr);

private:
    std::string text_;  // the text being parsed
    std::string tokenText_;
    uint32_t token_ = ckEnd;
    uint32_t tokenFunction_ = 0;  // node kind of a function-name token

    void FreeNodes();
    CalcNode* NewNode(uint32_t kind, const std::string& text, CalcNode* left = nullptr,
                      CalcNode* right = nullptr);
    void NextToken();
    void ScanNumber(size_t start);
    void ScanText();
    void ScanName();
    CalcNode* ParseExpression();
    CalcNode* ParseTerm();
    CalcNode* ParseFactor();
    CalcNode* ParsePowerOperand();
    void SetClockVariables();
    void DropPendingAssignments();

    std::string EvalOperator(CalcNode* node);
    std::string EvalCompare(CalcNode* node);
    std::string EvalName(CalcNode* node);
    std::string EvalAssignment(CalcNode* node);
};

// Counts the recursion of parsing and evaluation over all calculators (a
// formula may start nested ones through eval and assignments), so that no
// formula can exhaust the stack: when ok is false the caller records an error.
class CalcNestingGuard {
public:
    CalcNestingGuard();
    ~CalcNestingGuard();
    CalcNestingGuard(const CalcNestingGuard&) = delete;
    CalcNestingGuard& operator=(const CalcNestingGuard&) = delete;
    bool ok;
};

// Longest text a value may grow to; beyond it the evaluation fails.
constexpr size_t kMaxCalcText = 65536;

// Whole text against whole pattern: "*" any run, "?" one character, others
// themselves, case-sensitively.
bool WildcardMatch(const std::string& text, const std::string& pattern);

}  // namespace tolvex
