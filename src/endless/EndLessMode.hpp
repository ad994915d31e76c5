#pragma once

#include <vector>

#include "platform/core/Component.hpp"

// The endless wave generator; its spawners come with endless mode. This holds
// what the wave director and the chickens use so far.
class EndLessMode : public Cloneable<EndLessMode> {
public:
    inline static EndLessMode* Instance = nullptr;
    // Live chickens per spawner kind (index 0 = kind 1).
    std::vector<int> NumChickens = std::vector<int>(5, 0);

    // Begins an endless run.
    void StartGame() {}
    // Ends the endless run: its tasks stop.
    void StopGame() { StopAllCoroutines(); }
};
