#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

class DVLoadMap;
class Scene;

// Fills the pools of the play scene's templates when a level loads, to the most
// objects of each that the level has in play at once, so that play itself hands
// out parked objects and copies nothing. The pools of the kinds a level flies
// (chickens, meteorites, its boss) hold that level's peak and no more: a kind
// the last level flew and this one does not goes, so memory follows the level
// played instead of gathering every kind met since the start. The other pools
// (bullets, effects, items) keep what they hold from one level to the next.
namespace PoolPrefill {
// Chickens and meteorites by kind come from the level's waves (a wave starts
// once the one before is cleared, so the largest wave of a kind is its peak),
// the level's boss from its file; the other pools (bullets, effects, items,
// boss bullets) from the peaks measured over every level and endless runs
// played by the autopilot (bench/AutopilotLevelBench.cpp prints them with
// STARCOOP_POOL_SIZES=1), with a margin. `endless` fills for an endless run,
// whose waves are made as it goes: every chicken kind to the endless peak.
void ForLevel(DVLoadMap& director, bool endless);
// How many times ForLevel has run in this process (a benchmark starts counting steady play after it).
int Fills();
// Every pool of the scene's templates, by pooled class, with its size.
std::vector<std::pair<std::string, std::size_t>> Sizes(const Scene& scene);
}  // namespace PoolPrefill
