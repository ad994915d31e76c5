/*
 * Loads the sound clips by name and plays them through one music source and a growing set of
 * effect sources. An effect source sits either in Pools, ready for use, or in Spawns, where it
 * stays after its clip ends until a later effect finds Pools empty or a stop call moves it back.
 * The static calls work on Instance, set in Awake, and do nothing while there is none.
 * LoadCatalogue has to run before callers read the clip fields it fills.
 */
#include "frontend/SoundController.hpp"

#include <fmt/format.h>

#include <utility>

#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SoundFile.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"

namespace {
using ClipField = AudioClip* SoundController::*;

// Every single-clip catalogue entry with the file it is loaded from.
constexpr std::pair<const char*, ClipField> kCatalogue[] = {
    {"Home", &SoundController::Home},
    {"SelectLevel", &SoundController::SelectLevel},
    {"GamePlay", &SoundController::GamePlay},
    {"GamePlayBoss", &SoundController::GamePlayBoss},
    {"Loading", &SoundController::Loading},
    {"BgScript", &SoundController::BgScript},
    {"ButtonClick", &SoundController::ButtonClick},
    {"Tick", &SoundController::Tick},
    {"Victory", &SoundController::Victory},
    {"Defeat", &SoundController::Defeat},
    {"UpgradeComplete", &SoundController::UpgradeComplete},
    {"GunAttackSound", &SoundController::GunAttackSound},
    {"SpaceShipAttack", &SoundController::SpaceShipAttack},
    {"RocketFire", &SoundController::RocketFire},
    {"PlayerDie", &SoundController::PlayerDie},
    {"EnermyHitDam", &SoundController::EnermyHitDam},
    {"EnermyDie", &SoundController::EnermyDie},
    {"Boss2Damaged", &SoundController::Boss2Damaged},
    {"Boss3Damaged", &SoundController::Boss3Damaged},
    {"Boss4Damaged", &SoundController::Boss4Damaged},
    {"Boss5Damaged", &SoundController::Boss5Damaged},
    {"HitDuiGa", &SoundController::HitDuiGa},
    {"HitCoin", &SoundController::HitCoin},
    {"HitHamberger", &SoundController::HitHamberger},
    {"ThitGa", &SoundController::ThitGa},
    {"ItemUpgrade", &SoundController::ItemUpgrade},
    {"ItemS", &SoundController::ItemS},
    {"ItemChangeBullet", &SoundController::ItemChangeBullet},
};

std::string BulletSoundName(int kind) { return fmt::format("BulletSounds{}", kind); }
}  // namespace

// The bullet names follow in rising kind, and LoadCatalogue relies on that order to make the index
// in BulletSounds equal the kind.
std::vector<std::string> SoundController::CatalogueNames() {
    std::vector<std::string> names;
    for (const auto& entry : kCatalogue) names.emplace_back(entry.first);
    for (int kind = 0; kind < kBulletKinds; ++kind) names.push_back(BulletSoundName(kind));
    return names;
}

// Returns the address of the member, so the loader can write through it. Bullet names have no
// entry in the table and give nullptr.
AudioClip** SoundController::Field(std::string_view name) {
    for (const auto& [n, field] : kCatalogue) {
        if (name == n) return &(this->*field);
    }
    return nullptr;
}

void SoundController::LoadCatalogue(std::string_view folder) {
    // clips_ holds the shared ownership; the named fields and BulletSounds keep only raw pointers
    // into it, so clips_ must live as long as they are used.
    clips_.clear();
    BulletSounds.clear();
    for (const std::string& name : CatalogueNames()) {
        std::shared_ptr<AudioClip> clip = SoundFile::LoadNamed(folder, name);
        if (AudioClip** field = Field(name)) {
            *field = clip.get();
        } else {
            BulletSounds.push_back(clip.get());
        }
        clips_.push_back(std::move(clip));
    }
}

