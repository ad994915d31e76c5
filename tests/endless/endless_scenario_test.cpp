#include <gtest/gtest.h>

#include <set>

#include "autopilot/AutopilotFixture.hpp"
#include "endless/EndLessMode.hpp"
#include "enemies/Chicken.hpp"
#include "enemies/DVChicken.hpp"
#include "level/DVLoadMap.hpp"

namespace {

class EndlessScenario : public AutopilotFixture {};

// The real play scene, headless, the autopilot at the controls: in 90 s of play
// the spawners of kinds 1 to 4 join and each sends its chickens.
TEST_F(EndlessScenario, NinetySecondsOfPlaySeeKindsOneToFourSpawn) {
    Build(2);
    EndLessMode* mode = EndLessMode::Instance;
    ASSERT_NE(mode, nullptr);
    run->StartEndless();
    // Kind 3 is not counted, so its chickens are told by their templates.
    std::set<TypeChicken> divers;
    for (Chicken* c : mode->Chickens3) divers.insert(c->DvChicken->typeChicken);

    std::set<int> seen;
    while (GameData::TimePlay() < 90 && run->Tick()) {
        for (Transform* child : DVLoadMap::Instance->transform().children()) {
            const DVChicken* c = child->gameObject().GetComponent<DVChicken>();
            if (!c || !child->gameObject().activeInHierarchy()) continue;
            if (c->EndlessType > 0) seen.insert(c->EndlessType);
            if (c->EndlessType == 0 && divers.count(c->typeChicken)) seen.insert(3);
        }
    }
    EXPECT_GE(GameData::TimePlay(), 90) << "the ship was lost first";
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4}));
    EXPECT_TRUE(mode->Spawned2 && mode->Spawned3 && mode->Spawned4 && mode->Spawned5);
    EXPECT_TRUE(mode->IsInvoking("RunAttack2"));
    EXPECT_GT(GameData::Score(), 0);
    for (const std::string& e : logErrors) ADD_FAILURE() << "logged: " << e;
}

}  // namespace
