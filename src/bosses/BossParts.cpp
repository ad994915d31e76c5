/*
 * Stateless helpers that the boss templates call at each stage of a boss's life: reviving it,
 * showing damage, drawing waits and wander points, and dying. Whatever outlasts a call is kept in
 * the scene objects passed in or in the level's shared managers and static flags. At death
 * BossBase declares the win and showers loot first, then adds the score, silences the patterns and
 * explodes, and signals the end of the wave only after its 2 s wait.
 */
#include "bosses/BossParts.hpp"

#include "bosses/BossScore.hpp"
#include "bosses/PatternShotController.hpp"
#include "enemies/DVChickenManager.hpp"
#include "frontend/GameSetting.hpp"
#include "frontend/SoundController.hpp"
#include "level/DVGameManager.hpp"
#include "level/DVLoadMap.hpp"
#include "level/LoadingManager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/skeleton/SkeletonAnimation.hpp"
#include "player/DVItem.hpp"
#include "profile/AchievementStatistic.hpp"
#include "profile/GameData.hpp"

namespace BossParts {

void ShowHealth(Transform* bar, float fraction) {
    // The fraction is used as given, without clamping: Health 300 of MaxHealth 1500 gives an x
    // scale of 0.2.
    if (bar) bar->localScale = {fraction, 1, 1};
}

void ShowHealthBar(Transform* fill, const GameObject& boss, bool shown) {
    if (!fill) return;
    Transform* frame = fill->parent();
    // A fill hanging straight from the boss has the boss as its parent, and deactivating that
    // would switch off the whole boss, so the fill itself is toggled instead.
    if (!frame || frame == &boss.transform()) frame = fill;
    frame->gameObject().SetActive(shown);
}

void Animate(SkeletonAnimation* body, std::string_view name) {
    if (!body) return;
    body->loop = true;
    body->SetAnimationName(name);
}

void Revive(ParticleSystem* eff, SkeletonAnimation* body) {
    if (eff) eff->gameObject().SetActive(false);
    if (body) body->gameObject().SetActive(true);
}

void HideBody(SkeletonAnimation* body) {
    if (body) body->gameObject().SetActive(false);
}

void Explode(ParticleSystem* eff, SkeletonAnimation* body) {
    if (eff) {
        // Revive leaves the explosion's object inactive, so it is activated before it is played.
        eff->gameObject().SetActive(true);
        eff->Play();
    }
    if (body) body->gameObject().SetActive(false);
}

bool LoadingVisible() {
    const DVGameManager* gm = DVGameManager::Instance;
    return gm && gm->loadingManager && gm->loadingManager->gameObject().activeInHierarchy();
}

void PlayOwnSound(GameObject& boss) {
    if (AudioSource* audio = boss.GetComponent<AudioSource>()) audio->Play();
}

void PlayDeathSound(GameObject& boss, BossDeathSound rule) {
    switch (rule) {
        case BossDeathSound::None:
            return;
        case BossDeathSound::IfSoundSetting:
            if (GameSetting::IsSound()) PlayOwnSound(boss);
            return;
        case BossDeathSound::IfControllerOnSound:
            if (SoundController::Instance && SoundController::Instance->OnSound) PlayOwnSound(boss);
            return;
    }
}

void PlayEnemyDieEffect() {
    if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->EnermyDie, 1);
}

float Draw(const BossWait& wait) {
    switch (wait.draw) {
        case BossWait::Draw::AtOnce:
            return 0;
        case BossWait::Draw::Fixed:
            return wait.min;
        case BossWait::Draw::Value:
            return Random::Range(wait.min, wait.max);
        case BossWait::Draw::Whole:
            // The casts back to int select the whole-number Range, which excludes its upper end:
            // WholeBelow(2, 5) yields 2, 3 or 4, while Between(2, 5) can yield any value in
            // between.
            return static_cast<float>(Random::Range(static_cast<int>(wait.min), static_cast<int>(wait.max)));
    }
    return 0;
}

void DeclareWin() {
    if (DVGameManager::Instance) DVGameManager::Instance->DisableItemEnemy();
    // Set even when there is no manager instance, since the state is static.
    DVGameManager::stateGame = StateGame::Win;
}

void LootShower(Vector3 at, int tries, const std::vector<TypeItem>& kinds) {
    DVChickenManager* drops = DVChickenManager::Instance;
    if (!drops) return;
    for (int i = 0; i < tries; ++i) {
        // A request that returns no item is skipped and not repeated, so 80 tries drop at most 80
        // items.
        if (DVItem* item = drops->InstanceItem(kinds)) {
            const Vector3 offset(Random::Range(-0.3f, 0.3f), Random::Range(-0.3f, 0.3f), 0);
            item->Init(at + offset, -1);
        }
    }
}

void DropPowerUp(Vector3 at, int weapon) {
    static constexpr TypeItem kPowerUp[] = {TypeItem::BonusBullet};
    DVChickenManager* drops = DVChickenManager::Instance;
    if (!drops) return;
    if (DVItem* item = drops->InstanceItem(kPowerUp)) item->Init(at, weapon);
}

void AddScore(const GameObject& boss) {
    if (const BossScore* score = boss.GetComponent<BossScore>()) GameData::Score(GameData::Score() + score->Score);
}

void SetKillBoss(int number) { AchievementStatistic::KillBoss(number); }

void SignalDone() { DVLoadMap::isDone = true; }

Vector3 WanderTarget(float minY) {
    // Drawn in separate statements so that x always takes its random number before y; as arguments
    // of one call their order would not be fixed.
    const float x = Random::Range(-2.5f, 2.5f);
    const float y = Random::Range(minY, 3.5f);
    return {x, y, 0};
}

PatternShotController* ControllerOf(const GameObject* entry) {
    return entry ? entry->GetComponent<PatternShotController>() : nullptr;
}

void SilencePatterns(const std::vector<GameObject*>& goShotList) {
    // Entries 0 and 1 are the ones BossFire can start. The size check covers shorter lists, and
    // ControllerOf turns a null entry into no controller.
    for (std::size_t i = 0; i < goShotList.size() && i < 2; ++i) {
        if (PatternShotController* c = ControllerOf(goShotList[i])) c->StopAllRoutines();
    }
}

std::string_view BandAnimation(float fraction) { return GameData::GetBossAnimation(fraction, 0); }

}  // namespace BossParts
