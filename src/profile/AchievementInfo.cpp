#include "profile/AchievementInfo.hpp"

#include <nlohmann/json.hpp>

#include "profile/RecordReader.hpp"

using Json = nlohmann::ordered_json;

void to_json(Json& json, const AchievementInfo& record) {
    json = Json::object();
    json["Unlocked"] = record.Unlocked;
    json["Claimed"] = record.Claimed;
}

void from_json(const Json& json, AchievementInfo& record) {
    RecordReader reader(json, "achievement");
    reader.Read("Unlocked", record.Unlocked);
    reader.Read("Claimed", record.Claimed);
    // A claimed record was unlocked first; a hand-edited one that says otherwise is read as both.
    if (record.Claimed) record.Unlocked = true;
}
