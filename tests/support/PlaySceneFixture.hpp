#pragma once

// The play scene as the game builds it from its content, over a fresh process
// state and the repository as data folder. Errors logged meanwhile are kept in
// logErrors; a test that wants none checks them itself.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "enemies/DVChicken.hpp"
#include "level/DVGameManager.hpp"
#include "level/DVLoadMap.hpp"
#include "level/PathRegistry.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/io/Debug.hpp"
#include "platform/io/Resources.hpp"
#include "profile/GameData.hpp"
#include "scene/PlayLevel.hpp"
#include "support/LogCapture.hpp"
#include "support/ProcessState.hpp"
#include "support/TickUntil.hpp"

namespace support {

class PlaySceneFixture : public ::testing::Test {
protected:
    struct Options {
        std::uint64_t seed = 1;    // of the random generator
        bool playerInput = false;  // input comes from `input`, and the stored profile is loaded
        bool buildInSetUp = true;  // SetUp builds the level; otherwise a test calls BuildLevel
    };

    explicit PlaySceneFixture(Options options) : options_(options) {}

    support::LogCapture errorCapture{support::LogCapture::Keep::Errors};
    std::vector<std::string>& logErrors = errorCapture.lines;
    ScriptedInput input;
    Scene scene;  // after the set-up of the process-wide state, before the scene's objects
    PlayLevel level;

    void SetUp() override {
        ResetProcessState(options_.seed);
        previousDir_ = Resources::dataDirectory();
        Resources::SetDataDirectory(STARCOOP_SOURCE_DIR);
        if (options_.playerInput) {
            Input::Reset();
            Input::SetSource(&input);
            GameData::LoadProfile();
        }
        if (options_.buildInSetUp) BuildLevel();
    }

    void TearDown() override {
        if (options_.playerInput) {
            Input::SetSource(nullptr);
            Input::Reset();
        }
        Resources::SetDataDirectory(previousDir_);
        ResetProcessState();
    }

    // Builds the play scene into `scene` and `level`; each content error fails
    // the test. True when there was none.
    bool BuildLevel() {
        ContentErrors errors;
        level = BuildPlayLevel(scene, errors);
        for (const std::string& m : errors.messages) ADD_FAILURE() << m;
        return errors.empty();
    }

    // Ticks at 60 Hz until `done` holds or `seconds` have passed; whether it holds.
    template <class Pred>
    bool TickUntil(Pred done, float seconds) {
        return support::TickUntil(scene, done, seconds);
    }

    // The chickens under the wave director that are in play.
    std::vector<DVChicken*> LiveChickens() const {
        std::vector<DVChicken*> out;
        for (Transform* child : level.director->transform().children()) {
            if (!child->gameObject().activeInHierarchy()) continue;
            if (auto* c = child->gameObject().GetComponent<DVChicken>()) out.push_back(c);
        }
        return out;
    }

private:
    Options options_;
    std::string previousDir_;
};

}  // namespace support
