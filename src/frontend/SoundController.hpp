#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"

class AudioClip;
class AudioSource;

// The one sound controller, through which every page and play object plays
// music and sound effects. Music goes to BackgroundSound; effects go to a pool
// of effect sources on the controller's own object that grows to the largest
// number of effects ever heard at once and never shrinks.
class SoundController : public Cloneable<SoundController> {
public:
    // The controller created last (and not destroyed).
    inline static SoundController* Instance = nullptr;

    bool OnSound = true;  // effects allowed
    bool OnMusic = true;  // music allowed
    AudioSource* BackgroundSound = nullptr;
    std::vector<AudioSource*> Pools;   // idle effect sources
    std::vector<AudioSource*> Spawns;  // effect sources in use

    // The clip catalogue. Music:
    AudioClip* Home = nullptr;
    AudioClip* SelectLevel = nullptr;
    AudioClip* GamePlay = nullptr;
    AudioClip* GamePlayBoss = nullptr;  // the in-play music while a boss fights
    AudioClip* Loading = nullptr;
    AudioClip* BgScript = nullptr;
    // Interface:
    AudioClip* ButtonClick = nullptr;
    AudioClip* Tick = nullptr;
    AudioClip* Victory = nullptr;
    AudioClip* Defeat = nullptr;
    AudioClip* UpgradeComplete = nullptr;
    // Ship and weapons:
    AudioClip* GunAttackSound = nullptr;
    std::vector<AudioClip*> BulletSounds;  // one per bullet kind, by kind id
    AudioClip* SpaceShipAttack = nullptr;
    AudioClip* RocketFire = nullptr;
    AudioClip* PlayerDie = nullptr;
    // Enemies:
    AudioClip* EnermyHitDam = nullptr;
    AudioClip* EnermyDie = nullptr;
    AudioClip* Boss2Damaged = nullptr;
    AudioClip* Boss3Damaged = nullptr;
    AudioClip* Boss4Damaged = nullptr;
    AudioClip* Boss5Damaged = nullptr;
    // Pickups:
    AudioClip* HitDuiGa = nullptr;
    AudioClip* HitCoin = nullptr;
    AudioClip* HitHamberger = nullptr;
    AudioClip* ThitGa = nullptr;
    AudioClip* ItemUpgrade = nullptr;
    AudioClip* ItemS = nullptr;
    AudioClip* ItemChangeBullet = nullptr;

    // Number of bullet kinds that have a firing sound.
    static constexpr int kBulletKinds = 3;
    // Where the catalogue's sound files are.
    static constexpr const char* kSoundFolder = "content/sounds";
    // File names (without extension) of every catalogue clip, BulletSounds as "BulletSounds0", "BulletSounds1", ...
    static std::vector<std::string> CatalogueNames();

    // Loads every catalogue clip from its sound file in `folder`; a missing or
    // broken file gives a silent clip and a log line. The controller owns the clips.
    void LoadCatalogue(std::string_view folder = kSoundFolder);

    SoundController() = default;
    SoundController(const SoundController&) = default;
    ~SoundController() override;

    // Registers the instance and adds the music source to this object.
    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(CloneMap& map) override;

    // Plays `clip` as the music (no music while OnMusic is off).
    static void PlayBackgroundSound(AudioClip* clip, float volume, bool loop);
    static void StopBackgroundSound();
    // Plays one effect on an idle source, recycling finished ones, or on a new
    // source when all are busy (no effects while OnSound is off).
    static void PlaySoundEffect(AudioClip* clip, float volume);
    // Stops every effect in use and makes its source idle.
    static void StopSoundEffect();
    // Stops the effects playing `clip` (a long one whose moment is over) and makes their sources idle.
    static void StopSoundEffect(const AudioClip* clip);
    // Grows the pool to `count` effect sources (idle and in use) and makes room
    // to list them all, so that play up to that many effects at once adds none.
    void ReserveEffects(std::size_t count);
    // Stops the music and every effect.
    static void StopAll();

private:
    void PlayEffect(AudioClip* clip, float volume);
    // The catalogue field a file name fills, or nullptr for a bullet sound or an unknown name.
    AudioClip** Field(std::string_view name);

    // Shared so that a copy of the controller keeps its clips alive too.
    std::vector<std::shared_ptr<AudioClip>> clips_;
};