void SoundController::Awake() {
    Instance = this;
    if (!BackgroundSound) {
        BackgroundSound = &gameObject().AddComponent<AudioSource>();
        BackgroundSound->isMusic = true;
    }
}

void SoundController::OnDestroy() {
    // Another controller may have taken over Instance since; its registration must survive this
    // one's end.
    if (Instance == this) Instance = nullptr;
}

SoundController::~SoundController() {
    if (Instance == this) Instance = nullptr;
}

void SoundController::RemapReferences(CloneMap& map) {
    map.Remap(BackgroundSound);
    for (AudioSource*& s : Pools) map.Remap(s);
    for (AudioSource*& s : Spawns) map.Remap(s);
}

void SoundController::PlayBackgroundSound(AudioClip* clip, float volume, bool loop) {
    SoundController* c = Instance;
    // With music switched off the request is dropped, not remembered, and the source keeps its
    // previous clip and settings.
    if (!c || !c->OnMusic || !c->BackgroundSound) return;
    c->BackgroundSound->clip = clip;
    c->BackgroundSound->volume = volume;
    c->BackgroundSound->loop = loop;
    c->BackgroundSound->Play();
}

void SoundController::StopBackgroundSound() {
    if (Instance && Instance->BackgroundSound) Instance->BackgroundSound->Stop();
}

void SoundController::PlaySoundEffect(AudioClip* clip, float volume) {
    if (Instance) Instance->PlayEffect(clip, volume);
}

void SoundController::PlayEffect(AudioClip* clip, float volume) {
    if (!OnSound) return;
    if (!Pools.empty()) {
        AudioSource* source = Pools.front();
        source->clip = clip;
        source->volume = volume;
        source->Play();
        Spawns.push_back(source);
        Pools.erase(Pools.begin());
        return;
    }
    // No idle source: the finished ones in use become idle, in their order.
    bool moved = false;
    // The index stays put after an erase because the next element slides into its place. With A
    // finished, B playing and C finished, Pools becomes A, C and Spawns keeps B; A then plays the
    // new clip.
    for (std::size_t i = 0; i < Spawns.size();) {
        if (!Spawns[i]->isPlaying()) {
            Pools.push_back(Spawns[i]);
            Spawns.erase(Spawns.begin() + static_cast<std::ptrdiff_t>(i));
            moved = true;
        } else {
            ++i;
        }
    }
    if (moved) {
        // Pools now has at least one source, so this second call takes the first branch and goes
        // no deeper.
        PlayEffect(clip, volume);
        return;
    }
    AudioSource& source = gameObject().AddComponent<AudioSource>();
    source.clip = clip;
    source.volume = volume;
    source.Play();
    Spawns.push_back(&source);
}

// Counts idle and used sources together: with 3 idle and 2 in use, a count of 8 adds 3. Both lists
// get the full capacity, since either may come to hold every source.
void SoundController::ReserveEffects(std::size_t count) {
    Pools.reserve(count);
    Spawns.reserve(count);
    while (Pools.size() + Spawns.size() < count) Pools.push_back(&gameObject().AddComponent<AudioSource>());
}

void SoundController::StopSoundEffect() {
    SoundController* c = Instance;
    if (!c) return;
    for (AudioSource* s : c->Spawns) {
        s->Stop();
        c->Pools.push_back(s);
    }
    c->Spawns.clear();
}

void SoundController::StopSoundEffect(const AudioClip* clip) {
    SoundController* c = Instance;
    // A null clip is ignored; otherwise it would match sources that hold no clip.
    if (!c || !clip) return;
    for (std::size_t i = 0; i < c->Spawns.size();) {
        AudioSource* s = c->Spawns[i];
        if (s->clip != clip) {
            ++i;
            continue;
        }
        s->Stop();
        c->Pools.push_back(s);
        c->Spawns.erase(c->Spawns.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void SoundController::StopAll() {
    StopBackgroundSound();
    StopSoundEffect();
}
