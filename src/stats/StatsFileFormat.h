#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "stats/StatsRecord.h"

namespace tolvex {

// What the statistics file's writer and reader share: the sections, the
// number fields of the key sections and the number forms.

enum class StatsSection { System, Axes, Outputs, Ref, RefStatData, SpindleData, IndepZ, ProbeCharData, Tools, Errors };

// "SYSTEM", "AXES" ...: the header is "[" + name + "]", the end line "[END" + name + "]".
const char* StatsSectionName(StatsSection s);
// The section whose header the text is (exact case); false for any other text.
bool StatsSectionOf(const std::string& text, StatsSection& s);

// One number of a key section. Counters kept in 64 bits that the file holds
// as 32-bit counters are read within the 32-bit range.
struct TStatsNumber {
    std::string key;
    std::variant<int32_t*, int64_t*, double*, long double*> field;
    bool nonNegative = true;  // a negative value read is refused
    bool counter32 = false;
};

// The number fields of [SYSTEM], [AXES], [OUTPUTS] or [REF], in the order
// written; the record's Outputs entries are created as needed.
std::vector<TStatsNumber> StatsNumbers(TRstatistic& r, StatsSection s);

// One list line of [REFSTATDATA]: "XDist", "Y2Sum" ...
struct TStatsHistoryList {
    std::string key;
    std::vector<TRefAxes>* history;
    size_t axis;
};
std::vector<TStatsHistoryList> StatsHistoryLists(TRstatistic& r);

// The number forms. F: 12 decimals trimmed ("5.0"); F4: four decimals;
// G: up to 15 significant digits, never with an exponent; D: the date
// "dd.mm.yyyy" followed by " hh:nn:ss" unless it is midnight. All with a
// decimal point whatever the locale.
std::string StatsF(long double v);
std::string StatsF4(long double v);
std::string StatsG(long double v);
std::string StatsD(double stamp);
// Reads a D text back; false when it is no such date.
bool ParseStatsDate(const std::string& text, double& stamp);

// A text written into the file loses its control characters, so that it
// cannot end its line or start another.
std::string StatsCleanText(const std::string& text);

}  // namespace tolvex
