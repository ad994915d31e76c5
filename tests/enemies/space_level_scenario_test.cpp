/*
 * Plays whole levels in the real play scene and checks that their spacecraft and meteorite waves
 * appear, behave and lead through to a won boss fight. Play starts a level, holds the ship still,
 * shoots down what is in the field at intervals, and gathers what it saw into a Played record that
 * the tests compare with the expected waves. A separate test fires one bullet at each enemy
 * template to make sure that its colliders, sounds and animations are wired up. Errors logged on
 * the way also fail the tests.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "endless/GameController.hpp"
#include "enemies/Chicken.hpp"
#include "enemies/DVChicken.hpp"
#include "enemies/DVChickenManager.hpp"
#include "enemies/DVChickenSpace.hpp"
#include "enemies/DVThienThach.hpp"
#include "level/DVGameManager.hpp"
#include "level/DVLoadMap.hpp"
#include "level/GameLoad.hpp"
#include "level/LoadingManager.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Messages.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/CircleCollider2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/skeleton/SkeletonAnimation.hpp"
#include "player/DVBullet.hpp"
#include "player/DVPlayerController.hpp"
#include "player/ItemKinds.hpp"
#include "profile/GameData.hpp"
#include "scene/PlayLevel.hpp"
#include "support/PlaySceneFixture.hpp"

namespace {

// What a level showed while it was played with the ship held in place and
// every chicken in the field shot down every 2 s (rocks are left to fall through).
struct Played {
    std::set<int> wavesWithCraft, wavesWithRocks, rockCodes;
    std::set<float> entrySides;  // -1 left, 1 right
    // The highest number of enemy shots in use at one time, not the total fired.
    std::size_t shots = 0;
    bool rocksFall = false;
};

// The play scene as the game builds it from its content.
class SpaceLevelScenario : public support::PlaySceneFixture {
protected:
    // The fixed seed keeps the random parts of a level the same from run to run.
    SpaceLevelScenario() : PlaySceneFixture({.seed = 17, .playerInput = true}) {}

    std::vector<DVThienThach*> Rocks() const {
        std::vector<DVThienThach*> out;
        for (Transform* child : GameLoad::Instance->ThienThanchSpawn->transform().children()) {
            // Rocks parked in the pool can still hang under this parent, so only active ones count
            // as present.
            if (!child->gameObject().activeInHierarchy()) continue;
            if (auto* r = child->gameObject().GetComponent<DVThienThach>()) out.push_back(r);
        }
        return out;
    }
    // Starts arcade level `map` with the ship shielded and the pointer held on
    // it, then plays it for at most 4 minutes of ticks (see Played).
    Played Play(int map) {
        GameData::PlayMode = 0;
        GameData::CurrentMap(map);
        GameController::Instance->StartGame();
        Played p;
        if (!TickUntil([&] { return !level.loading->gameObject().activeSelf(); }, 4)) {
            ADD_FAILURE() << "level " << map << ": the loading screen stays";
            return p;
        }
        // Holding the pointer on the ship's own screen position gives it no reason to move. The
        // position is read only after the loading screen is gone.
        const Vector3 at = Camera::main()->WorldToScreenPoint(level.ship.ship->transform().position());
        input.MouseMove({at.x, at.y});
        input.MouseDown(0);
        // Fails both when no wave list appears in time and when the director reports a load error.
        if (!TickUntil([&] { return !level.director->listInfoMap.empty(); }, 6) ||
            !level.director->levelLoadError.empty()) {
            ADD_FAILURE() << "level " << map << " does not start: " << level.director->levelLoadError;
            return p;
        }
        float sinceVolley = 0;
        // 60 * 240 ticks of 1/60 s are the 4 minutes. A level that gets stuck runs into this limit
        // and returns without a win, which the callers check through stateGame.
        for (int tick = 0; tick < 60 * 240 && DVGameManager::stateGame != StateGame::Win; ++tick) {
            // Set again before each tick, so the ship stays shielded even if the game clears the
            // flag in between.
            DVPlayerController::Instance->_isProtect = true;
            scene.Tick(1.0f / 60);
            p.shots = std::max(p.shots, BulletSpace::SpawnedObjects().size());
            for (DVChicken* c : LiveChickens()) {
                // The cast gives null for other chickens, and isInit leaves out craft that have
                // been handed out but not started.
                if (auto* craft = dynamic_cast<DVChickenSpace*>(c); craft && craft->isInit) {
                    p.wavesWithCraft.insert(DVLoadMap::currentWave);
                    // Just started, it is still at the edge it entered from.
                    const float x = craft->transform().localPosition.x;
                    // Craft start at x = 5 or -5, so 4.9 catches them only in the first moments of
                    // their flight. That works because the positions are sampled after each tick.
                    if (std::abs(x) > 4.9f) p.entrySides.insert(x > 0 ? 1.0f : -1.0f);
                }
            }
            for (DVThienThach* r : Rocks()) {
                p.wavesWithRocks.insert(DVLoadMap::currentWave);
                p.rockCodes.insert(DVLoadMap::infoMap.idThienThach);
                // Requires a rock with health left that has come below y = 5, so one that merely
                // exists above the field is not enough.
                if (r->HP > 0 && r->transform().position().y < 5) p.rocksFall = true;
            }
            sinceVolley += Time::deltaTime;
            if (sinceVolley > 2) {
                // Starting again from zero leaves 2 s between volleys, so craft have time to
                // arrive and fire before they are shot.
                sinceVolley = 0;
                for (DVChicken* c : LiveChickens()) c->gameObject().SendMessage(&HitReceiver::OnHit, 1000.0f);
                // The boss is held by the director separately and is null as long as there is
                // none.
                if (Component* boss = level.director->clsBoss) {
                    boss->gameObject().SendMessage(&HitReceiver::OnHit, 1e6f);
                }
            }
        }
        // Releases the button, since a test may play several levels with the same input.
        input.MouseUp(0);
        return p;
    }
    void ExpectNoErrorLogged() const {
        for (const std::string& e : logErrors) ADD_FAILURE() << "logged: " << e;
    }
    // A player bullet touching every collider of `o` that it would hit.
    void Shoot(GameObject& o, DVBullet& bullet) {
        std::vector<CircleCollider2D*> colliders;
        o.GetComponentsInChildren(colliders);
        for (CircleCollider2D* c : colliders) bullet.OnTriggerEnter2D(*c);
    }
};

TEST_F(SpaceLevelScenario, EveryEnemyTemplateTakesABulletThroughItsBody) {
    GameObject& shot = scene.CreateAwakeObject("bullet");
    DVBullet& bullet = shot.AddComponent<DVBullet>();
    bullet._damage = 2;
    for (int kind = 0; kind <= 12; ++kind) {
        Chicken* chicken = level.director->GetChicken(kind);
        ASSERT_NE(chicken, nullptr) << kind;
        DVChicken& c = *chicken->DvChicken;
        c.transform().SetParent(&level.director->transform());
        c.transform().SetPosition({0, 1, 0});
        // A craft ignores hits until it is started. EndlessInit starts it on the spot, without the
        // flight into its slot.
        if (auto* craft = dynamic_cast<DVChickenSpace*>(&c)) craft->EndlessInit();
        // Has to come after EndlessInit, which sets the health itself.
        c.Health = 5;
        // Switched on again for each target, because the previous hit may have put the bullet out
        // of use.
        shot.SetActive(true);
        Shoot(c.gameObject(), bullet);
        // One hit of 2 takes 5 to 3. The value 5 would mean that no collider passed the hit on,
        // and 1 that two of them counted.
        EXPECT_EQ(c.Health, 3) << "chicken kind " << kind;
    }
    std::set<std::string> sounds;
    for (int kind = 0; kind <= 8; ++kind) {
        DVThienThach* rock = level.director->GetThienThach(kind);
        ASSERT_NE(rock, nullptr) << kind;
        rock->transform().SetParent(&GameLoad::Instance->ThienThanchSpawn->transform());
        rock->transform().SetPosition({0, 1, 0});
        rock->Init(InfoEnemy{kind, 50, 0, 0, 0, 1, 1});
        shot.SetActive(true);
        Shoot(rock->gameObject(), bullet);
        // Init gave the rock 50 health points, and one hit of 2 leaves 48.
        EXPECT_EQ(rock->HP, 48) << "rock kind " << kind;
        ASSERT_NE(rock->audio, nullptr);
        ASSERT_NE(rock->audio->clip, nullptr);
        EXPECT_FALSE(rock->audio->clip->silent()) << "rock kind " << kind << " has its explosion sound";
        sounds.insert(rock->audio->clip->name());
    }
    EXPECT_GE(sounds.size(), 3u) << "rocks do not all sound alike";
    int gifts = 0;
    // Adds the flag as 0 or 1, which counts the gift box templates.
    for (GameObject* tpl : level.director->arrThienThach) gifts += tpl->GetComponent<DVThienThach>()->isHopQua;
    EXPECT_GE(gifts, 2);

    const auto* craft = dynamic_cast<DVChickenSpace*>(level.director->listChicken[6]->DvChicken);
    ASSERT_NE(craft, nullptr);
    const auto& skeleton = craft->skAni->skeletonData();
    for (const char* name : {"nomal", "1hit", "2hit", "drop-down"}) {
        // A negative index means that the skeleton has no animation of that name.
        EXPECT_GE(skeleton->FindAnimation(name), 0) << name;
    }
    ASSERT_NE(craft->goBullet, nullptr);
    EXPECT_EQ(craft->goBullet->GetComponent<DVItem>()->typeItem, TypeItem::BulletSpace);
    for (const std::string& e : logErrors) ADD_FAILURE() << "logged: " << e;
}

// Level 18 played with the ship held in place and every enemy in the field shot
// down a few seconds after it arrives: its saucers fly in and fire, its
// showers fall straight and slanted, and the level ends at its boss.
TEST_F(SpaceLevelScenario, LevelEighteenPlaysItsSaucerAndMeteorWavesThroughToTheEnd) {
    const Played p = Play(18);
    EXPECT_EQ(DVGameManager::stateGame, StateGame::Win) << "stuck in wave " << DVLoadMap::currentWave;
    EXPECT_EQ(DVLoadMap::currentWave, 7) << "the level ends with its boss wave";
    EXPECT_EQ(DVLoadMap::idBoss, 0);
    // Waves are collected in sets, so these comparisons also fail if craft or rocks turn up in a
    // wave where they do not belong.
    EXPECT_EQ(p.wavesWithCraft, (std::set<int>{1, 4, 6}));
    EXPECT_EQ(p.entrySides, (std::set<float>{-1, 1})) << "saucers enter from both sides";
    EXPECT_GT(p.shots, 0u) << "saucers fire";
    EXPECT_EQ(p.wavesWithRocks, (std::set<int>{2, 5}));
    EXPECT_EQ(p.rockCodes, (std::set<int>{1, 2}));
    EXPECT_TRUE(p.rocksFall);
    ExpectNoErrorLogged();
}

// Levels 21, 24 and 27 play through the same way to their bosses 1 to 3;
// together with level 18 they send rocks from all three directions.
TEST_F(SpaceLevelScenario, LevelsTwentyOneToTwentySevenPlayThroughToTheirBosses) {
    // Starts with the two codes that the level 18 test expects, as the tests share no state. Code
    // 3 therefore has to come from one of the levels played here.
    std::set<int> codes{1, 2};
    for (int map = 21; map <= 27; map += 3) {
        const Played p = Play(map);
        EXPECT_EQ(DVGameManager::stateGame, StateGame::Win)
            << "level " << map << " stuck in wave " << DVLoadMap::currentWave;
        EXPECT_EQ(DVLoadMap::currentWave, DVLoadMap::countWave) << map;
        // Level 21 gives (21 - 18) / 3 = 1, level 24 gives 2 and level 27 gives 3.
        EXPECT_EQ(DVLoadMap::idBoss, (map - 18) / 3) << map;
        EXPECT_FALSE(p.wavesWithCraft.empty()) << map;
        EXPECT_GT(p.shots, 0u) << map;
        EXPECT_GE(p.rockCodes.size(), 2u) << map;
        codes.insert(p.rockCodes.begin(), p.rockCodes.end());
        // Ends the finished level before the loop starts the next one in the same scene.
        GameController::Instance->StopGame();
    }
    EXPECT_EQ(codes, (std::set<int>{1, 2, 3}));
    ExpectNoErrorLogged();
}

}  // namespace
