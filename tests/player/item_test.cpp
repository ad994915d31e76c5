/*
 * Checks how falling objects are launched, caught, shielded against and cleaned up. Most tests
 * drop one item away from the ship and call its trigger handler with the ship's or the shield's
 * collider, so the contact happens exactly when wanted; the bottom-edge tests let gravity and
 * physics do it. An item ends by being parked, which shows as its object turning inactive. Eggs
 * are the exception to immediate parking: Disable starts a two-second break first, and the catch
 * table allows for that.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "bosses/PatternBullet.hpp"
#include "player/ItemFixture.hpp"

using namespace play;

namespace {

class ItemTest : public ItemFixture {};

// What one catch by the ship should do.
struct Catch {
    TypeItem kind;
    // Handed to Drop; for a power-up it is the weapon granted, and -1 is the default for kinds
    // that need none.
    int id;
    int score, coin, duiGa;
    bool shipDies;
    int bulletKind, bulletLevel;  // the ship's weapon afterwards
};

}  // namespace

TEST_F(ItemTest, EachKindCaughtByTheShipCreditsOrHurtsItAndIsParked) {
    // A power-up for another weapon switches to it at level 1, as the row with id 1 shows, while
    // one for the current weapon raises its level to 2.
    const Catch table[] = {
        {TypeItem::DuiGa, -1, 5, 0, 1, false, 0, 1},
        {TypeItem::Gold, -1, 0, 10, 0, false, 0, 1},
        {TypeItem::Silver, -1, 0, 5, 0, false, 0, 1},
        {TypeItem::ThitGa1, -1, 10, 0, 5, false, 0, 1},
        {TypeItem::ThitGa2, -1, 10, 0, 5, false, 0, 1},
        {TypeItem::Hamberger, -1, 5, 0, 7, false, 0, 1},
        // The stored values 2 and 3 are swapped against the declaration order.
        {static_cast<TypeItem>(3), 1, 0, 0, 0, false, 1, 1},
        {static_cast<TypeItem>(2), -1, 0, 0, 0, true, 0, 1},
        {TypeItem::BonusBullet, -1, 0, 0, 0, false, 0, 2},  // id -1 grants weapon 0: the current kind levels up
        {TypeItem::Trung, -1, 0, 0, 0, true, 0, 1},
        {TypeItem::BulletChicken9, 0, 0, 0, 0, true, 0, 1},
        {TypeItem::BulletSpace, -1, 0, 0, 0, true, 0, 1},
    };
    for (const Catch& c : table) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Score, coins, death and weapon outlive a row, so they are reset here. Without clearing
        // isDie, the rows after a fatal catch would credit nothing, because a dead ship catches
        // nothing.
        GameData::Score(0);
        GameData::Coin(0);
        gameManager->DuiGa = 0;
        DVPlayerController::isDie = false;
        DVGameManager::stateGame = StateGame::Play;
        ship->SetBulletType(0);
        ship->LevelBullet(1);

        DVItem& item = Drop(c.kind, {2, 3, 0}, c.id);
        item.OnTriggerEnter2D(*shipBox);
        EXPECT_EQ(GameData::Score(), c.score);
        EXPECT_EQ(GameData::Coin(), c.coin);
        EXPECT_EQ(gameManager->DuiGa, c.duiGa);
        EXPECT_EQ(DVPlayerController::isDie, c.shipDies);
        EXPECT_EQ(DVPlayerController::Id, c.bulletKind);
        EXPECT_EQ(ship->LevelBullet(), c.bulletLevel);
        // An egg breaks first and is parked two seconds later.
        EXPECT_EQ(Live(item), c.kind == TypeItem::Trung);
        ship->StopAll();
    }
}

TEST_F(ItemTest, ADeadShipCatchesNothing) {
    DVPlayerController::isDie = true;
    DVItem& coin = Drop(TypeItem::Gold, {2, 3, 0});
    coin.OnTriggerEnter2D(*shipBox);
    EXPECT_EQ(GameData::Coin(), 0);
    EXPECT_TRUE(Live(coin));
}

TEST_F(ItemTest, TheShieldRemovesWithoutCreditButAPowerUpStillApplies) {
    DVItem& gold = Drop(TypeItem::Gold, {2, 3, 0});
    gold.OnTriggerEnter2D(*shieldBox);
    EXPECT_EQ(GameData::Coin(), 0);
    EXPECT_FALSE(Live(gold));

    DVItem& food = Drop(TypeItem::Hamberger, {2, 3, 0});
    food.OnTriggerEnter2D(*shieldBox);
    EXPECT_EQ(gameManager->DuiGa, 0);
    EXPECT_EQ(GameData::Score(), 0);
    EXPECT_FALSE(Live(food));

    DVItem& shit = Drop(TypeItem::Shit, {2, 3, 0});
    shit.OnTriggerEnter2D(*shieldBox);
    EXPECT_FALSE(DVPlayerController::isDie);
    EXPECT_FALSE(Live(shit));

    // Starting from weapon 0, id 2 makes the change visible even though the contact is with the
    // shield.
    DVItem& power = Drop(TypeItem::BonusBullet, {2, 3, 0}, 2);
    power.OnTriggerEnter2D(*shieldBox);
    EXPECT_EQ(DVPlayerController::Id, 2);
    EXPECT_FALSE(Live(power));
}

TEST_F(ItemTest, AThrownCoinBouncesToRestOnTheBottomBeforeItVanishes) {
    // The ship is moved out of the way so that it cannot catch the coin before the edge does.
    ship->transform().SetPosition({0, 3, 0});
    DVItem& coin = Drop(TypeItem::Gold, {0, -5, 0});
    Rigidbody2D& body = *coin.rigid2D;
    EXPECT_GE(body.gravityScale(), 0.5f);
    EXPECT_LE(body.gravityScale(), 1.0f);
    float lowest = 1e9f;
    int ticks = 0;
    int firstNearBottom = -1;
    // At 60 ticks a second this stops after 11 s, one second before the general expiry, so a coin
    // parked within the loop was parked by something else.
    while (Live(coin) && ticks < 11 * 60) {
        Tick();
        ++ticks;
        const float y = coin.transform().position().y;
        lowest = std::min(lowest, y);
        // Lying on the edge puts the centre near -6.25, so -6.1 marks arrival, bounces included.
        if (firstNearBottom < 0 && y < -6.1f) firstNearBottom = ticks;
    }
    ASSERT_FALSE(Live(coin)) << "parked by the bottom edge, not by the 12 s expiry";
    ASSERT_GE(firstNearBottom, 0);
    EXPECT_GT(lowest, -6.5f) << "stopped by the bottom edge";
    // Ten ticks are a sixth of a second; a coin parked at first touch would fail here.
    EXPECT_GT(ticks - firstNearBottom, 10) << "it lay on the edge for a while before vanishing";
    EXPECT_LT(body.velocity().sqrMagnitude(), 1e-10f) << "at rest when it vanished";
}

TEST_F(ItemTest, AHamburgerVanishesOnTouchingTheBottom) {
    ship->transform().SetPosition({0, 3, 0});
    DVItem& food = Drop(TypeItem::Hamberger, {0, -5, 0});
    ASSERT_TRUE(TickUntil([&] { return !Live(food); }, 3));
    // The hamburger has the same solid box as the coin, yet it does not wait to come to rest: its
    // speed is still above 0.1 when it is parked.
    EXPECT_GT(food.rigid2D->velocity().sqrMagnitude(), 0.01f) << "still moving when it vanished";
}

TEST_F(ItemTest, EveryObjectIsParkedTwelveSecondsAfterItAppeared) {
    DVItem& power = Drop(TypeItem::BonusBullet, {3, 6, 0}, 4);
    DVItem& space = Drop(TypeItem::BulletSpace, {-3, 6, 0});
    // At this speed it sinks about 1.2 units in twelve seconds, so the expiry and not the bottom
    // edge ends it.
    power.speed = 0.1f;  // stays on screen
    Seconds(11.9f);
    EXPECT_TRUE(Live(power));
    EXPECT_TRUE(Live(space));
    Seconds(0.2f);
    EXPECT_FALSE(Live(power));
    EXPECT_FALSE(Live(space));
}

TEST_F(ItemTest, AnEggBreaksFallsOnAndIsParkedTwoSecondsLater) {
    DVItem& egg = Drop(TypeItem::Trung, {1, 5, 0});
    auto* renderer = egg.gameObject().GetComponent<SpriteRenderer>();
    auto* circle = egg.gameObject().GetComponent<CircleCollider2D>();
    EXPECT_EQ(renderer->sprite, eggSprite);
    EXPECT_FLOAT_EQ(egg.speed, 1);

    egg.Disable();
    EXPECT_EQ(renderer->sprite, brokenSprite);
    // With its circle off, the broken egg can no longer touch the ship while it falls.
    EXPECT_FALSE(circle->enabled());
    const float y0 = egg.transform().position().y;
    Seconds(1.9f);
    EXPECT_TRUE(Live(egg));
    // At speed 1 it drops about 1.9 units in this time; 1.5 leaves some slack.
    EXPECT_LT(egg.transform().position().y, y0 - 1.5f) << "keeps falling while broken";
    // Were the two seconds to start anew here, the egg would still be live at the check 0.2 s
    // later.
    egg.Disable();  // a second clean-up does not restart the break
    Seconds(0.2f);
    EXPECT_FALSE(Live(egg));

    // Parking an already parked egg again would put it into the pool twice, which the size would
    // reveal.
    const std::size_t parked = Trung::PooledObjects().size();
    egg.Disable();
    Seconds(2.1f);
    EXPECT_EQ(Trung::PooledObjects().size(), parked) << "an inactive egg is left as it is";

    // The reused object comes back broken, so Init has to restore both the whole sprite and the
    // circle.
    DVItem& again = Drop(TypeItem::Trung, {1, 5, 0});
    EXPECT_EQ(&again, &egg) << "reused";
    EXPECT_EQ(renderer->sprite, eggSprite);
    EXPECT_TRUE(circle->enabled());

    // A boss's pattern egg keeps its look while it breaks.
    again.gameObject().AddComponent<PatternBullet>();
    again.Disable();
    EXPECT_EQ(renderer->sprite, eggSprite);
    Seconds(2.1f);
    EXPECT_FALSE(Live(again));
}

TEST_F(ItemTest, LaunchesByKind) {
    DVItem& power = Drop(TypeItem::BonusBullet, {0, 4, 0}, 3);
    EXPECT_FLOAT_EQ(power.speed, 3);
    EXPECT_EQ(power.gameObject().GetComponent<SpriteRenderer>()->sprite, manager->spriteBullets[3]);
    EXPECT_EQ(power.transform().GetChild(0)->gameObject().GetComponent<SpriteRenderer>()->sprite,
              manager->spriteEffBullet[3]);
    EXPECT_FLOAT_EQ(power.rigid2D->gravityScale(), 0);
    EXPECT_FLOAT_EQ(Drop(TypeItem::Shit, {0, 4, 0}).speed, 2);

    // Two Chicken9 shots from one point of the vertical axis fly in mirror image, down and outward.
    DVItem& right = Drop(TypeItem::BulletChicken9, {0, 3, 0}, 0);
    DVItem& left = Drop(TypeItem::BulletChicken9, {0, 3, 0}, 1);
    Seconds(0.5f);
    // Half a second from (0, 3) must bring at least 0.3 units sideways and 0.5 down; the left shot
    // must match with x and rotation negated.
    const Vector3 r = right.transform().position();
    const Vector3 l = left.transform().position();
    EXPECT_GT(r.x, 0.3f);
    EXPECT_LT(r.y, 2.5f);
    EXPECT_NEAR(l.x, -r.x, 1e-4f);
    EXPECT_NEAR(l.y, r.y, 1e-4f);
    EXPECT_NEAR(right.transform().rotationZ(), -left.transform().rotationZ(), 1e-3f);

    DVItem& endless = Drop(TypeItem::Shit, {0, 4, 0});
    // Called after the normal launch, it replaces both the drop position and the speed of 2 set by
    // Init.
    endless.EndlessInit({1, 2}, 5);
    EXPECT_EQ(endless.transform().position(), Vector3(1, 2, 0));
    EXPECT_FLOAT_EQ(endless.speed, 5);
}
