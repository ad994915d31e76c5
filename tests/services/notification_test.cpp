/*
 * Shows toasts through the static call and steps time in chosen amounts, reading text, position
 * and visibility back from the fixture's manager.
 */
#include <gtest/gtest.h>

#include "frontend/FrontEndFixture.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Text.hpp"
#include "services/NotificationManager.hpp"

namespace {
using Toast = FrontEndFixture;
}

TEST_F(Toast, ShowsTheTitleOverTheContentAndSlidesOnRealTime) {
    scene.Tick(1.0f / 60);
    NotificationManager& toasts = *fe.toasts;
    EXPECT_FALSE(toasts.ObjNotification->activeSelf()) << "hidden until shown";
    // With scaled time stopped, a slide or hide that ran on it would never finish and the later
    // checks would fail.
    Time::timeScale = 0;
    NotificationManager::ShowNotification("Double coin!", "You got 120 coin from video!");
    EXPECT_EQ(toasts.TxtContent->text,
              "<color=#31A814FF>Double coin!</color>\n<color=#FFE70DFF>You got 120 coin from video!</color>");
    // The slide starts one toast height away from its resting y of 0.
    const float height = toasts.TransNotification->size().y;
    EXPECT_FLOAT_EQ(toasts.TransNotification->anchoredPosition().y, height);
    Seconds(0.4f);
    EXPECT_NEAR(toasts.TransNotification->anchoredPosition().y, 0, 0.01f);
    Seconds(2.3f);
    EXPECT_FALSE(toasts.ObjNotification->activeSelf());
}

TEST_F(Toast, ASecondToastReplacesTheFirstAndStaysItsFullTime) {
    scene.Tick(1.0f / 60);
    NotificationManager& toasts = *fe.toasts;
    NotificationManager::ShowNotification("Unlock Achivement", "First");
    Seconds(1.5f);
    NotificationManager::ShowNotification("Unlock Daily Quest", "Second");
    EXPECT_NE(toasts.TxtContent->text.find("Second"), std::string::npos);
    // Now 3.7 s after the first call but 2.2 s after the second, so a leftover first timer would
    // show.
    Seconds(2.2f);  // the first would have gone by now
    EXPECT_TRUE(toasts.ObjNotification->activeSelf());
    // Reaches 2.7 s after the second call, matching 0.4 + 2.3 in the test above.
    Seconds(0.5f);
    EXPECT_FALSE(toasts.ObjNotification->activeSelf());
}
