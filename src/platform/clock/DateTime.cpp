/*
 * Converts between calendar fields, fixed-format text and a serial count of seconds since
 * 1970-01-01. AddSeconds and SecondsSince both go through the serial, which DaysFromCivil builds
 * and CivilFromDays takes apart. The serial knows no time zone or daylight saving, so each day
 * counts as 86400 seconds. Text passes Valid before Parse returns it.
 */
#include "platform/clock/DateTime.hpp"

#include <fmt/format.h>

#include <ctime>

namespace {
std::optional<DateTime>& Fixed() {
    static std::optional<DateTime> fixed;
    return fixed;
}

// Days from 1970-01-01 to y-m-d (civil calendar).
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Years run from March here, so a leap day comes last and January and February belong to the
    // year before. For 1970-01-01: y = 1969, era = 4, yoe = 369, doy = 306, doe = 135080, and 4 *
    // 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = static_cast<int>(y - era * 400);
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
    z += 719468;
    // Integer division truncates towards zero; the shift for negative z makes it round down, which
    // keeps doe within 0 .. 146096.
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = static_cast<int>(z - era * 146097);
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp + (mp < 10 ? 3 : -9);
    y = static_cast<int>(yoe + era * 400) + (m <= 2);
}

int DaysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

bool Valid(const DateTime& t) {
    // The month is tested before DaysInMonth runs, since month 0 or 13 would index outside its
    // table.
    return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
           t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour < 24 && t.minute >= 0 && t.minute < 60 &&
           t.second >= 0 && t.second < 60;
}
}  // namespace

DateTime DateTime::Now() {
    if (Fixed()) return *Fixed();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

void DateTime::SetNowForTests(std::optional<DateTime> fixed) { Fixed() = fixed; }

std::string DateTime::ToShortDateString() const { return fmt::format("{:02}/{:02}/{:04}", month, day, year); }
std::string DateTime::ToLongTimeString() const { return fmt::format("{:02}:{:02}:{:02}", hour, minute, second); }
std::string DateTime::ToString() const { return ToShortDateString() + " " + ToLongTimeString(); }

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    const std::string s(text);
    DateTime t;
    int consumed = 0;
    if (std::sscanf(s.c_str(), "%d/%d/%d %d:%d:%d%n", &t.month, &t.day, &t.year, &t.hour, &t.minute, &t.second,
                    &consumed) == 6 ||
        std::sscanf(s.c_str(), "%d-%d-%d %d:%d:%d%n", &t.year, &t.month, &t.day, &t.hour, &t.minute, &t.second,
                    &consumed) == 6) {
        // %n stored how far the scan got, so trailing text after a full match is refused.
        if (static_cast<std::size_t>(consumed) == s.size() && Valid(t)) return t;
        return std::nullopt;
    }
    // The failed scans may have filled some fields; starting afresh leaves date-only text at
    // midnight.
    t = DateTime{};
    if (std::sscanf(s.c_str(), "%d/%d/%d%n", &t.month, &t.day, &t.year, &consumed) == 3 &&
        static_cast<std::size_t>(consumed) == s.size() && Valid(t)) {
        return t;
    }
    return std::nullopt;
}

std::int64_t DateTime::ToSerial() const {
    return DaysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSerial(std::int64_t s) {
    std::int64_t days = s / 86400;
    std::int64_t rest = s % 86400;
    // Keeps the time of day non-negative: s = -1 gives days = -1 and rest = 86399, which is
    // 1969-12-31 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    DateTime t;
    CivilFromDays(days, t.year, t.month, t.day);
    t.hour = static_cast<int>(rest / 3600);
    t.minute = static_cast<int>(rest % 3600 / 60);
    t.second = static_cast<int>(rest % 60);
    return t;
}

DateTime DateTime::AddSeconds(std::int64_t seconds) const { return FromSerial(ToSerial() + seconds); }
std::int64_t DateTime::SecondsSince(const DateTime& earlier) const { return ToSerial() - earlier.ToSerial(); }
