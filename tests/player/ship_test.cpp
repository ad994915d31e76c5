/*
 * Drives a ship built by ShipFixture through steering, revive, power-ups, contacts and target
 * selection, and reads the outcome from the ship, its gun and the static game state. Rules about
 * levels and damage are checked by calling the ship's methods directly, while those about input
 * and time step frames with Tick, Seconds or TickUntil. InitPlayer runs first in the tests that
 * steer or hit the ship. Time::timeScale, DVGameManager::stateGame, GameData and
 * PopupContinue::ins are static, so each test sets the ones it depends on before it acts.
 */
#include <gtest/gtest.h>

#include <set>

#include "frontend/PopupContinue.hpp"
#include "player/ShipFixture.hpp"

using namespace play;

namespace {
class ShipTest : public ShipFixture {};
}  // namespace

TEST_F(ShipTest, BoundsComeFromTheCameraAndTheShipTiltsWhileCatchingUp) {
    ship->InitPlayer();
    // The view reaches h units up and down from the centre and h * a to each side. With h = 5 the
    // ship may move in y from 1.8 - 5 = -3.2 to 5 - 0.3 = 4.7, so the range is not symmetric: more
    // room is kept free at the bottom.
    const float h = Camera::main()->orthographicSize;
    const float a = Camera::main()->aspect();
    EXPECT_FLOAT_EQ(ship->_limitMaxX, h * a - 0.2f);
    EXPECT_FLOAT_EQ(ship->_limitMinX, -(h * a - 0.2f));
    EXPECT_FLOAT_EQ(ship->_limitMaxY, h - 0.3f);
    EXPECT_FLOAT_EQ(ship->_limitMinY, 1.8f - h) << "1.8 units above the bottom edge";

    ship->OnStartMove(ship->transform().position());
    ASSERT_TRUE(ship->_isMove);
    // OnMove is called directly here, without Tick, so the frame time has to be set by hand.
    Time::deltaTime = 1.0f / 60;
    const float x0 = ship->transform().position().x;
    // The target is far outside the view, so tempPosition must be clamped to the lower left corner
    // rather than follow the finger.
    ship->OnMove({-50, -50, 0});
    EXPECT_FLOAT_EQ(ship->tempPosition.x, ship->_limitMinX);
    EXPECT_FLOAT_EQ(ship->tempPosition.y, ship->_limitMinY);
    // The tilt is 20 degrees for each unit the ship still had to cover sideways when the call
    // began, positive to the left. From x = 0 to a limit of -2.5 that is 50 degrees. This is why
    // x0 is read before the first move.
    EXPECT_FLOAT_EQ(ship->transform().localEulerAngles.z, (x0 - ship->_limitMinX) * 20);
    // The ship approaches its target over many frames. 300 calls at 1/60 s give it five seconds to
    // settle on the corner.
    for (int i = 0; i < 300; ++i) ship->OnMove({-50, -50, 0});
    EXPECT_NEAR(ship->transform().position().x, ship->_limitMinX, 1e-3f);
    EXPECT_NEAR(ship->transform().position().y, ship->_limitMinY, 1e-3f);
}

