/*
 * Checks that the effect manager starts copies of a particle template under its own object, tinted
 * and placed as asked, and takes a finished copy again instead of making another. The test starts
 * three effects at once, lets them run out, and then asks for a fourth.
 */
#include <gtest/gtest.h>

#include "enemies/DVEffectManager.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/ParticleSystem.hpp"

TEST(DVEffectManager, ReusesFinishedEffectsAndIgnoresTheAlpha) {
    Time::Reset();
    Scene scene;
    GameObject& tpl = scene.CreateAwakeObject("Spark");
    tpl.AddComponent<ParticleSystem>();
    tpl.SetActive(false);
    GameObject& managerObject = scene.CreateAwakeObject("DVEffectManager");
    DVEffectManager& manager = managerObject.AddComponent<DVEffectManager>();
    scene.Tick(1.0f / 60);
    ASSERT_EQ(DVEffectManager::Instance, &manager);

    // All three overlap, so none can be reused and three children appear. The alpha of 0.2 must
    // come out as 1.
    for (int i = 0; i < 3; ++i) manager.InitEff(tpl, {1, 2, 0}, Color(1, 0.5f, 0, 0.2f));
    ASSERT_EQ(managerObject.transform().childCount(), 3);
    GameObject& first = managerObject.transform().GetChild(0)->gameObject();
    EXPECT_EQ(first.name, "Spark");
    EXPECT_EQ(first.GetComponent<ParticleSystem>()->startColor, Color(1, 0.5f, 0, 1));
    EXPECT_EQ(first.transform().position(), (Vector3{1, 2, 0}));

    scene.Run(70);
    for (Transform* child : managerObject.transform().children()) EXPECT_FALSE(child->gameObject().activeSelf());
    manager.InitEff(tpl, {0, 0, 0}, Color(0, 0, 1));
    EXPECT_EQ(managerObject.transform().childCount(), 3) << "a finished effect is reused";
    // Index 2 is the last of the three children, so the restarted copy has to be there whichever
    // one was picked.
    EXPECT_TRUE(managerObject.transform().GetChild(2)->gameObject().activeSelf()) << "running ones at the end";
}
