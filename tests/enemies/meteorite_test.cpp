/*
 * Tests falling rocks and gift boxes from launch to parking: flight direction and speed, damage
 * and score, leaving the field, and the coins and power-ups a box drops. The fixture builds a
 * plain rock template and a gift box template, and Launch spawns a copy, sets the static wave data
 * that decides its flight, and starts it. The tests then either let time pass or hit the rock, and
 * read the result from its fields, the score and the pools of dropped items.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "enemies/DVThienThach.hpp"
#include "enemies/PlayFixture.hpp"
#include "enemies/ThienThachKinds.hpp"
#include "platform/render/ParticleSystem.hpp"

using namespace play;

namespace {
class MeteoriteTest : public PlayFixture {
protected:
    GameObject* rockTemplate = nullptr;  // kind 5
    GameObject* giftTemplate = nullptr;  // kind 3, a gift box

    void SetUp() override {
        PlayFixture::SetUp();
        rockTemplate = &Template<ThienThach6>("ThienThach6", false);
        giftTemplate = &Template<ThienThach4>("ThienThach4", true);
        // The wave data is static, so it is cleared before each test as well as after it.
        DVLoadMap::infoMap = InfoMap{};
    }
    void TearDown() override {
        DVLoadMap::idBoss = -1;
        DVLoadMap::infoMap = InfoMap{};
        PlayFixture::TearDown();
    }

    // Assembles a minimal rock: a body, an explosion that starts hidden, and the pool component
    // Kind through which copies are spawned. The object is awakened last, when the references to
    // its children are in place.
    template <class Kind>
    GameObject& Template(const char* name, bool gift) {
        GameObject& o = scene.CreateObject(name, templates);
        auto& rock = o.AddComponent<DVThienThach>();
        o.AddComponent<Kind>();
        rock.isHopQua = gift;
        rock.goBody = &scene.CreateObject("body", &o);
        rock.effExplode = &scene.CreateObject("explode", &o).AddComponent<ParticleSystem>();
        rock.effExplode->gameObject().SetActive(false);
        scene.Awaken(o);
        return o;
    }

    // A rock of the template's kind flying from `at` in a wave with meteorite code `code` and speed `speed`.
    template <class Kind>
    DVThienThach& Launch(GameObject& tpl, int type, float hp, Vector3 at = {0, 0, 0}, int code = 1, float speed = 1) {
        // Spawn returns the pool component of type Kind, so the rock component is fetched from the
        // same object.
        DVThienThach& rock = *tpl.GetComponent<Kind>()->Spawn().gameObject().template GetComponent<DVThienThach>();
        rock.transform().SetParent(&gameLoad->ThienThanchSpawn->transform());
        rock.transform().SetPosition(at);
        // Direction code and speed have to be in place before Init, since the tests expect the
        // rock's arrow to be right as soon as Launch returns.
        DVLoadMap::infoMap.idThienThach = code;
        DVLoadMap::infoMap.Speed = speed;
        rock.Init(InfoEnemy{type, static_cast<int>(hp), 0, 0, 0, 1, 1});
        // InfoEnemy takes whole health points, so the exact value is written again after Init.
        rock.HP = hp;
        return rock;
    }
    DVThienThach& Rock(float hp, Vector3 at = {0, 0, 0}, int code = 1, float speed = 1) {
        return Launch<ThienThach6>(*rockTemplate, 5, hp, at, code, speed);
    }
    static std::size_t Coins() { return CoinGold::SpawnedObjects().size() + CoinSilver::SpawnedObjects().size(); }
};
}  // namespace

TEST_F(MeteoriteTest, ThreeDirectionsAtFiveTimesTheSpeedPerSecondOnlyInPlay) {
    // Normalized, this is about (-0.49, -0.87), which is 29.36 degrees off straight down, since
    // 3.6 / 6.4 = 0.5625.
    const Vector3 downLeft = Vector3(-3.6f, -6.4f, 0).normalized();
    const Vector3 downRight = Vector3(3.6f, -6.4f, 0).normalized();
    struct Case {
        int code;
        Vector3 arrow;
    } cases[] = {{1, {0, -1, 0}}, {2, downLeft}, {3, downRight}, {-1, downRight}};
    for (const Case& k : cases) {
        DVThienThach& rock = Rock(5, {0, 5, 0}, k.code, 1.2f);
        EXPECT_NEAR(rock.arrow.x, k.arrow.x, 1e-5f) << k.code;
        EXPECT_NEAR(rock.arrow.y, k.arrow.y, 1e-5f) << k.code;
        Seconds(1);  // 50 steps of 0.02 s after the first one at once
        const Vector3 moved = rock.transform().position() - Vector3(0, 5, 0);
        // One step covers 0.1 times the speed, here 0.12, so 51 steps make 6.12 units. The
        // tolerance of 0.13 allows for about one step more or less.
        EXPECT_NEAR(moved.magnitude(), 51 * 0.1f * 1.2f, 0.13f) << k.code;
        EXPECT_NEAR(moved.x / moved.magnitude(), k.arrow.x, 1e-4f) << k.code;
        rock.gameObject().SetActive(false);
    }
    EXPECT_NEAR(std::atan2(-downLeft.x, -downLeft.y) * 180 / 3.14159265f, 29.36f, 0.01f);

    // Paused, it holds; at time scale 0.2 it covers a fifth of the distance.
    DVThienThach& rock = Rock(5, {0, 5, 0}, 1, 1);
    const float start = rock.transform().position().y;
    DVGameManager::stateGame = StateGame::Pause;
    Seconds(1);
    EXPECT_EQ(rock.transform().position().y, start);
    DVGameManager::stateGame = StateGame::Play;
    Time::timeScale = 0.2f;
    Seconds(5);
    // Five seconds at scale 0.2 are one second of game time: 50 steps of 0.1 make 5 units.
    EXPECT_NEAR(start - rock.transform().position().y, 5, 0.15f);
}

TEST_F(MeteoriteTest, ARocketHitCountsAsAHundredAndADestroyedRockScoresItsKindPlusThree) {
    struct Case {
        // Exactly 7 is the damage value that counts as 100, so 101 health leaves 1. Its neighbours
        // 6.9 and 7.1 count as they are and leave 3.1 and 2.9 of 10. Only the first case destroys
        // its rock.
        float hp, damage, left;
    } cases[] = {{100, 7, 0}, {101, 7, 1}, {10, 6.9f, 3.1f}, {10, 7.1f, 2.9f}};
    for (const Case& k : cases) {
        DVThienThach& rock = Rock(k.hp);
        rock.OnHit(k.damage);
        EXPECT_NEAR(rock.HP, k.left, 1e-4f) << k.hp << " hit for " << k.damage;
        rock.gameObject().SetActive(false);
    }
    EXPECT_EQ(GameData::Score(), 8) << "the one destroyed rock of kind 5";

    DVThienThach& rock = Rock(3);
    rock.SetBonus(2);
    // Health goes 3, 1, -1, so the second hit destroys the rock. The third must not score again:
    // the total goes from 8 to 16, not to 24.
    rock.OnHit(2);
    rock.OnHit(2);
    rock.OnHit(2);  // several hits in one step destroy it once
    EXPECT_EQ(GameData::Score(), 16);
    EXPECT_FALSE(rock.goBody->activeSelf());
    EXPECT_TRUE(rock.effExplode->gameObject().activeSelf()) << "it explodes";
    ASSERT_EQ(bonusbullet::SpawnedObjects().size(), 1u);
    EXPECT_EQ(bonusbullet::SpawnedObjects()[0]->gameObject().GetComponent<DVItem>()->id, 2);
    // The two waits of 1.9 s and 0.2 s bracket the 2 s during which the explosion shows before the
    // rock is parked.
    Seconds(1.9f);
    EXPECT_TRUE(rock.gameObject().activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(rock.gameObject().activeSelf()) << "parked 2 s later";
    EXPECT_FALSE(rock.effExplode->gameObject().activeSelf());
    ASSERT_EQ(ThienThach6::PooledObjects().back(), rock.gameObject().GetComponent<ThienThach6>());
}

TEST_F(MeteoriteTest, ARockLeavingBelowTheFieldIsParkedWithoutExplosionOrPoints) {
    DVThienThach& rock = Rock(5, {0, -6.85f, 0});
    EXPECT_TRUE(rock.goBody->activeSelf());
    // At 0.1 per step the rock goes from -6.85 to -6.95 and then to -7.05, which is past the lower
    // limit.
    Tick(2);
    EXPECT_FALSE(rock.goBody->activeSelf()) << "it left at y = -7";
    EXPECT_FALSE(rock.effExplode->gameObject().activeSelf());
    const float y = rock.transform().position().y;
    Seconds(1);
    EXPECT_EQ(rock.transform().position().y, y) << "it stops moving";
    Seconds(1.1f);
    EXPECT_FALSE(rock.gameObject().activeSelf());
    EXPECT_EQ(GameData::Score(), 0);
}

TEST_F(MeteoriteTest, AGiftBoxBurstsIntoTenToFifteenCoinTriesAndItsPowerUpButNoPoints) {
    // On the boss wave of level 1 no drop is refused: every try is a coin.
    GameData::CurrentMap(1);
    // Making the current wave equal to the wave count turns it into the last wave, and together
    // with a boss id this gives a boss wave.
    DVLoadMap::countWave = DVLoadMap::currentWave = 1;
    DVLoadMap::idBoss = 0;
    ASSERT_TRUE(manager->checkRandomItem());
    std::array<int, 16> counts{};
    constexpr int kBoxes = 300;
    for (int i = 0; i < kBoxes; ++i) {
        DVThienThach& box = Launch<ThienThach4>(*giftTemplate, 3, 1);
        box.OnHit(1);
        const std::size_t coins = Coins();
        ASSERT_GE(coins, 10u);
        // Also keeps the index into counts within its 16 entries, because a failed assertion
        // leaves the test here.
        ASSERT_LE(coins, 15u);
        ++counts[coins];
        // Coins() counts what both pools have in use, so the coins of this box are parked before
        // the next one bursts.
        CoinGold::RecycleAll();
        CoinSilver::RecycleAll();
        box.gameObject().SetActive(false);
    }
    EXPECT_EQ(GameData::Score(), 0) << "a gift box gives no points";
    // The limit is drawn anew before each try: 10 tries 1/6, 11 and 12 about 0.28 each, 15 about 0.015.
    EXPECT_GT(counts[11], counts[10]);
    EXPECT_GT(counts[10], counts[14]);
    // 300 / 20 is 15 boxes, while a chance of about 0.015 predicts only 4 or 5.
    EXPECT_LT(counts[15], kBoxes / 20);
    double mean = 0;
    // The expected mean is 10 * 0.167 + 11 * 0.278 + 12 * 0.278 + 13 * 0.185 + 14 * 0.077 + 15 *
    // 0.015, about 11.77, and not the 12.5 that a single draw from 10 to 15 would give.
    for (int n = 10; n <= 15; ++n) mean += n * counts[static_cast<std::size_t>(n)];
    EXPECT_NEAR(mean / kBoxes, 11.77, 0.2);

    // Elsewhere about half of the tries yield a coin; the carried power-up always drops.
    DVLoadMap::idBoss = -1;
    GameData::CurrentMap(10);
    std::size_t coins = 0;
    for (int i = 0; i < kBoxes; ++i) {
        DVThienThach& box = Launch<ThienThach4>(*giftTemplate, 3, 1);
        box.OnHit(1);
        coins += Coins();
        CoinGold::RecycleAll();
        CoinSilver::RecycleAll();
        box.gameObject().SetActive(false);
    }
    // Half of the 11.77 tries gives about 5.9 coins per box.
    EXPECT_NEAR(static_cast<double>(coins) / kBoxes, 11.77 / 2, 0.5);
    DVThienThach& box = Launch<ThienThach4>(*giftTemplate, 3, 1);
    box.SetBonus(4);
    box.OnHit(1);
    ASSERT_EQ(bonusbullet::SpawnedObjects().size(), 1u);
    EXPECT_EQ(bonusbullet::SpawnedObjects()[0]->gameObject().GetComponent<DVItem>()->id, 4);
    EXPECT_EQ(GameData::Score(), 0);
}