// The time scale depends on how many fingers are down: one gives 1.2, two give 2 and none gives
// 0.2, the slow motion in which the rocket button is offered. Every input change is followed by a
// Tick, because the ship reacts to it during the frame.
TEST_F(ShipTest, FingersSetTheTimeScaleAndLiftingOffersTheRocketButton) {
    ship->InitPlayer();
    DVGameManager::stateGame = StateGame::Play;
    const Vector2 at = Screen(ship->transform().position());

    input.FingerDown(0, at);
    Tick();
    EXPECT_FLOAT_EQ(Time::timeScale, 1.2f);
    EXPECT_TRUE(ship->_isMove);
    EXPECT_FALSE(rocketButton->gameObject().activeSelf());

    input.FingerDown(1, {at.x + 50, at.y});
    Tick();
    EXPECT_FLOAT_EQ(Time::timeScale, 2);

    // The second finger leaves first, with its own frame, so the last release is a clean change
    // from one finger to none.
    input.FingerUp(1);
    Tick();
    input.FingerUp(0);
    Tick();
    EXPECT_FLOAT_EQ(Time::timeScale, 0.2f);
    EXPECT_FALSE(ship->_isMove);
    EXPECT_TRUE(rocketButton->gameObject().activeSelf());
    EXPECT_FALSE(rocketButton->interactable) << "greyed out without rockets";

    // The rocket is added while the button is already showing. The button becomes usable once a
    // new press has hidden it and the next release has offered it again.
    GameData::Rocket(1);
    input.MouseMove(at);
    input.MouseDown();
    Tick();
    EXPECT_FLOAT_EQ(Time::timeScale, 1.2f) << "the mouse steers when no finger is down";
    EXPECT_FALSE(rocketButton->gameObject().activeSelf());
    input.MouseUp();
    Tick();
    EXPECT_TRUE(rocketButton->interactable);
}

TEST_F(ShipTest, ReviveHalvesThePowerLevelOnlyInEndlessMode) {
    struct Case {
        int mode, before, after;
    };
    // In mode 1 the level is halved and rounded up: 5 gives 3, 4 gives 2, 2 gives 1, and 1 stays
    // 1, so a revive cannot leave the ship at level 0. Mode 0 keeps the 5.
    for (const Case c : {Case{1, 5, 3}, Case{1, 4, 2}, Case{1, 1, 1}, Case{1, 2, 1}, Case{0, 5, 5}}) {
        GameData::PlayMode = c.mode;
        ship->LevelBullet(c.before);
        ship->Revive();
        EXPECT_EQ(ship->LevelBullet(), c.after) << "mode " << c.mode << " from " << c.before;
        // The gun's bullet count must follow the new level, not the one from before the revive.
        EXPECT_EQ(gun->NumBullet, std::min(c.after, 5));
    }
    EXPECT_EQ(DVGameManager::stateGame, StateGame::Play);
    EXPECT_EQ(ship->transform().position(), ship->DefaultPosition);
    EXPECT_TRUE(ship->_isProtect) << "a revived ship is shielded";
}

// SetBullet takes 0 to 2 for a bullet kind, 3 to raise the level whatever the kind, and 4 for
// maximum power, which has its own test below.
TEST_F(ShipTest, PowerUpOfTheCurrentKindUpgradesAnotherKindSwitches) {
    ship->SetBulletType(0);
    ship->LevelBullet(2);
    ship->SetBullet(0);
    EXPECT_EQ(ship->LevelBullet(), 3);
    EXPECT_EQ(DVPlayerController::Id, 0);

    ship->SetBullet(1);
    EXPECT_EQ(DVPlayerController::Id, 1);
    EXPECT_EQ(ship->LevelBullet(), 3) << "switching keeps the level";
    EXPECT_FLOAT_EQ(gun->BulletSpeed, 6);
    EXPECT_FLOAT_EQ(gun->DamBullet, 6);

    // Kind 3 raises the level from 3 to 4 and leaves kind 1 in use, as the damage of 6 further
    // down shows.
    ship->SetBullet(3);
    EXPECT_EQ(ship->LevelBullet(), 4);
    ship->LevelBullet(9);
    EXPECT_EQ(gun->NumBullet, 5) << "the count stops at 5, the level does not";
    EXPECT_FLOAT_EQ(gun->DamBullet, 6) << "the ship's 6 for kind 1 times its upgrade factor 1";
    // The bonus is 0.2 times the damage: 0.2 * 6 = 1.2.
    EXPECT_FLOAT_EQ(gun->PercentBonus, 1.2f);
}

