#pragma once

// The game scene as the game builds it: the play level with the front end over
// it, on a fresh profile, with scripted input. The first frame has not run yet.

#include <gtest/gtest.h>

#include "frontend/PageManager.hpp"
#include "platform/clock/DateTime.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/RectTransform.hpp"
#include "scene/FrontEnd.hpp"
#include "services/admanager.hpp"
#include "support/PlaySceneFixture.hpp"

class FrontEndFixture : public support::PlaySceneFixture {
protected:
    FrontEndFixture() : PlaySceneFixture({.playerInput = true, .buildInSetUp = false}) {}

    FrontEnd fe;

    void SetUp() override {
        DateTime::SetNowForTests(DateTime{2024, 3, 9, 10, 0, 0});
        PlaySceneFixture::SetUp();
        BuildLevel();
        ContentErrors errors;
        fe = BuildFrontEnd(scene, level, errors);
        for (const std::string& m : errors.messages) ADD_FAILURE() << m;
    }
    void TearDown() override {
        admanager::SetProvider(nullptr);
        DateTime::SetNowForTests(std::nullopt);
        PlaySceneFixture::TearDown();
    }

    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s * 60 + 0.5f); ++i) scene.Tick(1.0f / 60);
    }
    // A mouse click in the middle of a widget.
    void Click(const RectTransform& rect) {
        const Vector2 at = rect.LocalToScreen(rect.rect().center());
        input.MouseMove(at);
        scene.Tick(1.0f / 60);
        input.MouseDown();
        scene.Tick(1.0f / 60);
        input.MouseUp();
        scene.Tick(1.0f / 60);
    }
};
