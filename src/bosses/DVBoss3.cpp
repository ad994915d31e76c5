#include "bosses/DVBoss3.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/random/Random.hpp"

namespace {
const std::vector<TypeItem> kLoot = {TypeItem::Gold, TypeItem::Silver, TypeItem::ThitGa1, TypeItem::ThitGa2};
}  // namespace

void DVBoss3::OnEnable() {
    Health = MaxHealth;
    BossParts::Animate(skAni, "100%");
}

void DVBoss3::Init() {
    BossParts::Revive(Eff, skAni);
    isDie = false;
}

void DVBoss3::MoveDone() {
    id = -1;
    ShotControl(0);
    BossParts::ShowHealth(spriteHealth, 1);
    Invoke("Move", Random::Range(2.0f, 5.0f), [this] { Move(); });
}

void DVBoss3::Move() {
    BossParts::Animate(skAni, "100%");
    ShotControl(0);
    const Vector3 to = BossParts::WanderTarget(0);
    const float duration = Random::Range(3.0f, 6.0f);
    Tweens::Move(transform(), to, duration).SetDelay(1).OnComplete([this] { Attack(); });
}

void DVBoss3::Attack() {
    if (Health <= 0) return;
    ShotControl(1);
    Invoke("Move", Random::Range(5.0f, 6.0f), [this] { Move(); });
}

void DVBoss3::OnHit(float prDame) {
    // A second lethal hit in the same step (a rocket's box reaching two colliders) must not die twice.
    if (isDie) return;
    PlayHitAnimation();
    TakeDamage(prDame);
    if (Health <= 0) Die();
}

void DVBoss3::Die() {
    Health = 0;
    isDie = true;
    BossParts::DeclareWin();
    BossParts::LootShower(transform().position(), Random::Range(80, 90), kLoot);
    StartCoroutine(DieTask(true, 3, &goShotList));
}
