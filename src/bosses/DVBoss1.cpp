#include "bosses/DVBoss1.hpp"

#include "frontend/GameSetting.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/random/Random.hpp"

namespace {
const std::vector<TypeItem> kLoot = {TypeItem::Gold, TypeItem::Silver, TypeItem::DuiGa};
}  // namespace

void DVBoss1::Start() {
    MoveDone();
    ShotControl(0);
}

void DVBoss1::OnEnable() { Health = MaxHealth; }

void DVBoss1::Init() {
    BossParts::Revive(Eff, skAni);
    isDie = false;
}

void DVBoss1::MoveDone() {
    BossParts::ShowHealth(spriteHealth, 1);
    Invoke("Move", static_cast<float>(Random::Range(0, 5)), [this] { Move(); });
}

void DVBoss1::Move() {
    BossParts::Animate(skAni, "100%");
    ShotControl(0);
    const Vector3 to = BossParts::WanderTarget(-1);
    const float duration = Random::Range(3.0f, 6.0f);
    Tweens::Move(transform(), to, duration).SetDelay(1).OnComplete([this] { Attack(); });
}

void DVBoss1::Attack() {
    if (Health <= 0) return;
    BossParts::Animate(skAni, stateNormal());
    ShotControl(1);
    Invoke("Move", Random::Range(5.0f, 6.0f), [this] { Move(); });
}

void DVBoss1::OnHit(float prDame) {
    if (isDie) return;
    PlayHitAnimation();
    TakeDamage(prDame);
    if (Health > 0) {
        BossParts::Animate(skAni, stateOnHit());
    } else {
        Die();
    }
}

std::string_view DVBoss1::stateOnHit() { return typeBoss == TypeBoss::Boss2 ? BandState(false) : "animation"; }

std::string_view DVBoss1::stateNormal() { return typeBoss == TypeBoss::Boss2 ? BandState(true) : "hit"; }

std::string_view DVBoss1::BandState(bool fire) {
    const float f = fraction();
    if (f > 0.6f) return fire ? "100%-fire" : "100%";
    if (f > 0.3f) {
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
    if (typeBoss != TypeBoss::Boss1 || !skAni || skAni->AnimationName() == "hit") co_return;
    BossParts::Animate(skAni, "hit");
    co_await WaitForSeconds(1);
    BossParts::Animate(skAni, "animation");
}

void DVBoss1::Die() {
    Health = 0;
    isDie = true;
    if (GameSetting::IsSound()) BossParts::PlayOwnSound(gameObject());
    BossParts::DeclareWin();
    BossParts::LootShower(transform().position(), Random::Range(60, 80), kLoot);
    // The body goes at once, so no later hit reaches this boss.
    if (skAni) skAni->gameObject().SetActive(false);
    StartCoroutine(DieTask(false, 0, &goShotList));
}
