#include "bosses/DVBoss.hpp"

#include "enemies/DVChickenManager.hpp"
#include "frontend/GameSetting.hpp"
#include "frontend/SoundController.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/random/Random.hpp"

namespace {
const std::vector<TypeItem> kLoot = {TypeItem::Gold,    TypeItem::Silver,  TypeItem::DuiGa,
                                     TypeItem::ThitGa1, TypeItem::ThitGa2, TypeItem::Hamberger};
}  // namespace

void DVBoss::OnEnable() { BossParts::Animate(skAni, "100%"); }

void DVBoss::Init() {
    BossParts::Revive(Eff, skAni);
    Health = 1500;
    MaxHealth = 1500;
    isDie = false;
    // A boss reused from an earlier level drops its threshold power-ups again.
    id = -1;
}

void DVBoss::MoveDone() {
    ShotControl(0);
    BossParts::ShowHealth(spriteHealth, 1);
    Invoke("Move", static_cast<float>(Random::Range(0, 5)), [this] { Move(); });
}

void DVBoss::Move() {
    BossParts::Animate(skAni, "100%");
    if (shotCtrl) shotCtrl->StopShotRoutine();
    const Vector3 to = BossParts::WanderTarget(-1);
    const float duration = Random::Range(3.0f, 3.5f);
    Tweens::Move(transform(), to, duration).SetDelay(1).OnComplete([this] { Attack(); });
}

void DVBoss::Attack() {
    if (Health <= 0) return;
    if (shotCtrl) shotCtrl->StopShotRoutine();
    ShotControl(0);
    Invoke("Move", Random::Range(3.0f, 4.0f), [this] { Move(); });
}

void DVBoss::ShotControl(int /*index*/) {
    const float y = transform().localPosition.y;
    Tweens::LocalMoveY(transform(), y + 0.3f, 0.2f).SetLoops(9, LoopType::Yoyo).OnStepComplete([this] { Shot(); });
}

void DVBoss::Shot() {
    if (Health <= 0 || BossParts::LoadingVisible()) return;
    if (!DVChickenManager::Instance) return;
    const Vector3 offset(Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f), 0);
    DVChickenManager::Instance->InstanceBulletBoss1(transform().position() + offset);
}

void DVBoss::OnHit(float prDame) {
    if (isDie) return;
    PlayHitAnimation();
    TakeDamage(prDame);
    const float f = fraction();
    if (f <= 0.6f) {
        const int needed = f > 0.3f ? -1 : f > 0.1f ? 0 : 1;
        if (id == needed) InstanceBonus();
    }
    if (Health <= 0) Die();
}

void DVBoss::InstanceBonus() {
    BossParts::DropPowerUp(transform().position(), Random::Range(0, 5));
    ++id;
}

void DVBoss::Die() {
    Health = 0;
    isDie = true;
    if (GameSetting::IsSound()) BossParts::PlayOwnSound(gameObject());
    BossParts::DeclareWin();
    BossParts::LootShower(transform().position(), Random::Range(50, 70), kLoot);
    StartCoroutine(DieTask(true, 1, nullptr));
    if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->EnermyDie, 1);
}
