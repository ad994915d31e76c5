/*
 * Turns the achievements document into two lists of quest rows. LoadQuestContent finds the text,
 * ParseQuestContent parses it, and ReadRows checks each list against its own set of types.
 * Failures go to `errors` and lead to empty lists or corrected rows, not to an exception.
 */
#include "scene/ProgressContent.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>

#include "platform/io/Resources.hpp"

namespace {
constexpr const char* kFile = "content/achievements.json";
// Matched exactly, including case, so these spellings must equal those in the document. TypeIcon
// in ProgressPages.cpp tests for the same strings.
constexpr std::array kAchievementTypes{"KillEnermies", "Victory", "Defeat", "KillBoss", "PassLevel", "TimeEndless"};
constexpr std::array kDailyTypes{"Arcade", "Endless", "All"};

template <std::size_t N>
bool Known(const std::array<const char*, N>& types, const std::string& type) {
    // `type` is a std::string, so this compares text and not pointers.
    return std::any_of(types.begin(), types.end(), [&](const char* t) { return type == t; });
}

template <std::size_t N>
std::vector<QuestRow> ReadRows(const nlohmann::json& doc, const char* list, const std::array<const char*, N>& types,
                               const std::string& file, ContentErrors& errors) {
    std::vector<QuestRow> rows;
    auto it = doc.find(list);
    if (it == doc.end() || !it->is_array()) {
        errors.Add(fmt::format("{}: \"{}\" must be an array of rows", file, list));
        return rows;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
        const nlohmann::json& item = (*it)[i];
        const std::string where = fmt::format("{}: {}[{}]", file, list, i);
        QuestRow row;
        if (!item.is_object()) {
            errors.Add(where + ": a row must be an object");
            // A default row holds the place so that later rows keep their index: in [a, 5, b], b
            // stays at index 2.
            rows.push_back(row);
            continue;
        }
        FieldReader reader{item, where, errors};
        reader.Read("Type", row.Type);
        reader.Read("Num", row.Num);
        reader.Read("NumCoin", row.NumCoin);
        reader.Read("AchievementName", row.AchievementName);
        if (!Known(types, row.Type))
            errors.Add(fmt::format("{}: unknown Type \"{}\"; the row shows nothing", where, row.Type));
        if (row.Num < 1) {
            errors.Add(fmt::format("{}: Num {} must be at least 1; read as 1", where, row.Num));
            row.Num = 1;
        }
        if (row.NumCoin < 0) {
            errors.Add(fmt::format("{}: NumCoin {} must not be negative; read as 0", where, row.NumCoin));
            row.NumCoin = 0;
        }
        rows.push_back(std::move(row));
    }
    return rows;
}
}  // namespace

QuestContent ParseQuestContent(const std::string& text, const std::string& file, ContentErrors& errors) {
    QuestContent content;
    // The last argument turns exceptions off. Broken text then gives a discarded value, which the
    // next check catches.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        errors.Add(file + ": not a JSON object; no achievements or daily quests");
        return content;
    }
    content.achievements = ReadRows(doc, "Achievements", kAchievementTypes, file, errors);
    content.dailyQuests = ReadRows(doc, "DailyQuests", kDailyTypes, file, errors);
    return content;
}

QuestContent LoadQuestContent(ContentErrors& errors) {
    const std::string path = Resources::Resolve(kFile);
    // The resolved path serves only as a test that the file exists; the text is loaded by its
    // content name.
    auto text = path.empty() ? std::nullopt : Resources::LoadText(kFile);
    if (!text) {
        errors.Add(std::string(kFile) + ": missing; no achievements or daily quests");
        return {};
    }
    return ParseQuestContent(*text, kFile, errors);
}
