#pragma once

#include <string>
#include <vector>

#include "profile/QuestRow.hpp"
#include "scene/ComponentRegistry.hpp"

// The rows of the achievements page, read from content/achievements.json.
struct QuestContent {
    std::vector<QuestRow> achievements;
    std::vector<QuestRow> dailyQuests;
};

// Reads the rows document `text` (named `file` in messages). A row with an
// unknown Type, a target below 1 or a negative reward is reported in `errors`
// and kept with the sound value (an unknown Type stays: the row shows nothing,
// and the rows after it keep their stored records).
QuestContent ParseQuestContent(const std::string& text, const std::string& file, ContentErrors& errors);
// content/achievements.json from the data folder; a missing or broken file is reported and gives no rows.
QuestContent LoadQuestContent(ContentErrors& errors);
