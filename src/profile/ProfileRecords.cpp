#include "profile/ProfileRecords.hpp"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>

using Json = nlohmann::ordered_json;

namespace {
// Reads the members of one record object; a bad member throws with the record and member named.
class MemberReader {
public:
    MemberReader(const Json& json, const char* record) : json_(json), record_(record) {
        if (!json.is_object()) {
            throw std::invalid_argument(fmt::format("a {} record is {}, not an object", record, json.type_name()));
        }
    }

    void Read(const char* member, std::string& out) const {
        if (const Json* value = Find(member)) {
            if (!value->is_string()) Fail(member, *value, "a string");
            out = value->get<std::string>();
        }
    }

    void Read(const char* member, bool& out) const {
        if (const Json* value = Find(member)) {
            if (!value->is_boolean()) Fail(member, *value, "true or false");
            out = value->get<bool>();
        }
    }

    void Read(const char* member, int& out) const {
        const Json* value = Find(member);
        if (!value) return;
        constexpr double kMin = std::numeric_limits<int>::min();
        constexpr double kMax = std::numeric_limits<int>::max();
        if (value->is_number_unsigned()) {
            auto n = value->get<std::uint64_t>();
            if (n <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) {
                out = static_cast<int>(n);
                return;
            }
        } else if (value->is_number_integer()) {
            auto n = value->get<std::int64_t>();
            if (n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max()) {
                out = static_cast<int>(n);
                return;
            }
        } else if (value->is_number_float()) {
            // Another writer may have written 5000 as 5000.0.
            double d = value->get<double>();
            if (std::trunc(d) == d && d >= kMin && d <= kMax) {
                out = static_cast<int>(d);
                return;
            }
        }
        Fail(member, *value, "a 32-bit integer");
    }

    template <class T>
    void Read(const char* member, std::vector<T>& out) const {
        if (const Json* value = Find(member)) {
            if (!value->is_array()) Fail(member, *value, "an array");
            out = value->get<std::vector<T>>();
        }
    }

private:
    // The member, or nullptr when it is missing or null.
    const Json* Find(const char* member) const {
        auto it = json_.find(member);
        if (it == json_.end() || it->is_null()) return nullptr;
        return &*it;
    }

    [[noreturn]] void Fail(const char* member, const Json& value, const char* expected) const {
        throw std::invalid_argument(
            fmt::format("{} member \"{}\" is {}, not {}", record_, member, value.dump(), expected));
    }

    const Json& json_;
    const char* record_;
};
}  // namespace

void to_json(Json& json, const ShipInfo& r) {
    json = Json{{"Name", r.Name}, {"IsBougth", r.IsBougth}, {"CoinPrice", r.CoinPrice}};
}

void from_json(const Json& json, ShipInfo& r) {
    MemberReader reader(json, "ShipInfo");
    ShipInfo read;
    reader.Read("Name", read.Name);
    reader.Read("IsBougth", read.IsBougth);
    reader.Read("CoinPrice", read.CoinPrice);
    r = std::move(read);
}

void to_json(Json& json, const BulletInfor& r) {
    json = Json{{"BulletName", r.BulletName}, {"BulletLevel", r.BulletLevel}};
}

void from_json(const Json& json, BulletInfor& r) {
    MemberReader reader(json, "BulletInfor");
    BulletInfor read;
    reader.Read("BulletName", read.BulletName);
    reader.Read("BulletLevel", read.BulletLevel);
    r = std::move(read);
}

void to_json(Json& json, const LevelInfor& r) { json = Json{{"IsOpen", r.IsOpen}, {"HighScore", r.HighScore}}; }

void from_json(const Json& json, LevelInfor& r) {
    MemberReader reader(json, "LevelInfor");
    LevelInfor read;
    reader.Read("IsOpen", read.IsOpen);
    reader.Read("HighScore", read.HighScore);
    r = read;
}

void to_json(Json& json, const PlayerSettingInfor& r) {
    json = Json{{"TotalScore", r.TotalScore}, {"ShipInfor", r.ShipInfor}, {"BulletInfors", r.BulletInfors}};
}

void from_json(const Json& json, PlayerSettingInfor& r) {
    MemberReader reader(json, "PlayerSettingInfor");
    PlayerSettingInfor read;
    reader.Read("TotalScore", read.TotalScore);
    reader.Read("ShipInfor", read.ShipInfor);
    reader.Read("BulletInfors", read.BulletInfors);
    r = std::move(read);
}
