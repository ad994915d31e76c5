/*
 * The Read methods here share one path: Find looks the member up, an absent one leaves `out`
 * alone, and a value is assigned only after its type is tested, with Fail throwing otherwise. The
 * reader keeps a reference to the JSON and the pointer to the record name, so both must outlive
 * it.
 */
#include "profile/RecordReader.hpp"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace {
constexpr std::size_t kShownValue = 40;  // a longer value is cut in messages
}  // namespace

RecordReader::RecordReader(const Json& json, const char* record) : json_(json), record_(record) {
    if (!json.is_object()) {
        throw std::invalid_argument(fmt::format("the {} record is {}, not an object", record, json.type_name()));
    }
}

void RecordReader::Read(const char* member, std::string& out) const {
    if (const Json* value = Find(member)) {
        if (!value->is_string()) Fail(member, *value, "a string");
        out = value->get<std::string>();
    }
}

void RecordReader::Read(const char* member, bool& out) const {
    if (const Json* value = Find(member)) {
        if (!value->is_boolean()) Fail(member, *value, "true or false");
        out = value->get<bool>();
    }
}

void RecordReader::Read(const char* member, int& out) const {
    const Json* value = Find(member);
    if (!value) return;
    constexpr std::int64_t kMin = std::numeric_limits<int>::min();
    constexpr std::int64_t kMax = std::numeric_limits<int>::max();
    // Has to precede is_number_integer, which is also true for unsigned values; read as int64, a
    // huge one could turn negative. 3000000000 lands here, exceeds 2147483647 and falls through to
    // Fail.
    if (value->is_number_unsigned()) {
        const auto n = value->get<std::uint64_t>();
        if (n <= static_cast<std::uint64_t>(kMax)) {
            out = static_cast<int>(n);
            return;
        }
    } else if (value->is_number_integer()) {
        const auto n = value->get<std::int64_t>();
        if (n >= kMin && n <= kMax) {
            out = static_cast<int>(n);
            return;
        }
    } else if (value->is_number_float()) {
        const double d = value->get<double>();
        // 5000.0 passes and 2.5 does not. The range is tested before the cast because converting a
        // double that does not fit an int is undefined.
        if (std::trunc(d) == d && d >= static_cast<double>(kMin) && d <= static_cast<double>(kMax)) {
            out = static_cast<int>(d);
            return;
        }
    }
    Fail(member, *value, "a 32-bit integer");
}

const RecordReader::Json* RecordReader::Find(const char* member) const {
    auto it = json_.find(member);
    // Treating null as absent here gives every Read the same rule.
    if (it == json_.end() || it->is_null()) return nullptr;
    return &*it;
}

void RecordReader::Fail(const char* member, const Json& value, const char* expected) const {
    // A text that is not UTF-8 is shown with replacement characters rather than failing again.
    std::string shown = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    // A 50-byte value keeps its first 37 bytes plus the dots, 40 in all.
    if (shown.size() > kShownValue) shown.replace(kShownValue - 3, std::string::npos, "...");
    throw std::invalid_argument(fmt::format("the {} member \"{}\" is {}, not {}", record_, member, shown, expected));
}
