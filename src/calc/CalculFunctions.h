#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace tolvex {

class TCalcul;
struct CalcNode;

enum CalcFunctionId : uint32_t {
    cfSin, cfCos, cfTg, cfCtg, cfArcsin, cfArccos, cfArctg, cfArcctg,
    cfSh, cfCh, cfTh, cfCth, cfExp, cfLn, cfSqrt, cfAbs, cfSign, cfHeaviside, cfH,
    cfFrac, cfTrunc, cfNot, cfLogic, cfNumeric, cfLength, cfAscii, cfChar,
    cfUpper, cfLower, cfTrim, cfTrimLeft, cfTrimRight, cfString,
    cfExistVar, cfFreeVar, cfEval, cfLastDay,
    cfYear, cfMonth, cfDay, cfHour, cfMinute, cfSec, cfWeekday,
    cfStrToStamp, cfStampToDateStr, cfStampToTimeStr, cfStampToStr,
    // Several arguments through ArgStack from here on.
    cfCopy, cfCopyTo, cfPos, cfDelete, cfReplace, cfInsert, cfIff, cfNumBase, cfBaseNum,
    cfMaxVal, cfMinVal, cfSumVal, cfAvgVal,
    cfCount
};

// How the value of a call counts for the quoting of the result: a number, a
// text, taken from a nested evaluation, or left to the formula.
enum CalcFunctionType : uint8_t { cftNumber, cftText, cftNested, cftLeave };

struct CalcFunction {
    const char* name;
    CalcFunctionId id;
    CalcFunctionType type;
    uint8_t minArgs;  // 0: one argument, no argument stack
    uint8_t maxArgs;  // 0: any number
};

// By lower-case name; nullptr when there is none.
const CalcFunction* FindCalcFunction(std::string_view lowerName);
// By node kind (ckFirstFunction + id); nullptr when the kind is no function.
const CalcFunction* CalcFunctionOfKind(uint32_t kind);

// Evaluates a function node: its argument expression is node->Left.
std::string EvalCalcFunction(TCalcul& calc, CalcNode* node);

// Digits of value in base 2..16 ("-" and the magnitude's digits when negative).
std::string IntToBaseText(int64_t value, int base);
// -1 for a character that is no digit, or a value beyond 32 bits.
int32_t BaseTextToInt(const std::string& text, int base);

}  // namespace tolvex
