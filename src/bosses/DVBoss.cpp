/*
 * Runs a boss that drops eggs in bursts and gives out power-ups as its health falls. kKind holds
 * its timings, loot and event choices, while the methods add the egg burst and the check after
 * damage. The counter id records how far the threshold drops have come.
 */
#include "bosses/DVBoss.hpp"

#include "enemies/DVChickenManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/random/Random.hpp"

namespace {
const std::vector<TypeItem> kLoot = {TypeItem::Gold,    TypeItem::Silver,  TypeItem::DuiGa,
                                     TypeItem::ThitGa1, TypeItem::ThitGa2, TypeItem::Hamberger};
}  // namespace

// Full health is fixed in code, and a boss reused from an earlier level drops
// its threshold power-ups again.
const BossKind DVBoss::kKind = {
    .refillOnEnable = false,
    .initHealth = 7000,
    .resetBonusOnInit = true,
    .resetBonusOnArrival = false,
    .firstMove = BossWait::WholeBelow(0, 5),
    .stopOnMove = true,
    .fireOnMove = BossFire::None,
    .wanderMinY = -1,
    .moveTime = BossWait::Between(3, 3.5f),
    .stopOnAttack = true,
    .fireOnAttack = BossFire::First,
    .nextMove = BossWait::Between(3, 4),
    .lootMin = 50,
    .lootMax = 70,
    .loot = &kLoot,
    .killBoss = 1,
    .enemyDieEffect = true,
};

void DVBoss::ShotControl(int /*index*/) {
    const float y = transform().localPosition.y;
    // Nine steps of 0.2 s make a burst of about 1.8 s. Shot runs after each step and checks the
    // health again, so the eggs stop once the boss is dead.
    Tweens::LocalMoveY(transform(), y + 0.3f, 0.2f).SetLoops(9, LoopType::Yoyo).OnStepComplete([this] { Shot(); });
}

void DVBoss::Shot() {
    if (Health <= 0 || BossParts::LoadingVisible()) return;
    if (!DVChickenManager::Instance) return;
    const Vector3 offset(Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f), 0);
    DVChickenManager::Instance->InstanceBulletBoss1(transform().position() + offset);
}

void DVBoss::AfterDamage() {
    const float f = fraction();
    if (f <= 0.6f) {
        // At 50 % the counter must be -1 and at 20 % it must be 0, so a single hit from 70 % to 20
        // % finds -1 and drops nothing.
        const int needed = f > 0.3f ? -1 : f > 0.1f ? 0 : 1;
        if (id == needed) InstanceBonus();
    }
}

void DVBoss::InstanceBonus() {
    BossParts::DropPowerUp(transform().position(), Random::Range(0, 5));
    ++id;
}
