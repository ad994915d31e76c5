#pragma once

#include <cstdint>

class Scene;

// A fingerprint of the play state: the random generator, the game state, score
// and coins, and the name and world position of every active object of the
// play field (user-interface widgets are left out). Two runs
// that went the same way have the same checksum at the same tick; the first tick
// where they differ is where one of them went another way.
std::uint64_t PlayStateChecksum(const Scene& scene);
