#include "bosses/DVBoss2.hpp"

#include "frontend/GameSetting.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/random/Random.hpp"

namespace {
const std::vector<TypeItem> kLoot = {TypeItem::Gold, TypeItem::Silver, TypeItem::DuiGa, TypeItem::ThitGa1,
                                     TypeItem::ThitGa2};
}  // namespace

void DVBoss2::OnEnable() {
    Health = MaxHealth;
    BossParts::Animate(skAni, "100%");
}

void DVBoss2::Init() {
    BossParts::Revive(Eff, skAni);
    isDie = false;
}

void DVBoss2::MoveDone() {
    id = -1;
    ShotControl(0);
    BossParts::ShowHealth(spriteHealth, 1);
    Invoke("Move", Random::Range(2.0f, 5.0f), [this] { Move(); });
}

void DVBoss2::Move() {
    BossParts::Animate(skAni, "100%");
    ShotControl(0);
    const Vector3 to = BossParts::WanderTarget(0);
    const float duration = Random::Range(3.0f, 6.0f);
    Tweens::Move(transform(), to, duration).SetDelay(1).OnComplete([this] { Attack(); });
}

void DVBoss2::Attack() {
    if (Health <= 0) return;
    BossParts::Animate(skAni, BossParts::BandAnimation(fraction()));
    ShotControl(1);
    Invoke("Move", Random::Range(5.0f, 6.0f), [this] { Move(); });
}

void DVBoss2::OnHit(float prDame) {
    // A second lethal hit in the same step (a rocket's box reaching two colliders) must not die twice.
    if (isDie) return;
    PlayHitAnimation();
    TakeDamage(prDame);
    if (Health <= 0) Die();
}

void DVBoss2::Die() {
    Health = 0;
    isDie = true;
    if (GameSetting::IsSound()) BossParts::PlayOwnSound(gameObject());
    BossParts::DeclareWin();
    BossParts::LootShower(transform().position(), Random::Range(60, 80), kLoot);
    StartCoroutine(DieTask(true, 2, &goShotList));
}
