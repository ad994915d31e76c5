#include "level/DVLoadMap.hpp"

#include <string>

#include "level/LevelFile.hpp"
#include "level/PathRegistry.hpp"
#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"

std::string DVLoadMap::LevelResourcePath(int level) { return "Maps/Map" + std::to_string(level); }

bool DVLoadMap::LoadFullMap(int level) {
    const std::string path = LevelResourcePath(level);
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        data.clear();
        Fail({path + ":0: the level file is missing or cannot be read"});
        return false;
    }
    data = std::move(*text);
    return LoadLevelText(data, path);
}

bool DVLoadMap::LoadLevelText(std::string_view text, std::string_view source) {
    listInfoMap.clear();
    LevelFile file = LevelFile::Parse(text);
    // Path names are checked once the registry is loaded; before that a path wave is taken on trust.
    const PathRegistry& paths = PathRegistry::Instance();
    if (paths.paths().empty()) {
        file.CheckRules();
    } else {
        file.CheckRules([&paths](std::string_view name) { return paths.Find(name) != nullptr; });
    }
    for (const std::string& w : LevelFile::Format(source, file.warnings)) Debug::LogWarning(w);
    if (!file.ok()) {
        Fail(LevelFile::Format(source, file.errors));
        return false;
    }
    loadErrors.clear();
    listInfoMap = std::move(file.waves);
    if (file.bossGiven()) idBoss = file.idBoss;
    countWave = static_cast<std::int32_t>(listInfoMap.size());
    return true;
}

void DVLoadMap::Fail(std::vector<std::string> errors) {
    for (const std::string& e : errors) Debug::LogError(e);
    loadErrors = std::move(errors);
    listInfoMap.clear();
    countWave = 0;
    idBoss = -1;
}

Vector3 DVLoadMap::GridToVector(float dx, float dy, float dis) {
    if (dis == -1.0f) dis = distance;
    return {dis * (dx - static_cast<float>(width) * 0.5f), -(dis * dy), 0};
}

Vector3 DVLoadMap::GridToVector2(float dx, float dy, float dis) {
    if (dis == -1.0f) dis = distance;
    return {dx - static_cast<float>(width) * 0.5f, dis * dy, 0};
}
