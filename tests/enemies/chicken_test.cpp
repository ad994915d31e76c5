/*
 * Follows single chickens through flight, formation, dives, attacks and death. A test takes a copy
 * with SpawnChicken, or with InFormation when it must have finished its flight, then hits it or
 * orders an attack and lets time pass. Results are read from the chicken's flags, the pools of
 * falling items and the static score and kill counters. The flags isDone (arrived in formation)
 * and isMove (flying or diving) are what the flight and dive tests turn on.
 */
#include <gtest/gtest.h>

#include <set>

#include "endless/EndLessMode.hpp"
#include "enemies/PlayFixture.hpp"
#include "platform/tween/Tweens.hpp"

using namespace play;

namespace {
class ChickenTest : public PlayFixture {
protected:
    // A chicken of `kind` in formation at `slot` (local to the director).
    DVChicken& InFormation(int kind, Vector3 slot = {0, 2, 0}, float health = 3) {
        DVChicken& c = SpawnChicken(kind);
        // The parent is set first, because localPosition is measured from it.
        c.transform().SetParent(&director->transform());
        c.transform().localPosition = slot;
        // The path is a view of the parameter slot, so it is valid only until this helper returns;
        // the two ticks below finish the flight before that. Health is cut to a whole number, so
        // 2.9 would give 2.
        c.Init({{&slot, 1}, InfoEnemy{kind, static_cast<int>(health), 0, 0, 0, 1, 1}, 1});
        Tick(2);  // the flight of a one-point path ends at once
        return c;
    }
    // The falling objects handed out since the test began, by kind.
    static std::vector<TypeItem> Dropped() {
        // Eggs and enemy bullets are left out. Recycled items leave these lists, so a test can
        // start a fresh count by recycling what is out.
        std::vector<TypeItem> out;
        const auto add = [&out](const auto& spawned) {
            // The template keyword is needed because the type of k depends on the lambda's
            // argument.
            for (auto* k : spawned) out.push_back(k->gameObject().template GetComponent<DVItem>()->typeItem);
        };
        add(bonusbullet::SpawnedObjects());
        add(CoinGold::SpawnedObjects());
        add(CoinSilver::SpawnedObjects());
        add(DuiGa::SpawnedObjects());
        add(ThitGa1::SpawnedObjects());
        add(ThitGa2::SpawnedObjects());
        add(Hamberger::SpawnedObjects());
        return out;
    }
};
}  // namespace

