/*
 * Builds a scene and an autopilot run for a given seed and takes both down after the test. SetUp
 * sets only the data directory, so a test must call Build before it uses scene or run. Calling
 * Build again starts afresh, which lets one test play several seeds.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "autopilot/AutopilotRun.hpp"
#include "level/DVGameManager.hpp"
#include "level/PathRegistry.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"
#include "profile/GameData.hpp"
#include "support/LogCapture.hpp"
#include "support/ProcessState.hpp"

// A fresh process state and play scene with the autopilot ready to play a level.
class AutopilotFixture : public ::testing::Test {
protected:
    std::string previousDir;
    support::LogCapture errorCapture{support::LogCapture::Keep::Errors};
    std::vector<std::string>& logErrors = errorCapture.lines;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<AutopilotRun> run;

    // Builds the scene with the random generator seeded with `seed`.
    void Build(std::uint64_t seed) {
        // The run was built on the scene by reference, so it goes first.
        run.reset();
        scene.reset();
        ResetProcessState(seed);
        GameData::LoadProfile();
        scene = std::make_unique<Scene>();
        ContentErrors errors;
        run = std::make_unique<AutopilotRun>(*scene, errors);
        // Content errors fail the test but do not stop it.
        for (const std::string& m : errors.messages) ADD_FAILURE() << m;
    }

    void SetUp() override {
        previousDir = Resources::dataDirectory();
        Resources::SetDataDirectory(STARCOOP_SOURCE_DIR);
    }
    void TearDown() override {
        run.reset();
        scene.reset();
        Resources::SetDataDirectory(previousDir);
        ResetProcessState();
    }
};
