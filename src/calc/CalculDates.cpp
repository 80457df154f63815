/*
 * Converts formula text such as "2024/03/05 06:00" to a day-count stamp, and stamps back to text.
 * Reading tolerates quotes, stray blanks and missing parts: text is tidied, split at its
 * separators, and each part read as an integer. Combined text goes through the date and the time
 * reader separately, each picking its own half. Writing decodes the stamp and reports failure
 * through the return value.
 */
#include "calc/CalculDates.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

#include "base/DelphiDate.h"
#include "base/TextHelpers.h"

namespace tolvex {
namespace {

// Far beyond any date or time part that means something, small enough that
// the arithmetic below cannot overflow.
constexpr int64_t kPartLimit = 1000000000000LL;

// The search resumes after the inserted text, so a replacement is not scanned again and one pass
// over four blanks leaves two. An empty search text would never end.
void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size())) s.replace(p, from.size(), to);
}

// Each end is checked on its own, so an unpaired quote goes too. Blanks inside the quotes stay,
// which is why callers trim again.
std::string Unquote(std::string s) {
    s = Trim(s);
    if (!s.empty() && s.front() == '"') s.erase(0, 1);
    if (!s.empty() && s.back() == '"') s.pop_back();
    return s;
}

// The value of the leading sign and digits; the count of characters they
// take, 0 when there is no digit.
size_t LeadingInt(const std::string& s, int64_t& value) {
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) negative = s[i++] == '-';
    size_t first = i;
    int64_t v = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') {
        // Past the limit, further digits are still consumed but no longer added: the value stays
        // below 10^13 while the returned count covers the whole run.
        if (v < kPartLimit) v = v * 10 + (s[i] - '0');
        ++i;
    }
    value = negative ? -v : v;
    return i > first ? i : 0;
}

bool WholeInt(const std::string& s, int64_t& value) {
    // An empty text would match its own length of 0, hence the second test. The value is reset
    // because "12x" has already stored 12.
    if (LeadingInt(s, value) != s.size() || s.empty()) {
        value = 0;
        return false;
    }
    return true;
}

// The fallback serves only text without leading digits; "0" gives 0, and "7x" gives 7.
int64_t IntOr(const std::string& s, int64_t fallback) {
    int64_t v = 0;
    return LeadingInt(s, v) ? v : fallback;
}

}  // namespace

// Returns false only for a year above 9999. Text that does not start with a digit gives stamp 0
// and still counts as success.
bool DateTextToStamp(const std::string& text, long double& stamp) {
    std::string s = Unquote(text);
    ReplaceAll(s, " /", "/");
    ReplaceAll(s, "/ ", "/");
    s = Trim(s);
    stamp = 0;
    if (s.empty() || s[0] < '0' || s[0] > '9') return true;
    // Drops a time that follows the date.
    size_t blank = s.find(' ', 1);
    if (blank != std::string::npos) s.erase(blank);

    int64_t year = 1, month = 1, day = 1;
    size_t slash = s.find('/', 1);
    if (slash == std::string::npos) {
        year = IntOr(s, 1);
    } else {
        year = IntOr(s.substr(0, slash), 1);
        std::string rest = s.substr(slash + 1);
        size_t second = rest.size() > 1 ? rest.find('/', 1) : std::string::npos;
        if (second != std::string::npos) {
            month = IntOr(rest.substr(0, second), 1);
            day = IntOr(rest.substr(second + 1), 0);
        } else {
            day = IntOr(rest, 0);
        }
    }
    // Months outside 1 to 12 carry into the year: 2024/14 becomes 2025/2, 2024/0 becomes 2023/12
    // and 2024/-1 becomes 2023/11. The day is passed on as read.
    if (month <= 0) {
        year -= -month / 12 + 1;
        month = 12 - (-month % 12);
    } else if (month > 12) {
        year += (month - 1) / 12;
        month = (month - 1) % 12 + 1;
    }
    // Tested after the carry, since month 13 of 9999 also leaves the range.
    if (year > 9999) {
        stamp = kStampOfYear1;
        return false;
    }
    if (year <= 0) {
        stamp = kStampOfYear1;
        return true;
    }
    int64_t days = DateToDays(year, static_cast<int>(month), day);
    stamp = days < kStampOfYear1 ? kStampOfYear1 : days;
    return true;
}