TEST_F(ChickenTest, DamageBobsUntilHealthRunsOutThenDeathInOrder) {
    DVChicken& c = InFormation(0);
    ASSERT_TRUE(c.isDone);
    // 3 - 2.5 leaves 0.5, enough to live, so this hit only shows the bob. The later hit of 0.5
    // brings health to exactly 0.
    c.OnHit(2.5f);
    EXPECT_FLOAT_EQ(c.Health, 0.5f);
    EXPECT_FALSE(c.isDie);
    Seconds(0.1f);
    EXPECT_GT(c.skAni->transform().localPosition.y, 0) << "the body bobs up";
    Seconds(0.5f);
    EXPECT_NEAR(c.skAni->transform().localPosition.y, 0, 1e-4f) << "and back";

    // Set before the fatal hit, since the dying chicken passes it on as the id of the power-up it
    // drops.
    c.idBonus = 2;
    c.OnHit(0.5f);  // 0 counts as dead
    EXPECT_TRUE(c.isDie);
    EXPECT_EQ(c.Health, 0);
    EXPECT_FALSE(c.skAni->gameObject().activeSelf()) << "the body is hidden";
    ASSERT_EQ(bonusbullet::SpawnedObjects().size(), 1u);
    DVItem& powerUp = *bonusbullet::SpawnedObjects()[0]->gameObject().GetComponent<DVItem>();
    EXPECT_EQ(powerUp.id, 2);
    EXPECT_EQ(powerUp.transform().position(), c.transform().position());
    EXPECT_EQ(GameData::Score(), 100) << "the score comes at once";
    EXPECT_EQ(AchievementStatistic::NumEnemiesKilled(), 1);
    // The A counter takes kills in play mode 0 and the E counter those in endless mode; the All
    // counter takes both.
    EXPECT_EQ(DailyQuestStatistic::NumEnemiesKilledA(), 1);
    EXPECT_EQ(DailyQuestStatistic::NumEnemiesKilledE(), 0);
    EXPECT_EQ(DailyQuestStatistic::NumEnemiesKilledAll(), 1);

    c.OnHit(5);  // a dead chicken ignores hits
    EXPECT_EQ(AchievementStatistic::NumEnemiesKilled(), 1);
    // 0.9 s and then 1.1 s after death bracket the one-second delay. The second score check shows
    // that parking adds nothing more.
    Seconds(0.9f);
    EXPECT_TRUE(c.gameObject().activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(c.gameObject().activeSelf()) << "parked one second after the score";
    EXPECT_EQ(GameData::Score(), 100);
}

TEST_F(ChickenTest, OnlyInsideTheCameraRectangleTakesDamage) {
    // The width follows from the height: 6.4 * 9 / 16 = 3.6.
    ASSERT_FLOAT_EQ(DVChickenManager::LMaxX, 3.6f);  // half-height 6.4, aspect 9:16
    ASSERT_FLOAT_EQ(DVChickenManager::LMinY, -6.4f);
    const float left = DVChickenManager::LMinX, right = DVChickenManager::LMaxX;
    // The limits themselves are outside: a chicken exactly at left, right or y 6.4 is not hurt,
    // while one 0.01 inside is.
    struct Case {
        Vector3 at;
        bool hurt;
    } cases[] = {{{left, 0, 0}, false}, {{left + 0.01f, 0, 0}, true}, {{right, 0, 0}, false},
                 {{0, 6.4f, 0}, false}, {{0, -6.39f, 0}, true},       {{5, 5, 0}, false}};
    for (const Case& k : cases) {
        DVChicken& c = SpawnChicken(0);
        // Init is not called here, so health is set by hand to have a known value to compare with.
        c.Health = 3;
        c.transform().SetPosition(k.at);
        c.OnHit(1);
        EXPECT_EQ(c.Health < 3, k.hurt) << k.at.x << ", " << k.at.y;
    }
}

TEST_F(ChickenTest, LootByKindAndAShieldChickenDropsNothing) {
    GameData::CurrentMap(5);  // the roll applies
    std::set<TypeItem> small, large;
    // The drop is random, so many kills are needed for each possible item to turn up at least
    // once. The larger set of Chicken4 gets 300.
    for (int i = 0; i < 200; ++i) {
        SpawnChicken(1).OnHit(1000);  // Chicken2
    }
    for (TypeItem t : Dropped()) small.insert(t);
    // Chicken2's loot is put away first; otherwise it would count as Chicken4's and hide a missing
    // item.
    for (auto* k : CoinGold::SpawnedObjects()) k->Recycle();
    for (auto* k : CoinSilver::SpawnedObjects()) k->Recycle();
    for (auto* k : DuiGa::SpawnedObjects()) k->Recycle();
    EXPECT_EQ(small, (std::set<TypeItem>{TypeItem::Gold, TypeItem::Silver, TypeItem::DuiGa}));

    for (int i = 0; i < 300; ++i) SpawnChicken(3).OnHit(1000);  // Chicken4
    for (TypeItem t : Dropped()) large.insert(t);
    EXPECT_EQ(large, (std::set<TypeItem>{TypeItem::Gold, TypeItem::Silver, TypeItem::DuiGa, TypeItem::ThitGa1,
                                         TypeItem::ThitGa2, TypeItem::Hamberger}));

    // ThanhChan (kind 11 here) with a power-up: no power-up, no loot, but counted and scored.
    const std::size_t before = Dropped().size();
    const int score = GameData::Score();
    const int kills = AchievementStatistic::NumEnemiesKilled();
    DVChicken& shield = SpawnChicken(11);
    shield.idBonus = 2;
    shield.OnHit(1000);
    EXPECT_EQ(Dropped().size(), before);
    EXPECT_EQ(GameData::Score(), score + shield.Score);
    EXPECT_EQ(AchievementStatistic::NumEnemiesKilled(), kills + 1);
}

TEST_F(ChickenTest, EndlessKillsCountDownTheirGroupOnce) {
    GameObject& endless = scene.CreateAwakeObject("EndLessMode");
    EndLessMode::Instance = &endless.AddComponent<EndLessMode>();
    // A group's count sits at EndlessType - 1: for type 2 the second entry goes from 2 to 1 and
    // the others stay.
    EndLessMode::Instance->NumChickens = {3, 2, 0, 0, 0};
    GameData::PlayMode = 1;
    DVChicken& c = SpawnChicken(0);
    c.EndlessType = 2;
    c.Num = 1;
    c.OnHit(1000);
    // The second hit finds a dead chicken and must not lower the group count again.
    c.OnHit(1000);
    EXPECT_EQ(EndLessMode::Instance->NumChickens, (std::vector<int>{3, 1, 0, 0, 0}));
    EXPECT_EQ(c.Num, 0);
    EXPECT_EQ(DailyQuestStatistic::NumEnemiesKilledE(), 1);
    EXPECT_EQ(DailyQuestStatistic::NumEnemiesKilledA(), 0);
    EXPECT_EQ(DailyQuestStatistic::NumEnemiesKilledAll(), 1);
    // The component belongs to this test's scene, so the static pointer must not outlive it.
    EndLessMode::Instance = nullptr;
}

TEST_F(ChickenTest, AComputedFlightLastsTwiceTimeTimesSpeed) {
    DVChicken& c = SpawnChicken(0);
    c.transform().SetParent(&director->transform());
    c.transform().localPosition = {-3, 1, 0};
    const std::vector<Vector3> path{{-3, 1, 0}, {3, 1, 0}, {0, -1, 0}};
    // 2 * 1 * 3 = 6 s; the checks at 5.8 s and 6.2 s lie on either side of the arrival.
    c.Init({path, InfoEnemy{0, 2, 3, 1, 0, 3, 1}, 1});  // time 1, Speed 3: 6 s
    // The slot is known as soon as Init returns: it is the last point of the path, not the place
    // where the chicken is now.
    EXPECT_EQ(c.posInit, Vector3(0, -1, 0));
    EXPECT_EQ(c.Health, 2);
    Seconds(5.8f);
    EXPECT_TRUE(c.isMove);
    EXPECT_FALSE(c.isDone);
    Seconds(0.4f);
    EXPECT_TRUE(c.isDone);
    EXPECT_FALSE(c.isMove);
    EXPECT_EQ(c.transform().localPosition, Vector3(0, -1, 0));
}

TEST_F(ChickenTest, SquadronDivesOnlyFromTheFormationAndFromLevelFour) {
    // With the director's own tweens running the slots would drift, and world positions could not
    // be compared.
    Tweens::Kill(director->transform());  // hold the formation still
    DVChicken& c = InFormation(3, {0, 2, 0});
    DVChicken& flying = SpawnChicken(3);  // taken but never in formation
    flying.transform().SetParent(&director->transform());
    DVChicken& eggOnly = InFormation(9, {1, 2, 0});  // Chicken9 never dives

    // The diving case has to come last: once a dive has begun isMove stays true, and a later case
    // expecting no dive would fail.
    struct Case {
        int level;
        StateGame state;
        bool dives;
    } cases[] = {{3, StateGame::Play, false}, {4, StateGame::Pause, false}, {4, StateGame::Play, true}};
    for (const Case& k : cases) {
        GameData::CurrentMap(k.level);
        DVGameManager::stateGame = k.state;
        for (int i = 0; i < 60; ++i) manager->InitMoveAttack();  // every child is picked many times
        // Drops calls the manager has scheduled, so no new dive starts while the ticks below
        // follow this one.
        manager->CancelInvoke();
        EXPECT_EQ(c.isMove, k.dives) << "level " << k.level;
        EXPECT_FALSE(flying.isMove);
        EXPECT_FALSE(eggOnly.isMove);
    }
    // The dive goes at the ship and back to the slot.
    float lowest = c.transform().position().y;
    ASSERT_TRUE(TickUntil([&] {
        // Sampled each time the condition is asked, because only the end of the dive would be
        // visible afterwards.
        lowest = std::min(lowest, c.transform().position().y);
        return !c.isMove;
    }));
    EXPECT_LT(lowest, -3) << "down to the ship at y -4";
    // Compared in local coordinates, since the slot belongs to the formation and not to the world.
    EXPECT_EQ(c.transform().localPosition, Vector3(0, 2, 0));
}

TEST_F(ChickenTest, ADiveStopsWhereItsTweensAreKilledOrTheChickenIsParked) {
    Tweens::Kill(director->transform());
    GameData::CurrentMap(4);
    DVGameManager::stateGame = StateGame::Play;
    DVChicken& c = InFormation(3, {0, 2, 0});
    // Killed mid-dive while in play (a space craft's wreck falls this way), then
    // parked mid-dive: no later leg starts, and it stays marked as moving.
    for (bool park : {false, true}) {
        SCOPED_TRACE(park ? "parked" : "killed");
        // The first pass leaves the chicken below its slot with isMove still true; both are put
        // back so that the second dive starts from the formation.
        c.transform().localPosition = {0, 2, 0};
        c.isMove = false;
        c.MoveAttack();
        ASSERT_TRUE(c.isMove);
        Seconds(1.5f);  // on the way down
        if (park) {
            c.gameObject().SetActive(false);
        } else {
            Tweens::Kill(c.transform());
        }
        const Vector3 stoppedAt = c.transform().position();
        // Long enough for a following leg to show itself, had one been queued.
        Seconds(5);
        EXPECT_EQ(c.transform().position(), stoppedAt);
        EXPECT_FALSE(Tweens::IsTweening(c.transform()));
        EXPECT_TRUE(c.isMove);
    }

    c.gameObject().SetActive(true);
    c.transform().localPosition = {0, 2, 0};
    // isDone is set when the flight into formation ends. That flight is not repeated here, so the
    // test sets it by hand.
    c.isDone = true;  // back in formation
    c.MoveAttack();
    ASSERT_TRUE(TickUntil([&] { return !c.isMove; }));
    EXPECT_EQ(c.transform().localPosition, Vector3(0, 2, 0));
}

TEST_F(ChickenTest, EggAttackAndChicken9Attack) {
    GameData::CurrentMap(1);
    // Both wave numbers are equal, which together with idBoss makes this the boss wave; in another
    // wave a drop may be refused and the egg counts would vary.
    DVLoadMap::countWave = DVLoadMap::currentWave = 1;
    DVLoadMap::idBoss = 0;  // boss wave of level 1: no drop is refused
    DVChicken& c = InFormation(0);
    c.Attack();
    EXPECT_EQ(Trung::SpawnedObjects().size(), 1u);
    DVChicken& nine = InFormation(9, {1, 2, 0});
    nine.Attack();
    EXPECT_EQ(Trung::SpawnedObjects().size(), 1u) << "Chicken9 drops nothing in a squadron attack";
    // This attack adds one egg and one bullet, so the egg count goes from 1 to 2.
    nine.Chicken9Attack();
    EXPECT_EQ(Trung::SpawnedObjects().size(), 2u);
    ASSERT_EQ(BulletChicken9::SpawnedObjects().size(), 1u);
    EXPECT_EQ(BulletChicken9::SpawnedObjects()[0]->gameObject().GetComponent<DVItem>()->id, 1);
    // Health is set directly and not through OnHit, which shows that zero health alone is enough
    // to stop the attack.
    c.Health = 0;
    c.Attack();
    EXPECT_EQ(Trung::SpawnedObjects().size(), 2u) << "a dead chicken drops nothing";
    // idBoss is static, so it is put back by hand and the boss wave does not carry over.
    DVLoadMap::idBoss = -1;
}
