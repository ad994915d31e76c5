#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "level/InfoMap.hpp"
#include "platform/core/Component.hpp"
#include "platform/math/Vector.hpp"

// The wave director of an arcade level. This part of it reads the level file
// into wave records and converts grid slots to positions; playing the waves
// builds on it.
class DVLoadMap : public Cloneable<DVLoadMap> {
public:
    // Boss number of the running level, -1 = none.
    inline static std::int32_t idBoss = -1;
    // Number of waves of the running level.
    inline static std::int32_t countWave = 0;
    // Grid cell size and grid width used by the conversions; set from each wave as it starts.
    inline static float distance = 0.8f;
    inline static std::int32_t width = 7;

    std::string data;                  // text of the level file last read
    std::vector<InfoMap> listInfoMap;  // its waves, in file order
    // "Maps/Map7:12: message" lines of the last load that failed; empty after a good load.
    std::vector<std::string> loadErrors;

    // Resource path of a level's file: "Maps/Map" + level (Maps/Map7).
    static std::string LevelResourcePath(int level);

    // Reads the file of `level` (the current level of the save data) into
    // listInfoMap, sets idBoss when the file names a boss, and countWave. A file
    // that is missing, does not read or breaks the rules of a playable level
    // leaves no waves: every problem is logged as "FILE:LINE: message" and kept
    // in loadErrors, and false is returned so that no wave is started.
    bool LoadFullMap(int level);
    // The same for a level text already in hand; `source` names it in messages.
    bool LoadLevelText(std::string_view text, std::string_view source);

    // Local position of a chicken slot: rows grow downward, columns centred on
    // the holder. dis = -1 stands for the current distance.
    static Vector3 GridToVector(float dx, float dy, float dis);
    // Local position of a meteorite slot: columns are not scaled, rows grow upward.
    static Vector3 GridToVector2(float dx, float dy, float dis);

private:
    void Fail(std::vector<std::string> errors);
};