TEST_F(ShipTest, DamageIsTheShipsBaseTimesTheUpgradeFactorWhicheverSetterRanLast) {
    // Literal results for upgrade 1: 7.2, 6 and 3.6. The expected value in the loop comes from the
    // ship's and gun's own tables, so without these numbers a changed table would go unnoticed.
    const float kAtUpgrade1[] = {9 * 0.8f, 6 * 1.0f, 12 * 0.3f};
    for (int kind = 0; kind < 3; ++kind) {
        float previous = 0;
        for (int upgrade = 1; upgrade <= 5; ++upgrade) {
            // The upgrade is written before any setter runs, because the setters work out the
            // damage from it. The index into BulletInfors is the bullet kind.
            GameData::BulletInfors[static_cast<std::size_t>(kind)].BulletLevel = upgrade;
            const float expected =
                ship->_damBullet[static_cast<std::size_t>(kind)] * gun->GetDamFollowLevelDam(kind, upgrade);
            const std::string where = "kind " + std::to_string(kind) + " upgrade " + std::to_string(upgrade);

            // Both setters update the gun, so each order is tried: here the kind comes last, and
            // below a pickup raises the level from 2 to 3. The damage must be the same, since it
            // depends on the upgrade and not on the power level.
            ship->LevelBullet(2);
            ship->SetBulletType(kind);
            EXPECT_FLOAT_EQ(gun->DamBullet, expected) << where << ", kind set last";
            EXPECT_FLOAT_EQ(gun->PercentBonus, 0.2f * expected) << where;

            ship->SetBullet(kind);  // a power-up of the current kind
            EXPECT_EQ(ship->LevelBullet(), 3);
            EXPECT_FLOAT_EQ(gun->DamBullet, expected) << where << ", a pickup must not weaken the gun";
            EXPECT_FLOAT_EQ(gun->PercentBonus, 0.2f * expected) << where;

            if (upgrade == 1) {
                EXPECT_FLOAT_EQ(gun->DamBullet, kAtUpgrade1[kind]) << where;
            }
            // previous starts at 0 for each kind, so upgrades are compared within a kind and never
            // across kinds.
            EXPECT_GT(gun->DamBullet, previous) << where << " must hit harder than the upgrade below";
            previous = gun->DamBullet;
        }
    }
}

TEST_F(ShipTest, TwoMaximumPowerPickupsThreeSecondsApartLastEightSeconds) {
    ship->SetBullet(4);
    EXPECT_TRUE(ship->isMaxBullet);
    Seconds(3);
    ship->SetBullet(4);
    // The checks fall 3 + 4.9 = 7.9 s and 8.1 s after the first pickup, on either side of the 8 s
    // end. The second pickup therefore has to extend the effect that is already running.
    Seconds(4.9f);
    EXPECT_TRUE(ship->isMaxBullet);
    Seconds(0.2f);
    EXPECT_FALSE(ship->isMaxBullet);
}

TEST_F(ShipTest, ContactDamagesTheEnemyEvenWhenShieldedAndAHitDestroysTheShip) {
    ship->InitPlayer();
    DVGameManager::stateGame = StateGame::Play;
    ship->_isProtect = true;
    // Target points enemy at the probe behind the hitbox it returns, so the damage dealt can be
    // read from hits.
    DamageProbe* enemy = nullptr;
    BoxCollider2D& hitbox = Target(enemy, {0, -3, 0});
    ship->OnTriggerEnter2D(hitbox);
    EXPECT_EQ(enemy->hits, std::vector<float>{50});
    EXPECT_FALSE(DVPlayerController::isDie) << "the shield holds";

    DamageProbe* other = nullptr;
    BoxCollider2D& player = Target(other, {0, -3, 0}, "Player");
    // The shield is dropped before this contact, so the tag alone can explain why the ship
    // survives.
    ship->_isProtect = false;
    ship->OnTriggerEnter2D(player);
    EXPECT_FALSE(DVPlayerController::isDie) << "only Enemy-tagged contacts hurt";

    GameObject& popupObject = scene.CreateAwakeObject("PopupContinue");
    PopupContinue& popup = popupObject.AddComponent<PopupContinue>();
    // The ship finds the offer through this static pointer, so it must be set before the deadly
    // contact. It is cleared at the end of the test because the popup does not outlive the scene.
    PopupContinue::ins = &popup;
    ship->transform().SetPosition({1.5f, -4, 0});
    ship->OnTriggerEnter2D(hitbox);
    EXPECT_TRUE(DVPlayerController::isDie);
    EXPECT_EQ(DVGameManager::stateGame, StateGame::GameOver);
    EXPECT_FLOAT_EQ(Time::timeScale, 1.2f);
    ship->OnHit();  // a second hit while dying changes nothing
    // Life must read -1 after both hits, so the second one takes no further life.
    EXPECT_EQ(gameManager->Life, -1);

    // The cancel callback is filled in when the offer is made, so waiting for it finds that moment
    // without counting frames.
    ASSERT_TRUE(TickUntil([&] { return static_cast<bool>(popup.OnVideoCancel); }, 3));
    EXPECT_FLOAT_EQ(Time::timeScale, 0) << "the offer waits with the game paused";
    popup.OnVideoCancel();
    EXPECT_FALSE(ship->gameObject().activeSelf());
    // Declining moves the ship down to y = -8 but keeps the x of 1.5 at which it was hit.
    EXPECT_EQ(ship->transform().position(), (Vector3{1.5f, -8, 0}));
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    PopupContinue::ins = nullptr;
}

