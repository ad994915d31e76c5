#pragma once

#include <string_view>
#include <vector>

#include "bosses/BossParts.hpp"
#include "bosses/PatternShotController.hpp"
#include "enemies/GamePool.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/Messages.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/skeleton/SkeletonAnimation.hpp"
#include "platform/tween/Tweens.hpp"

// What every boss kind has: health and its bar, the explosion, the body, the
// current pattern controller, the bonus counter, the hit flash and the timed
// death. Self is the boss kind (class DVBoss3 : public BossBase<DVBoss3>),
// which brings its own pool; the kinds do not derive from one another.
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
    BossBase(const BossBase& other)
        : GamePool<Self>(other),
          Health(other.Health),
          MaxHealth(other.MaxHealth),
          Eff(other.Eff),
          spriteHealth(other.spriteHealth),
          isDie(other.isDie),
          skAni(other.skAni),
          shotCtrl(other.shotCtrl),
          id(other.id) {}

    void RemapReferences(CloneMap& map) override {
        map.Remap(Eff);
        map.Remap(spriteHealth);
        map.Remap(skAni);
        map.Remap(shotCtrl);
    }

    // Leaving play: no tween moves the boss and no move is pending.
    void OnDisable() override {
        Tweens::Kill(this->transform());
        this->CancelInvoke("Move");
        _isRunning = false;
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

protected:
    // Health after `damage`, never below 0, shown on the bar.
    void TakeDamage(float damage) {
        Health = std::max(Health - damage, 0.0f);
        BossParts::ShowHealth(spriteHealth, fraction());
    }

    // The 2 s of dying: score and kill counter at once, the explosion, then the
    // boss wave is over and the boss leaves. killBoss 0 leaves the counter alone.
    Task DieTask(bool addScore, int killBoss, const std::vector<GameObject*>* patterns) {
        if (addScore) BossParts::AddScore(this->gameObject());
        if (killBoss > 0) BossParts::SetKillBoss(killBoss);
        if (patterns) BossParts::SilencePatterns(*patterns);
        BossParts::Explode(Eff, skAni);
        co_await WaitForSeconds(2);
        BossParts::SignalDone();
        this->Recycle();
    }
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
