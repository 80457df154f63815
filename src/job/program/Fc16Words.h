#pragma once
#include <array>
#include <string>

#include "calc/Calcul.h"

namespace tolvex {

// The words and parameters of one FC16 program. A word's value is an
// expression over the parameters assigned so far, worked out by the reader's
// own calculator, whose variables are always the used parameter slots.
class Fc16Words {
public:
    static constexpr int kSlots = 100;
    // Longest parameter name and value text.
    static constexpr size_t kMaxText = 20;

    Fc16Words() = default;
    Fc16Words(const Fc16Words&) = delete;
    Fc16Words& operator=(const Fc16Words&) = delete;

    // Takes the word of `letter` from the line and evaluates its expression
    // (TakeFc16WordValue). Only the letter's first occurrence counts, and only
    // when no letter stands before it and none but P after it (so MAX5 holds
    // no A, and XP1 is X with the value of P1). The expression runs to the
    // next blank and is removed with the letter; false when the word is
    // absent or its expression has no number.
    bool Take(char letter, std::string& line, long double& value);

    // Evaluates the expression of an assignment; false, and `result` empty,
    // when it has no value.
    bool Evaluate(const std::string& expression, std::string& result);

    // Stores a parameter (SetFc16Parameter): the slot of the same name, else
    // the first free one; then the calculator's variables are rebuilt. False
    // when all slots hold other names: the parameter is not stored.
    bool SetParameter(const std::string& name, const std::string& value);

    // The value text of a used parameter; false when there is none.
    bool Parameter(const std::string& name, std::string& value) const;

private:
    struct Slot {
        std::string Name;  // empty: free
        std::string Value;
    };
    std::array<Slot, kSlots> slots_;
    TCalcul calc_;
};

}  // namespace tolvex
