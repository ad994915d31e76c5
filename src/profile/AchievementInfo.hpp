#pragma once

#include <nlohmann/json_fwd.hpp>

// The stored state of one achievement or daily-quest row. Record i of a list
// belongs to row i, so rows are only ever appended to the content, never
// reordered. Written as {"Unlocked":false,"Claimed":false}; a missing member
// keeps false, a member that is not true/false makes the read fail.
struct AchievementInfo {
    bool Unlocked = false;  // the counter reached the row's target
    bool Claimed = false;   // the reward was paid

    bool operator==(const AchievementInfo&) const = default;
};

void to_json(nlohmann::ordered_json& json, const AchievementInfo& record);
void from_json(const nlohmann::ordered_json& json, AchievementInfo& record);
