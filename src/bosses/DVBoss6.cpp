#include "bosses/DVBoss6.hpp"

#include "frontend/GameSetting.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/random/Random.hpp"

namespace {
const std::vector<TypeItem> kLoot = {TypeItem::Gold, TypeItem::Silver, TypeItem::ThitGa1, TypeItem::ThitGa2};
}  // namespace

void DVBoss6::OnEnable() {
    Health = MaxHealth;
    BossParts::Animate(skAni, "100%");
}

void DVBoss6::Init() {
    BossParts::Revive(Eff, skAni);
    isDie = false;
}

void DVBoss6::MoveDone() {
    id = -1;
    ShotControl(Random::Range(0, 2));
    BossParts::ShowHealth(spriteHealth, 1);
    Move();
}

void DVBoss6::Move() {
    BossParts::Animate(skAni, "100%");
    const Vector3 to = BossParts::WanderTarget(0);
    const float duration = Random::Range(3.0f, 6.0f);
    const float delay = Random::Range(2.0f, 3.0f);
    Tweens::Move(transform(), to, duration).SetDelay(delay).OnComplete([this] { Attack(); });
}

void DVBoss6::Attack() {
    if (Health <= 0) return;
    ShotControl(Random::Range(0, 2));
    Move();
}

void DVBoss6::OnHit(float prDame) {
    // A second lethal hit in the same step (a rocket's box reaching two colliders) must not die twice.
    if (isDie) return;
    PlayHitAnimation();
    TakeDamage(prDame);
    if (Health <= 0) Die();
}

void DVBoss6::Die() {
    Health = 0;
    isDie = true;
    if (GameSetting::IsSound()) BossParts::PlayOwnSound(gameObject());
    BossParts::DeclareWin();
    BossParts::LootShower(transform().position(), Random::Range(80, 90), kLoot);
    StartCoroutine(DieTask(true, 5, &goShotList));
}
