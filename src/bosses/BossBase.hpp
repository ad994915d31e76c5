#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "bosses/BossKind.hpp"
#include "bosses/BossParts.hpp"
#include "bosses/PatternShotController.hpp"
#include "enemies/GamePool.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/Messages.hpp"
#include "platform/core/NotCopied.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/skeleton/SkeletonAnimation.hpp"
#include "platform/tween/Tweens.hpp"

// What every boss kind has: health and its bar, the explosion, the body, the
// current pattern controller, the bonus counter, the hit flash, the loop of
// wander-and-attack (a sequence) and the timed death. Self is the boss kind (class DVBoss3 :
// public BossBase<DVBoss3>), which brings its own pool; the kinds do not derive
// from one another. Self provides:
//   static const BossKind kKind;  what its loop and death set differently
//   void ShotControl(int index);  starts attack `index`
// and may hide the hooks AttackAnimation() and AfterDamage().
template <class Self>
class BossBase : public GamePool<Self>, public HitReceiver, public InitReceiver, public MoveDoneReceiver {
public:
    float Health = 300;
    float MaxHealth = 1500;
    ParticleSystem* Eff = nullptr;              // explosion, a child hidden while the boss lives
    Transform* spriteHealth = nullptr;          // health bar fill; local scale x is the health fraction
    bool isDie = false;                         // health reached 0; cleared by Init
    SkeletonAnimation* skAni = nullptr;         // the body, with the boss's colliders on it
    PatternShotController* shotCtrl = nullptr;  // the pattern controller firing now
    int id = -1;                                // threshold power-ups dropped so far, minus one
    bool _isRunning = false;                    // the hit flash runs

    BossBase() = default;
    BossBase(const BossBase&) = default;

    // The hit flash is a task of the original; a copy that kept the flag would never flash.
    void OnCloned() override {
        GamePool<Self>::OnCloned();
        _isRunning = false;
    }

    void RemapReferences(CloneMap& map) override {
        map.Remap(Eff);
        map.Remap(spriteHealth);
        map.Remap(skAni);
        map.Remap(shotCtrl);
    }

    // Taken from the pool: health refilled and the full body shown, as the kind says.
    void OnEnable() override {
        if (Kind().refillOnEnable) Health = MaxHealth;
        if (Kind().fullBodyOnEnable) BossParts::Animate(skAni, "100%");
    }

    // Leaving play: no tween moves the boss, and the loop ends with its object.
    void OnDisable() override {
        Tweens::Kill(this->transform());
        _isRunning = false;
    }

    // Received by name after the boss is taken from its pool: body shown, alive again.
    void Init() override {
        BossParts::Revive(Eff, skAni);
        BossParts::ShowHealthBar(spriteHealth, this->gameObject(), true);
        if (Kind().initHealth > 0) {
            Health = Kind().initHealth;
            MaxHealth = Kind().initHealth;
        }
        isDie = false;
        if (Kind().resetBonusOnInit) id = -1;
    }

    // Received by name when the fly-in ends: starts the loop with its arrival.
    // A boss shot down on its way in has nothing to start: its bar stays empty.
    void MoveDone() override {
        if (isDie) return;
        StartLoop(Arrive());
    }
    // The loop from a move (see Wander).
    void Move() { StartLoop(Wander()); }
    // The loop from an attack: the attack, the next move, and on; nothing once health is 0.
    void Attack() { StartLoop(AttackThenWander()); }

    // Is the loop running (waiting, moving or attacking)?
    bool Looping() const { return this->IsRunning(loop_); }

    void OnHit(float prDame) override {
        // A second lethal hit in the same step (a rocket's box reaching two colliders) must not die twice.
        if (isDie) return;
        if (skAni) skAni->Flash(0.06f);
        PlayHitAnimation();
        TakeDamage(prDame);
        self().AfterDamage();
        if (Health <= 0) Die();
    }

    // Health over full health.
    float fraction() const { return MaxHealth > 0 ? Health / MaxHealth : 0; }

    // The hit flash: "100%-fire" for 0.2 s, then "100%"; hits meanwhile do not restart it.
    void PlayHitAnimation() {
        if (_isRunning) return;
        _isRunning = true;
        this->StartCoroutine(RunAnimtion());
    }
    Task RunAnimtion() {
        BossParts::Animate(skAni, "100%-fire");
        co_await WaitForSeconds(0.2f);
        BossParts::Animate(skAni, "100%");
        _isRunning = false;
    }

    // Hooks a kind may hide: the body animation at an attack (empty keeps the
    // current one), and what a hit does after the damage, before the death check.
    std::string_view AttackAnimation() { return {}; }
    void AfterDamage() {}
    // The pattern entries silenced at death; none for a boss without patterns.
    const std::vector<GameObject*>* Patterns() const { return nullptr; }

protected:
    // Health after `damage`, never below 0, shown on the bar.
    void TakeDamage(float damage) {
        Health = std::max(Health - damage, 0.0f);
        BossParts::ShowHealth(spriteHealth, fraction());
    }

