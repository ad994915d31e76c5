/*
 * Checks the item drops handed out by the enemy manager: how often a request is refused, how
 * granted drops spread over the requested kinds, and how a boss egg is launched. Random rules are
 * judged by frequency: OnWave fixes the level and wave state, Roll makes many requests and tallies
 * them, and the tests compare the shares with a tolerance.
 */
#include <gtest/gtest.h>

#include <map>

#include "enemies/PlayFixture.hpp"

using namespace play;

namespace {
class DropRollTest : public PlayFixture {
protected:
    // Outcome counts of `n` requests for `kinds` ("none" counted under -1).
    std::map<int, int> Roll(const std::vector<TypeItem>& kinds, int n) {
        std::map<int, int> counts;
        for (int i = 0; i < n; ++i) {
            DVItem* item = manager->InstanceItem(kinds);
            ++counts[item ? static_cast<int>(item->typeItem) : -1];
            if (item) {
                EXPECT_TRUE(item->gameObject().activeInHierarchy());
                // Runs the item's own recycle callbacks before the next request, so thousands of
                // rolls do not pile up active items.
                for (auto& park : item->OnRecyle) park();
            }
        }
        return counts;
    }
    void OnWave(int level, bool bossWave) {
        GameData::CurrentMap(level);
        DVLoadMap::countWave = 3;
        // Wave 3 of 3 is the last one and wave 2 is not; the boss id stays 1 in both cases, so
        // only level and wave decide the outcome.
        DVLoadMap::currentWave = bossWave ? 3 : 2;
        DVLoadMap::idBoss = 1;
    }
    void TearDown() override {
        // The boss id is static and would otherwise leak into later tests.
        DVLoadMap::idBoss = -1;
        PlayFixture::TearDown();
    }
};
}  // namespace

TEST_F(DropRollTest, HalfOfTheDropsAreRefusedExceptOnTheBossWaveOfTheFirstThreeLevels) {
    constexpr int n = 6000;
    const std::vector<TypeItem> coins{TypeItem::Gold, TypeItem::Silver, TypeItem::DuiGa};
    struct Case {
        int level;
        bool bossWave;
        double refused;  // expected share of requests with no drop
    } cases[] = {{2, true, 0}, {3, true, 0}, {2, false, 0.5}, {4, true, 0.5}, {10, false, 0.5}};
    for (const Case& k : cases) {
        OnWave(k.level, k.bossWave);
        EXPECT_EQ(manager->checkRandomItem(), k.refused == 0) << "level " << k.level;
        std::map<int, int> counts = Roll(coins, n);
        // Indexing adds a zero entry when nothing was refused. With 6000 requests a share of 0.5
        // has a standard deviation of about 0.0065, so 0.02 leaves roughly three of them.
        EXPECT_NEAR(counts[-1] / double(n), k.refused, 0.02) << "level " << k.level << " boss " << k.bossWave;
        for (TypeItem t : coins) {
            // With half refused each kind gets (1 - 0.5) / 3, about 1000 of the 6000 requests;
            // with none refused, about 2000.
            EXPECT_NEAR(counts[static_cast<int>(t)] / double(n), (1 - k.refused) / 3, 0.02)
                << "level " << k.level << " kind " << static_cast<int>(t);
        }
    }
}

TEST_F(DropRollTest, APowerUpRequestIsNeverRefused) {
    OnWave(10, false);
    std::map<int, int> counts = Roll({TypeItem::BonusBullet}, 500);
    EXPECT_EQ(counts[static_cast<int>(TypeItem::BonusBullet)], 500);
    EXPECT_EQ(counts.count(-1), 0u);
}

TEST_F(DropRollTest, ABossEggFallsAtASlightAngle) {
    for (int i = 0; i < 200; ++i) {
        DVItem* egg = manager->InstanceBulletBoss1({1, 2, 0});
        ASSERT_NE(egg, nullptr);
        EXPECT_EQ(egg->typeItem, TypeItem::Trung);
        EXPECT_EQ(egg->transform().position(), Vector3(1, 2, 0));
        EXPECT_NEAR(egg->arrow.magnitude(), 1, 1e-5f);
        // The angle is measured from straight down: an arrow of (0, -1) gives 0, and 16.7 degrees
        // is about 0.3 sideways for each unit down.
        EXPECT_LE(std::abs(std::atan2(egg->arrow.x, -egg->arrow.y)) * 180 / 3.14159265f, 16.71f);
        EXPECT_GE(egg->speed, 0.5f);
        EXPECT_LE(egg->speed, 2.0f);
    }
}
