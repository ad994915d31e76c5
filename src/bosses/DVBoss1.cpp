/*
 * Runs a boss whose choice of body animation can also drop a power-up. Start makes the first move
 * and the first shot; later hits and attacks ask for an animation name, which for Boss2 comes from
 * BandState, where id is compared with the health band. EffHit then moves id on, so a hit and an
 * attack in the same band share one drop.
 */
#include "bosses/DVBoss1.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/random/Random.hpp"

namespace {
const std::vector<TypeItem> kLoot = {TypeItem::Gold, TypeItem::Silver, TypeItem::DuiGa};
}  // namespace

// Starts itself, keeps its body animation on activation, never resets its bonus
// counter, and its death leaves score and kill counter alone.
const BossKind DVBoss1::kKind = {
    .fullBodyOnEnable = false,
    .resetBonusOnArrival = false,
    .fireOnArrival = BossFire::None,
    .firstMove = BossWait::WholeBelow(0, 5),
    .wanderMinY = -1,
    .lootMin = 60,
    .lootMax = 80,
    .loot = &kLoot,
    .hideBodyAtDeath = true,
    .addScore = false,
};

void DVBoss1::Start() {
    MoveDone();
    ShotControl(0);
}

std::string_view DVBoss1::AttackAnimation() { return stateNormal(); }

void DVBoss1::AfterDamage() {
    if (Health > 0) BossParts::Animate(skAni, stateOnHit());
}

std::string_view DVBoss1::stateOnHit() { return typeBoss == TypeBoss::Boss2 ? BandState(false) : "animation"; }

std::string_view DVBoss1::stateNormal() { return typeBoss == TypeBoss::Boss2 ? BandState(true) : "hit"; }

std::string_view DVBoss1::BandState(bool fire) {
    const float f = fraction();
    if (f > 0.6f) return fire ? "100%-fire" : "100%";
    if (f > 0.3f) {
        // At 50 % with id at -1 this drops once and sets id to 0. The next call at 50 % just
        // returns the name, and a fall to 20 % then drops again.
        if (id == -1) EffHit(0);
        return fire ? "60%-fire" : "60%";
    }
    if (f > 0.1f) {
        if (id == 0) EffHit(1);
        return fire ? "30%-fire" : "30%";
    }
    if (id == 1) EffHit(2);
    return fire ? "10%-fire" : "10%";
}

void DVBoss1::EffHit(int prId) {
    // A power-up given -1 grants weapon kind 0.
    BossParts::DropPowerUp(transform().position(), Random::Range(-1, 5));
    id = prId;
}

Task DVBoss1::SetOnHit() {
    // Returning while "hit" is already showing keeps a second call from starting another wait of
    // one second.
    if (typeBoss != TypeBoss::Boss1 || !skAni || skAni->AnimationName() == "hit") co_return;
    BossParts::Animate(skAni, "hit");
    co_await WaitForSeconds(1);
    BossParts::Animate(skAni, "animation");
}