long double TimeTextToStamp(const std::string& text) {
    std::string s = Unquote(text);
    s = Trim(s);
    while (s.find("  ") != std::string::npos) ReplaceAll(s, "  ", " ");
    // Runs of blanks are already single here, so one pass per side is enough. "10 : 30" must close
    // up first, or the cut at the first blank below would lose the hours.
    for (const char* sep : {"/", ":", "."}) {
        ReplaceAll(s, std::string(" ") + sep, sep);
        ReplaceAll(s, std::string(sep) + " ", sep);
    }
    size_t blank = s.find(' ', 1);
    if (blank != std::string::npos) s = Trim(s.substr(blank + 1));
    if (s.empty() || !(s[0] == '-' || (s[0] >= '0' && s[0] <= '9'))) return 0;

    // A part that ends the text must be a whole number; one cut off by its
    // separator counts with its leading digits.
    auto part = [](const std::string& p, bool endsText) {
        int64_t v = 0;
        if (endsText) {
            // A failed read leaves 0, so a date without a time counts as midnight instead of its
            // year being taken for hours. Likewise "10:3x" has 0 minutes, but "10:3x:5" has 3.
            WholeInt(p, v);
            return v;
        }
        LeadingInt(p, v);
        return v;
    };
    int64_t hours = 0, minutes = 0, seconds = 0, ms = 0;
    size_t c1 = s.find(':', 1);
    if (c1 == std::string::npos) {
        hours = part(s, true);
    } else {
        hours = part(s.substr(0, c1), false);
        std::string rest = s.substr(c1 + 1);
        size_t c2 = rest.find(':');
        if (c2 == std::string::npos) {
            minutes = part(rest, true);
        } else {
            minutes = part(rest.substr(0, c2), false);
            std::string sec = rest.substr(c2 + 1);
            size_t dot = sec.find('.');
            if (dot == std::string::npos) {
                seconds = part(sec, true);
            } else {
                seconds = part(sec.substr(0, dot), false);
                ms = part(sec.substr(dot + 1), false);
            }
        }
    }
    // Parts are not limited to their usual ranges: "25:00" gives slightly more than one day.
    long double total = hours * 3600000.0L + minutes * 60000.0L + seconds * 1000.0L + ms;
    return total / kMsPerDay;
}

// The separators decide: only ":" means a time, only "/" a date, both a date with time, and
// neither a date, so "2024" is a year.
bool DateTimeTextToStamp(const std::string& text, long double& stamp) {
    std::string s = Trim(text);
    if (s.find('/') == std::string::npos) {
        if (s.find(':') != std::string::npos) {
            stamp = TimeTextToStamp(s);
            return true;
        }
        return DateTextToStamp(s, stamp);
    }
    long double d = 0;
    if (!DateTextToStamp(s, d)) return false;
    if (s.find(':') == std::string::npos) {
        stamp = d;
        return true;
    }
    long double t = static_cast<double>(TimeTextToStamp(s));
    if (d >= 0) {
        stamp = d + t;
    } else if (t >= 0) {
        // Before day 0 the fraction still counts forward from midnight but carries the minus sign:
        // day -2 with 0.25 gives -2.25, not -1.75. Whole days in the time are added normally.
        stamp = d + std::trunc(t) - (t - std::trunc(t));
    } else {
        // A negative time before day 0: counted back from that day's midnight.
        stamp = LinearToStamp(d + t);
    }
    return true;
}

// When the stamp cannot be decoded, text keeps its previous content.
bool StampToDateText(long double stamp, std::string& text) {
    DateTimeParts p;
    if (!DecodeStamp(stamp, p)) return false;
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d/%02d/%02d", p.year, p.month, p.day);
    text = buf;
    return true;
}

bool StampToTimeText(long double stamp, std::string& text) {
    DateTimeParts p;
    if (!DecodeStamp(stamp, p)) return false;
    char buf[32];
    // TimeTextToStamp reads the last part as a whole number of milliseconds, so the padded "006"
    // comes back as 6.
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d.%03d", p.hour, p.minute, p.second, p.ms);
    text = buf;
    return true;
}

bool StampToDateTimeText(long double stamp, std::string& text) {
    std::string date, time;
    // Both halves are built in locals, so a failure leaves text untouched.
    if (!StampToDateText(stamp, date) || !StampToTimeText(stamp, time)) return false;
    text = date + " " + time;
    return true;
}

}  // namespace tolvex
