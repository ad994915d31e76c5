/*
 * Turns the ship's weapon kind, bullet count and power level into volleys and fires them at an
 * interval. StartFire launches a looping task that calls Fire while the state is Play; Fire reads
 * the ship, has Volley fill the reused list, then spawns and launches a pooled bullet for each
 * entry. The player controller writes rate, speed, damage and count straight into the fields, so a
 * change shows in the next volley.
 */
#include "player/DVBulletManager.hpp"

#include <algorithm>
#include <cmath>
#include <span>

#include "frontend/SoundController.hpp"
#include "level/DVGameManager.hpp"
#include "level/GameTypes.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/io/Debug.hpp"
#include "player/DVBullet.hpp"
#include "player/DVPlayerController.hpp"

namespace {

// x rounded to a whole number, halves to the even neighbour.
double RoundHalfEven(double x) {
    // 2.5 has floor 2, which is even, and gives 2; 3.5 has floor 3 and gives 4. Negative halves
    // work too: -2.5 has floor -3 and gives -2.
    const double f = std::floor(x);
    const double rest = x - f;
    if (rest > 0.5) return f + 1;
    if (rest < 0.5) return f;
    return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

// Offsets of the stream patterns by bullet count, in the order they are fired,
// with the speed factor each one gets in the fast stream.
struct StreamShot {
    float offset;
    float fastFactor;
};
constexpr StreamShot kStream1[] = {{0, 1}};
constexpr StreamShot kStream2[] = {{-0.1f, 1}, {0.1f, 1}};
constexpr StreamShot kStream3[] = {{0, 1.1f}, {-0.2f, 1}, {0.2f, 1}};
// From here on the count is a power step, not the number of bullets: 4 fires five and 5 fires
// seven.
constexpr StreamShot kStream4[] = {{0, 1.12f}, {-0.2f, 1.11f}, {0.2f, 1.11f}, {-0.3f, 1}, {0.3f, 1}};
constexpr StreamShot kStream5[] = {{0, 1.13f},    {-0.2f, 1.12f}, {0.2f, 1.12f}, {-0.3f, 1.11f},
                                   {0.3f, 1.11f}, {-0.4f, 1},     {0.4f, 1}};
std::span<const StreamShot> StreamTable(int count) {
    // There is no range check here, so the caller must keep count within 1 to 5, as Volley does.
    static constexpr std::span<const StreamShot> table[5] = {kStream1, kStream2, kStream3, kStream4, kStream5};
    return table[count - 1];
}

// The most bullets of one volley: the fan of five, one straight and two on each side per extra bullet.
constexpr std::size_t kMostShots = 9;

}  // namespace

void DVBulletManager::Awake() {
    Instance = this;
    _volley.reserve(kMostShots);
}

void DVBulletManager::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DVBulletManager::RemapReferences(CloneMap& map) { map.Remap(bullet); }

void DVBulletManager::StartFire() {
    // One firing task at a time: a new level's start replaces the running one.
    StopFire();
    StartCoroutine(FireTask());
}

void DVBulletManager::StopFire() { StopAllCoroutines(); }

// The state is tested on each round, so a pause only skips volleys and the task lives on. _wait is
// also read afresh each time.
Task DVBulletManager::FireTask() {
    for (;;) {
        if (DVGameManager::stateGame == StateGame::Play) Fire();
        co_await WaitForSeconds(_wait);
    }
}

// Each level above the first adds 0.1 to the base: with the default table, kind 0 at level 3 gives
// 0.2 + 0.8 = 1.0.
float DVBulletManager::GetDamFollowLevelDam(int index, int level) const {
    if (index < 0 || index >= static_cast<int>(StartDame.size())) {
        Debug::LogError("DVBulletManager.GetDamFollowLevelDam: no base damage for bullet kind " +
                        std::to_string(index));
        return 0;
    }
    // In double: a stored level of INT_MIN must not overflow.
    const double value =
        (static_cast<double>(level) - 1) * 0.1 + static_cast<double>(StartDame[static_cast<std::size_t>(index)]);
    return static_cast<float>(RoundHalfEven(value * 100) / 100);
}

std::vector<DVBulletManager::Shot> DVBulletManager::Volley(int kind, int count, int level) const {
    std::vector<Shot> shots;
    Volley(kind, count, level, shots);
    return shots;
}

void DVBulletManager::Volley(int kind, int count, int level, std::vector<Shot>& shots) const {
    shots.clear();
    if (count < 1 || count > 5) return;
    const float n = static_cast<float>(count);
    // Count 3 at level 3 with DamBullet 1, PercentBonus 0.2 and Angle 5 gives a centre bullet of
    // scale 1.1 and damage 1.6, a pair at ±5 degrees with 1.0 and 1.4, and a pair at ±10 degrees
    // with 0.9 and 1.2.
    if (kind == BulletKind::Fan) {
        const float l = static_cast<float>(level);
        shots.push_back({{}, 0, 0.8f + 0.1f * n, DamBullet + PercentBonus * l, BulletSpeed});
        for (int i = 1; i < count; ++i) {
            const float fi = static_cast<float>(i);
            const float scale = 0.8f + 0.1f * (n - fi);
            const float damage = DamBullet + PercentBonus * (l - fi);
            shots.push_back({{}, Angle * fi, scale, damage, BulletSpeed});
            shots.push_back({{}, -Angle * fi, scale, damage, BulletSpeed});
        }
    } else if (kind == BulletKind::Stream || kind == BulletKind::FastStream) {
        // Streams ignore level: every bullet does plain DamBullet, and the two kinds differ in
        // speed alone.
        for (const StreamShot& s : StreamTable(count)) {
            const float factor = kind == BulletKind::FastStream ? s.fastFactor : 1;
            shots.push_back({{s.offset, 0, 0}, 0, 0.9f, DamBullet, BulletSpeed * factor});
        }
    }
}

void DVBulletManager::Fire() {
    DVPlayerController* ship = DVPlayerController::Instance;
    // The temporary maximum overrides the count only; the level passed to Volley stays the ship's
    // own, so the outer fan bullets can fall below DamBullet.
    CurrNumBullet = ship && ship->isMaxBullet ? 5 : NumBullet;
    const int kind = DVPlayerController::Id;
    if (SoundController* sound = SoundController::Instance) {
        if (kind >= 0 && kind < static_cast<int>(sound->BulletSounds.size())) {
            SoundController::PlaySoundEffect(sound->BulletSounds[static_cast<std::size_t>(kind)], 0.3f);
        }
    }
    if (!bullet) {
        Debug::LogError("DVBulletManager: no bullet template, nothing is fired");
        return;
    }
    const int level = ship ? ship->LevelBullet() : 1;
    Volley(kind, CurrNumBullet, level, _volley);
    for (const Shot& s : _volley) {
        _tempPosition = s.offset;
        _tempAngle = {0, 0, s.angle};
        _tempScale = {s.scale, s.scale, s.scale};
        _bonusDam = s.damage - DamBullet;
        _tempBullet = &bullet->Spawn();
        _tempBullet->Init(s.damage, s.speed, _tempPosition, _tempAngle, _tempScale);
    }
}
