#include "profile/AchievementInfo.hpp"

#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

using Json = nlohmann::ordered_json;

namespace {
void ReadFlag(const Json& json, const char* member, bool& out) {
    auto it = json.find(member);
    if (it == json.end() || it->is_null()) return;
    if (!it->is_boolean()) {
        throw std::invalid_argument(fmt::format("the member \"{}\" of an achievement record is {}, not true or false",
                                                member, it->type_name()));
    }
    out = it->get<bool>();
}
}  // namespace

void to_json(Json& json, const AchievementInfo& record) {
    json = Json::object();
    json["Unlocked"] = record.Unlocked;
    json["Claimed"] = record.Claimed;
}

void from_json(const Json& json, AchievementInfo& record) {
    if (!json.is_object()) {
        throw std::invalid_argument(fmt::format("an achievement record is {}, not an object", json.type_name()));
    }
    ReadFlag(json, "Unlocked", record.Unlocked);
    ReadFlag(json, "Claimed", record.Claimed);
    // A claimed record was unlocked first; a hand-edited one that says otherwise is read as both.
    if (record.Claimed) record.Unlocked = true;
}
