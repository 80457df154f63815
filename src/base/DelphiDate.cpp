/*
 * Converts between calendar dates and date numbers. The two civil-date functions count from
 * 1970-01-01 and the public ones shift that to day 0 of the stamps. Decoding and encoding then add
 * the time of day, whose fraction is stored without regard to the sign of the day. Plain day
 * counts must go through LinearToStamp before they are decoded.
 */
#include "base/DelphiDate.h"

#include <cmath>
#include <cstdio>

#include "platform/WallClock.h"

namespace tolvex {
namespace {

// Days of 1899-12-30 counted from 1970-01-01.
constexpr int64_t kEpochOffset = -25569;

// Days from 1970-01-01 of a civil date (month 1..12): the usual era-based
// count with March as the first month, which puts the leap day last.
int64_t DaysFromCivil(int64_t y, int m, int64_t d) {
    // January and February count as the end of the year before. For 1970-01-01 this gives year
    // 1969, era 4, year of era 369 and day of year 306, which ends in 0.
    y -= m <= 2;
    // Division truncates toward zero, so negative years are shifted first to make the era round
    // down.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

// Inverse of DaysFromCivil, with the same 400-year eras of 146097 days.
void CivilFromDays(int64_t z, int64_t& y, int& m, int& d) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March, so 10 and 11 are January and February, and the year goes up by
    // one for them.
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = yoe + era * 400 + (m <= 2);
}

}  // namespace

bool IsLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int64_t year, int month) {
    static const int days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

int64_t DateToDays(int64_t year, int month, int64_t day) {
    // The day is added outside the calendar formula, so values beyond the month's length simply
    // run on into neighbouring months.
    return DaysFromCivil(year, month, 1) - kEpochOffset + day - 1;
}

bool DaysToDate(int64_t days, int& year, int& month, int& day) {
    // Checked before anything is written, so a refused day leaves the outputs unchanged and the
    // year fits an int.
    if (days < kStampOfYear1 || days > kStampOfYear9999) return false;
    int64_t y = 0;
    CivilFromDays(days + kEpochOffset, y, month, day);
    year = static_cast<int>(y);
    return true;
}

bool DecodeStamp(long double stamp, DateTimeParts& parts) {
    if (!std::isfinite(stamp)) return false;
    // A coarse bound that keeps the cast to an integer in range; DaysToDate makes the exact check.
    if (stamp < kStampOfYear1 - 1 || stamp > kStampOfYear9999 + 1) return false;
    long double whole = std::trunc(stamp);
    int64_t days = static_cast<int64_t>(whole);
    // The fraction is taken as a magnitude: -1.25 splits into day -1 and 21600000 ms, which is
    // 06:00.
    int64_t ms = std::llround(std::fabs(stamp - whole) * kMsPerDay);
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        days += stamp < 0 ? -1 : 1;
    }
    if (!DaysToDate(days, parts.year, parts.month, parts.day)) return false;
    parts.hour = static_cast<int>(ms / 3600000);
    parts.minute = static_cast<int>(ms / 60000 % 60);
    parts.second = static_cast<int>(ms / 1000 % 60);
    parts.ms = static_cast<int>(ms % 1000);
    return true;
}

long double EncodeStamp(const DateTimeParts& parts) {
    long double days = DateToDays(parts.year, parts.month, parts.day);
    long double time =
        (parts.hour * 3600000.0L + parts.minute * 60000.0L + parts.second * 1000.0L + parts.ms) / kMsPerDay;
    return days >= 0 ? days + time : days - time;
}

long double LinearToStamp(long double linear) {
    if (linear >= 0) return linear;
    long double days = std::floor(linear);
    // Floor makes the time count forward: -0.75 is day -1 plus 0.25, which becomes the stamp
    // -1.25.
    long double time = linear - days;
    return time == 0 ? days : days - time;
}

long double NowStamp() {
    const LocalDateTime t = LocalNow();
    DateTimeParts p;
    p.year = t.year; p.month = t.month; p.day = t.day;
    p.hour = t.hour; p.minute = t.minute; p.second = t.second; p.ms = t.ms;
    return EncodeStamp(p);
}

std::string ShortDateText() {
    const LocalDateTime now = LocalNow();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d.%02d.%04d", now.day, now.month, now.year);
    return buf;
}

}  // namespace tolvex
