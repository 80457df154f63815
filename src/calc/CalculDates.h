#pragma once
#include <string>

namespace tolvex {

// Date and time texts of the calculator: "2024/03/05", "07:05:09.045" and the
// two joined by one blank. Stamps are date numbers (base/DelphiDate.h).

// False (and the stamp of 0001-01-01) for a year beyond 9999.
bool DateTextToStamp(const std::string& text, long double& stamp);
long double TimeTextToStamp(const std::string& text);
bool DateTimeTextToStamp(const std::string& text, long double& stamp);

// False when the stamp lies outside the years 1..9999.
bool StampToDateText(long double stamp, std::string& text);
bool StampToTimeText(long double stamp, std::string& text);
bool StampToDateTimeText(long double stamp, std::string& text);

}  // namespace tolvex
