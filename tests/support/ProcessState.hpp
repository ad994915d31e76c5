#pragma once

// Puts the process-wide game state back to a fresh start, so a test does not
// see what an earlier test left behind: the random generator, the settings
// store (in memory), the profile and play state, the kill counters, the named
// paths, the quit request, the level hooks, the wave position, the time scale
// and the game state.
// Fixtures call it in SetUp and again in TearDown, so that a test without this
// kit that runs next in the same process starts clean too.

#include <cstdint>

#include "level/DVGameManager.hpp"
#include "level/DVLoadMap.hpp"
#include "level/PathRegistry.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/Time.hpp"
#include "platform/random/Random.hpp"
#include "platform/store/SettingsStore.hpp"
#include "player/DVPlayerController.hpp"
#include "profile/AchievementStatistic.hpp"
#include "profile/DailyQuestStatistic.hpp"
#include "profile/GameData.hpp"

inline void ResetProcessState(std::uint64_t seed = 1) {
    Random::InitState(seed);
    SettingsStore::Instance().OpenInMemory();
    GameData::ResetForTests();
    AchievementStatistic::ResetForTests();
    DailyQuestStatistic::ResetForTests();
    PathRegistry::Instance().Clear();
    Application::ResetQuit();
    DVLoadMap::OnLevelLoadFailed = nullptr;
    // A level played to its end leaves its last wave here; a test that loads
    // level text and its waves by hand starts from the first.
    DVLoadMap::currentWave = 1;
    DVLoadMap::isDone = false;
    DVPlayerController::isDie = false;
    Time::timeScale = 1;
    DVGameManager::stateGame = StateGame::Play;
}