TEST_F(ShipTest, WithoutAContinueOfferTheRunEndsInsteadOfStayingFrozen) {
    ship->InitPlayer();
    DVGameManager::stateGame = StateGame::Play;
    // With no popup nobody could decline the offer and restore the time scale, so the ship has to
    // end the run itself and report one error.
    PopupContinue::ins = nullptr;
    ship->OnHit();
    ASSERT_TRUE(TickUntil([&] { return !ship->gameObject().activeSelf(); }, 3));
    EXPECT_FLOAT_EQ(Time::timeScale, 1);
    EXPECT_EQ(errors.size(), 1u);
}

TEST_F(ShipTest, LightningTargetIsOneOfTheNearestFew) {
    ship->transform().SetPosition({0, -4, 0});
    std::vector<DVChicken*> near;
    for (int i = 0; i < 4; ++i) {
        DVChicken& c = SpawnChicken(0);
        c.transform().SetParent(&director->transform());
        c.transform().SetPosition({0.1f * static_cast<float>(i), -3.0f + static_cast<float>(i), 0});
        near.push_back(&c);
    }
    // At a distance of about 2.06 this one is nearer than near[2] at about 3, yet 2 units to the
    // side is too far. The next one is only 0.5 away but lies below the ship, and must not be
    // picked either.
    DVChicken& wide = SpawnChicken(0);
    wide.transform().SetParent(&director->transform());
    wide.transform().SetPosition({2, -3.5f, 0});  // closer, but outside the reach
    DVChicken& below = SpawnChicken(0);
    below.transform().SetParent(&director->transform());
    below.transform().SetPosition({0, -4.5f, 0});

    // Each call picks one candidate, so 200 results are gathered in a set. Comparing whole sets
    // shows both that no outsider is picked and that every candidate turns up.
    const auto picks = [&] {
        std::set<GameObject*> seen;
        for (int i = 0; i < 200; ++i) seen.insert(ship->getTargetBullet5());
        return seen;
    };
    // The choice leaves out the farthest target: four in reach give three candidates, three give
    // two and two give one. A single target is still picked, and with none left the result is
    // null.
    EXPECT_EQ(picks(), (std::set<GameObject*>{&near[0]->gameObject(), &near[1]->gameObject(), &near[2]->gameObject()}));
    near[3]->gameObject().SetActive(false);
    EXPECT_EQ(picks(), (std::set<GameObject*>{&near[0]->gameObject(), &near[1]->gameObject()}));
    near[2]->gameObject().SetActive(false);
    EXPECT_EQ(picks(), std::set<GameObject*>{&near[0]->gameObject()});
    near[1]->gameObject().SetActive(false);
    EXPECT_EQ(picks(), std::set<GameObject*>{&near[0]->gameObject()});
    near[0]->gameObject().SetActive(false);
    EXPECT_EQ(ship->getTargetBullet5(), nullptr);
}
