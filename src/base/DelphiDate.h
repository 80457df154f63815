#pragma once
#include <cstdint>
#include <string>

namespace tolvex {

// The date number shared with the job and configuration files: days since
// 1899-12-30 (day 0), the time of day as the fraction. Below 0 the fraction
// counts away from zero, so 1899-12-29 06:00 is -1.25.
constexpr int64_t kStampOfYear1 = -693593;   // 0001-01-01
constexpr int64_t kStampOfYear9999 = 2958465;  // 9999-12-31
constexpr int64_t kMsPerDay = 86400000;

struct DateTimeParts {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0, ms = 0;
};

bool IsLeapYear(int64_t year);
int DaysInMonth(int64_t year, int month);  // month 1..12

// Day number of a proleptic Gregorian date (month 1..12, any day: day 0 is
// the last day of the month before). Valid for any year the int64 holds.
int64_t DateToDays(int64_t year, int month, int64_t day);
// Inverse; false outside the years 1..9999.
bool DaysToDate(int64_t days, int& year, int& month, int& day);

// Splits a stamp into its date and time of day, with the milliseconds
// rounded; false outside the years 1..9999 or for a value that is no number.
bool DecodeStamp(long double stamp, DateTimeParts& parts);
long double EncodeStamp(const DateTimeParts& parts);

// A moment given as a plain day count (the time of day counting forward from
// midnight even before day 0) turned into the stamp form.
long double LinearToStamp(long double linear);

// The local time now (platform/WallClock.h) as a date number.
long double NowStamp();

// Today as "dd.mm.yyyy", the date of the logs' run separator lines.
std::string ShortDateText();

}  // namespace tolvex
