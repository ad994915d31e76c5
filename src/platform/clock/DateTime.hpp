#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A local calendar date and time, to the second. Texts use one fixed culture so
// that what is stored can always be read back: short date "MM/dd/yyyy" and long
// time "HH:mm:ss" (24-hour clock).
struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    // The local time now, or the time a test has fixed.
    static DateTime Now();
    // Fixes Now() for tests; nothing restores the system clock.
    static void SetNowForTests(std::optional<DateTime> fixed);

    std::string ToShortDateString() const;
    std::string ToLongTimeString() const;
    // "MM/dd/yyyy HH:mm:ss".
    std::string ToString() const;
    // Reads ToString(), ToShortDateString() or "yyyy-MM-dd HH:mm:ss"; nothing on bad text.
    static std::optional<DateTime> Parse(std::string_view text);

    DateTime Date() const { return {year, month, day, 0, 0, 0}; }
    DateTime AddSeconds(std::int64_t seconds) const;
    DateTime AddDays(int days) const { return AddSeconds(static_cast<std::int64_t>(days) * 86400); }
    // Seconds from `earlier` to this.
    std::int64_t SecondsSince(const DateTime& earlier) const;

    bool operator==(const DateTime&) const = default;
    auto operator<=>(const DateTime&) const = default;

private:
    std::int64_t ToSerial() const;  // seconds since 1970-01-01 on the proleptic calendar
    static DateTime FromSerial(std::int64_t s);
};
