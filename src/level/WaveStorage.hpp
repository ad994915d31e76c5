#pragma once

#include <vector>

#include "level/InfoMap.hpp"

// The wave in play (DVLoadMap::infoMap) is a copy of one of the level's waves.
// Copied plainly, each grid row beyond the rows the wave before had would be a
// new allocation; WaveStorage copies a wave into the storage of the one before,
// which was given room, when the level loaded, for the level's largest wave.
class WaveStorage {
public:
    // Room in `into`, and rows in reserve, for a copy of any of `waves`; the value of `into` is unchanged.
    void Reserve(const std::vector<InfoMap>& waves, InfoMap& into);
    // into = wave, in into's storage. `wave` ends as it was (its grid is lent out during the copy).
    void Copy(InfoMap& wave, InfoMap& into);

private:
    std::vector<std::vector<InfoEnemy>> spareRows_;
};
