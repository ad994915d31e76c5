#pragma once

#include <string_view>
#include <vector>

#include "bosses/BossKind.hpp"
#include "level/GameTypes.hpp"
#include "platform/math/Vector.hpp"

class GameObject;
class ParticleSystem;
class PatternShotController;
class SkeletonAnimation;
class Transform;

// Pieces every boss kind is built from: health bar, body, explosion, loot and
// the hand-over to the rest of the level. Each takes missing scene references
// as "nothing to do".
namespace BossParts {
// Health bar fill: local scale (fraction, 1, 1).
void ShowHealth(Transform* bar, float fraction);
// Shows or hides the whole bar of `boss` (the fill's frame, or the fill alone when
// it hangs straight from the boss): a dead boss has none.
void ShowHealthBar(Transform* fill, const GameObject& boss, bool shown);
// Sets the body's looping animation; one already playing carries on.
void Animate(SkeletonAnimation* body, std::string_view name);
// The boss is alive again: explosion hidden, body shown.
void Revive(ParticleSystem* eff, SkeletonAnimation* body);
// Hides the body (and the colliders on it).
void HideBody(SkeletonAnimation* body);
// Shows and plays the explosion and hides the body (and the colliders on it).
void Explode(ParticleSystem* eff, SkeletonAnimation* body);
// The loading screen is shown.
bool LoadingVisible();
// Plays the boss object's own audio source (its explosion sound).
void PlayOwnSound(GameObject& boss);
// Plays the boss's own sound when `rule` allows it now.
void PlayDeathSound(GameObject& boss, BossDeathSound rule);
// The sound controller's EnermyDie effect at full volume.
void PlayEnemyDieEffect();
// Seconds drawn for `wait` (0 for AtOnce).
float Draw(const BossWait& wait);
// Clears eggs and enemy projectiles and enters Win directly.
void DeclareWin();
// `tries` drop requests of `kinds` around `at` (each within 0.3 on x and y).
void LootShower(Vector3 at, int tries, const std::vector<TypeItem>& kinds);
// Asks for one weapon power-up of kind `weapon` at `at`.
void DropPowerUp(Vector3 at, int weapon);
// Adds the object's BossScore to the level's score.
void AddScore(const GameObject& boss);
// Records the number of the boss just killed.
void SetKillBoss(int number);
// The boss wave is over: the wave director's flag.
void SignalDone();
// Target of a wander move: x in [-2.5, 2.5], y in [minY, 3.5].
Vector3 WanderTarget(float minY);
// Stops every routine of the pattern controllers of the first two entries.
void SilencePatterns(const std::vector<GameObject*>& goShotList);
// The pattern controller of an entry, or nullptr.
PatternShotController* ControllerOf(const GameObject* entry);
// The animation for a health fraction: "100%", "60%", "30%" or "10%".
std::string_view BandAnimation(float fraction);
}  // namespace BossParts
