#pragma once
#include <string>

#include "base/KeyValueSplit.h"

namespace tolvex {

// One line of the machine configuration file as its reader sees it.
struct CfgLine {
    std::string key;     // upper-cased, leading blanks removed; blanks before "=" stay
    std::string raw;     // everything after the first "=", unchanged
    std::string word;    // raw upper-cased and cut before its first blank
    bool hasValue = false;   // the line holds "="; a line without one matches no key
};

// The machine configuration reader's own splitter: the key is the text before
// the first "=". A line without "=" keeps the previous raw value and word.
void ReadCfgLine(const std::string& line, CfgLine& out);

}  // namespace tolvex