    // Health reached 0: the death sound, the win, the loot shower and the 2 s of dying.
    void Die() {
        Health = 0;
        isDie = true;
        BossParts::PlayDeathSound(this->gameObject(), Kind().deathSound);
        BossParts::DeclareWin();
        BossParts::LootShower(this->transform().position(), Random::Range(Kind().lootMin, Kind().lootMax),
                              *Kind().loot);
        // The body goes at once, so no later hit reaches this boss.
        if (Kind().hideBodyAtDeath) BossParts::HideBody(skAni);
        BossParts::ShowHealthBar(spriteHealth, this->gameObject(), false);
        this->StartCoroutine(DieTask());
        if (Kind().enemyDieEffect) BossParts::PlayEnemyDieEffect();
    }

    // The 2 s of dying: score and kill counter at once, the patterns silenced,
    // the explosion, then the boss wave is over and the boss leaves.
    Task DieTask() {
        if (Kind().addScore) BossParts::AddScore(this->gameObject());
        if (Kind().killBoss > 0) BossParts::SetKillBoss(Kind().killBoss);
        if (const std::vector<GameObject*>* patterns = self().Patterns()) BossParts::SilencePatterns(*patterns);
        BossParts::Explode(Eff, skAni);
        co_await WaitForSeconds(2);
        BossParts::SignalDone();
        this->Recycle();
    }

private:
    static const BossKind& Kind() { return Self::kKind; }
    Self& self() { return static_cast<Self&>(*this); }

    // The loop replaces the one running; it is a task of the boss, so parking ends it.
    void StartLoop(Task loop) {
        this->StopCoroutine(loop_);
        loop_ = this->StartSequence(std::move(loop));
    }

    // The arrival attack and a full bar, a wait, then the wander-and-attack loop.
    Task Arrive() {
        if (Kind().resetBonusOnArrival) id = -1;
        Fire(Kind().fireOnArrival);
        BossParts::ShowHealth(spriteHealth, 1);
        co_await Pause(Kind().firstMove);
        co_await Wander();
    }

    // Flies to a random point of the upper field and attacks there, a wait, and
    // again, until health is 0 on an arrival or the flight is killed (the boss parked).
    Task Wander() {
        bool arrived = co_await FlyToRandomPoint();
        while (arrived && Strike()) {
            co_await Pause(Kind().nextMove);
            arrived = co_await FlyToRandomPoint();
        }
    }
    Task AttackThenWander() {
        if (!Strike()) co_return;
        co_await Pause(Kind().nextMove);
        co_await Wander();
    }

    // The move: the body at full, the kind's attack, and the flight (after its delay).
    Tween FlyToRandomPoint() {
        BossParts::Animate(skAni, "100%");
        if (Kind().stopOnMove) StopCurrent();
        Fire(Kind().fireOnMove);
        const Vector3 to = BossParts::WanderTarget(Kind().wanderMinY);
        const float duration = BossParts::Draw(Kind().moveTime);
        const float delay = BossParts::Draw(Kind().moveDelay);
        return Tweens::Move(this->transform(), to, duration).SetDelay(delay);
    }
    // The attack on arrival; false (nothing done) once health is 0.
    bool Strike() {
        if (Health <= 0) return false;
        const std::string_view look = self().AttackAnimation();
        if (!look.empty()) BossParts::Animate(skAni, look);
        if (Kind().stopOnAttack) StopCurrent();
        Fire(Kind().fireOnAttack);
        return true;
    }
    // The wait before the next move, drawn now; none at all for AtOnce.
    static Task Pause(BossWait wait) {
        if (wait.draw != BossWait::Draw::AtOnce) co_await WaitForSeconds(BossParts::Draw(wait));
    }

    void StopCurrent() {
        if (shotCtrl) shotCtrl->StopShotRoutine();
    }
    void Fire(BossFire fire) {
        switch (fire) {
            case BossFire::None:
                return;
            case BossFire::First:
                self().ShotControl(0);
                return;
            case BossFire::Second:
                self().ShotControl(1);
                return;
            case BossFire::Either:
                self().ShotControl(Random::Range(0, 2));
                return;
        }
    }

    NotCopied<Coroutine> loop_;
};

// A boss that attacks with the bullet-pattern library: entry 0 of goShotList is
// the pattern fired while moving, entry 1 the one fired on arrival.
template <class Self>
class PatternBoss : public BossBase<Self> {
public:
    std::vector<GameObject*> goShotList;

    void RemapReferences(CloneMap& map) override {
        BossBase<Self>::RemapReferences(map);
        for (GameObject*& entry : goShotList) map.Remap(entry);
    }

    const std::vector<GameObject*>* Patterns() const { return &goShotList; }

    // Switches to pattern `index`: stops the current one and starts that entry's
    // controller. Nothing once health is exactly 0.
    void ShotControl(int index) {
        if (this->Health == 0) return;
        if (this->shotCtrl) this->shotCtrl->StopShotRoutine();
        const GameObject* entry = index >= 0 && static_cast<std::size_t>(index) < goShotList.size()
                                      ? goShotList[static_cast<std::size_t>(index)]
                                      : nullptr;
        this->shotCtrl = BossParts::ControllerOf(entry);
        if (this->shotCtrl) this->shotCtrl->StartShotRoutine();
    }
};
