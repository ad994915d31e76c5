/*
 * Runs one chicken from the moment it leaves its pool until it is parked again. A flight starts
 * along a computed or a named path, or in endless mode with health alone. Flights and dives tween
 * the object's own transform, while a hit bobs only the visible body, so the two motions don't
 * disturb each other. Health, isDone and isMove decide which attacks are allowed. A death hides
 * the body, pays out drops, counters and score, and one second later hands the object to its
 * Chicken adaptor for parking. OnEnable must therefore undo what the previous life left behind.
 */
#include "enemies/DVChicken.hpp"

#include <initializer_list>

#include "endless/EndLessMode.hpp"
#include "enemies/Chicken.hpp"
#include "enemies/DVChickenManager.hpp"
#include "enemies/DVChickenSpace.hpp"
#include "frontend/SoundController.hpp"
#include "level/DVGameManager.hpp"
#include "level/DVLoadMap.hpp"
#include "level/FloatingScores.hpp"
#include "level/GameTag.hpp"
#include "level/PathRegistry.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/io/Debug.hpp"
#include "platform/physics/Rigidbody2D.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/skeleton/SkeletonAnimation.hpp"
#include "platform/tasks/TaskScheduler.hpp"
#include "platform/tween/Tweens.hpp"
#include "player/DVItem.hpp"
#include "player/DVPlayerController.hpp"
#include "profile/AchievementStatistic.hpp"
#include "profile/DailyQuestStatistic.hpp"
#include "profile/GameData.hpp"

namespace {
// Takes a pointer to member rather than a clip, so the field is read only after Instance is known
// to exist.
void PlayEffect(AudioClip* SoundController::*clip) {
    if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->*clip, 1);
}

// Asks the drop service for one of `kinds`; a refused roll (or no service) gives nothing.
DVItem* Drop(std::initializer_list<TypeItem> kinds) {
    return DVChickenManager::Instance ? DVChickenManager::Instance->InstanceItem(kinds) : nullptr;
}
}  // namespace

// Objects are reused, so the state of the last life is cleared here: Die hid the body and a bob
// may have left it off centre. Chicken9 gets its own timer in arcade play because Attack and
// MoveAttack both turn that kind away; typeChicken must be set before the object is enabled for
// this to work. The delay and the period are drawn once per enabling, which keeps several of them
// out of step.
void DVChicken::OnEnable() {
    isDone = false;
    isMove = false;
    isDie = false;
    if (skAni) {
        if (!skAni->gameObject().activeSelf()) skAni->gameObject().SetActive(true);
        skAni->transform().localPosition = Vector3::zero();
    }
    if (Eff) Eff->transform().localPosition = Vector3::zero();
    if (GameData::PlayMode == PlayModes::Arcade && typeChicken == TypeChicken::Chicken9) {
        const float first = Random::Range(0.0f, 2.0f);
        const float period = Random::Range(2.0f, 4.0f);
        InvokeRepeating("Chicken9Attack", first, period, [this] { Chicken9Attack(); });
    }
    if (skAni) skAni->loop = true;
}

// Killing the transform's tweens also ends a running dive. The name passed to CancelInvoke must
// stay the same as the one given to InvokeRepeating, or the timer would not be found.
void DVChicken::OnDisable() {
    Tweens::Kill(transform());
    CancelInvoke("Chicken9Attack");
}

// Both pointers refer to children. Without the remap a copy would hide and explode the body of the
// object it was copied from.
void DVChicken::RemapReferences(CloneMap& map) {
    map.Remap(Eff);
    map.Remap(skAni);
}

void DVChicken::OnCloned() {
    Cloneable<DVChicken>::OnCloned();
    flightPath_.reserve(kFlightPathRoom);  // a copy starts with no room, and pooled copies fly at once
}

void DVChicken::Init(ChickenInitParam param) {
    // Copied into the chicken's own buffer, which keeps its room from one flight to the next.
    flightPath_.assign(param.path.begin(), param.path.end());
    StartCoroutine(ComputedPathFlight(param.info, param.time));
}

Task DVChicken::ComputedPathFlight(InfoEnemy info, float time) {
    if (flightPath_.empty()) {
        Debug::LogError("Chicken {}: started on an empty flight path", gameObject().name);
        co_return;
    }
    transform().localScale = DefaultScale;
    isDie = false;
    Health = MaxHealth = static_cast<float>(info.Health);
    // The last path point doubles as the slot, to which Dive later returns.
    posInit = flightPath_.back();
    if (info.Type == LevelKind::Chicken1) SetTypeChicken0();
    if (info.Type == LevelKind::SpaceChicken) StartSpaceChicken();
    float dis = 0;
    for (std::size_t i = 1; i < flightPath_.size(); ++i) dis += Vector3::Distance(flightPath_[i - 1], flightPath_[i]);
    co_await NextFrame();

    isMove = true;
    // Speed-based at dis / duration, so the whole flight lasts 2 x time x Speed
    // seconds whatever the path's length. A path of no length (or no duration)
    // is covered at once instead of at an infinite or zero speed.
    const float duration = 2 * time * info.Speed;
    // Example: a path 12 units long with time 1 and Speed 3 gives a duration of 6 s, hence a speed
    // of 2 units per second.
    Tween flight = dis > 0 && duration > 0 ? Tweens::LocalPath(transform(), flightPath_, dis / duration).SetSpeedBased()
                                           : Tweens::LocalPath(transform(), flightPath_, 0);
    // isDone set with isMove clear is the pair MoveAttack asks for, so no dive can start before
    // the slot is reached.
    flight.SetEase(Ease::Linear).OnComplete([this] {
        isDone = true;
        isMove = false;
    });
}

void DVChicken::SetPath(std::string_view namePath, InfoEnemy info, float speed, bool /*rotation*/) {
    StartCoroutine(NamedPathFlight(namePath, info, speed));
}

Task DVChicken::NamedPathFlight(std::string_view namePath, InfoEnemy info, float speed) {
    isDie = false;
    Health = MaxHealth = static_cast<float>(info.Health);
    posInit = DVLoadMap::GridToVector(static_cast<float>(info.dx), static_cast<float>(info.dy), DVLoadMap::distance);
    if (Eff && skAni) Eff->transform().localPosition = skAni->transform().localPosition;
    if (info.Type == LevelKind::Chicken1) SetTypeChicken0();
    if (info.Type == LevelKind::SpaceChicken) StartSpaceChicken();
    const NamedPath* path = PathRegistry::Instance().Find(namePath);
    if (!path) {
        // Left waiting, the chicken would hold its wave open for ever: it counts
        // as shown and leaves at once.
        Debug::LogError("Chicken {}: there is no named path \"{}\"; the chicken is removed", gameObject().name,
                        namePath);
        // This is the wave loader's flag, not the chicken's own isDone. The named flight leaves
        // the latter alone, so a chicken freshly enabled for a path wave is refused by MoveAttack.
        DVLoadMap::isDone = true;
        if (Chicken* adaptor = gameObject().GetComponent<Chicken>()) adaptor->Recyle();
        co_return;
    }
    // Kept in the chicken's own buffer: the registry may be cleared while the chicken waits.
    flightPath_.assign(path->controlPoints.begin(), path->controlPoints.end());
    // Placed before the delay, so the chicken waits at the start of its path and not where its
    // last life ended.
    transform().SetPosition(path->startPoint());
    co_await WaitForSeconds(info.Delay);

    transform().localScale = DefaultScale;
    if (skAni) {
        skAni->transform().localPosition = DVLoadMap::infoMap.Loop
                                               ? Vector3(Random::Range(-0.5f, 0.5f), Random::Range(-0.5f, 0.5f), 0)
                                               : Vector3::zero();
    }
    DVLoadMap::isDone = true;
    Tweens::Kill(transform());
    // The path is followed in world space, but the closing move is local because posInit is
    // relative to the parent.
    Tweens::Path(transform(), flightPath_, speed, PathType::CatmullRom, 10)
        .SetSpeedBased()
        .SetEase(Ease::Linear)
        .OnComplete([this] { Tweens::LocalMove(transform(), posInit, 1); });
}

// Does nothing for a chicken that is not a craft, even when its level entry says SpaceChicken.
void DVChicken::StartSpaceChicken() {
    auto* craft = dynamic_cast<DVChickenSpace*>(this);
    if (!craft) return;
    craft->isInit = true;
    if (craft->rigid2d) craft->rigid2d->SetGravityScale(0);
    craft->Attack2();
}

// The time bonus is cut to a whole number before it is added: EndlessHP 20 with `per` 0.5 after 61
// s gives 20 + 30 = 50.
void DVChicken::InitEnermy(float per) {
    Num = 1;
    isDie = false;
    Health = static_cast<float>(EndlessHP + static_cast<int>(GameData::TimePlay() * per));
}

void DVChicken::SetTypeChicken0() {
    if (!skAni || !DVChickenManager::Instance) return;
    const std::vector<std::string>& skins = DVChickenManager::Instance->ChickenSkins;
    const int r = Random::Range(0, 3);
    // Only the drawn index is checked, so a list of two skins still works until a 2 is drawn; the
    // chicken then keeps the skin it has.
    if (r >= static_cast<int>(skins.size())) {
        Debug::LogError("DVChickenManager has {} chicken skins; a random skin needs 3", skins.size());
        return;
    }
    skAni->SetSkin(skins[static_cast<std::size_t>(r)]);
    skAni->Rebuild();
    skAni->SetEnabled(false);
    skAni->SetEnabled(true);
}

// The isDie test comes first because a dead chicken stays active for a second, and another bullet
// must not pay out its loot and score twice. Hits outside the camera rectangle cost no health.
// With Health 10, hits of 4 leave 6, then 2, and the third one kills.
void DVChicken::OnHit(float prDame) {
    if (isDie) return;
    if (!DVChickenManager::isEnableOnHit(transform().position())) return;
    Health -= prDame;
    if (Health <= 0) {
        Die();
    } else {
        HitBob();
    }
    if (Random::Range(0, 5) == 1) PlayEffect(&SoundController::EnermyHitDam);
}

// The power-up goes through the same drop roll as the loot, so either can come back null.
// ThanhChan gives neither, yet still scores and counts as a kill.
void DVChicken::Die() {
    PlayEffect(&SoundController::EnermyDie);
    const Vector3 at = transform().position();
    if (idBonus != -1 && typeChicken != TypeChicken::ThanhChan) {
        if (DVItem* powerUp = Drop({TypeItem::BonusBullet})) powerUp->Init(at, idBonus);
    }
    isDie = true;
    Health = 0;
    FloatingScores::Show(at, Score);
    // Only the body is hidden. The object must stay active, since the explosion is its child and
    // the Disable task runs on it.
    if (skAni) skAni->gameObject().SetActive(false);
    if (Eff) Eff->Play();
    StartCoroutine(Disable());

    DVItem* loot = nullptr;
    switch (typeChicken) {
        case TypeChicken::Chicken1:
        case TypeChicken::Chicken2:
        case TypeChicken::Chicken3:
            loot = Drop({TypeItem::Gold, TypeItem::Silver, TypeItem::DuiGa});
            break;
        case TypeChicken::ThanhChan:
            break;
        default:
            loot = Drop({TypeItem::Gold, TypeItem::Silver, TypeItem::DuiGa, TypeItem::ThitGa1, TypeItem::ThitGa2,
                         TypeItem::Hamberger});
            break;
    }
    if (loot) loot->Init(at, -1);
    CountKill();
}

void DVChicken::CountKill() {
    AchievementStatistic::NumEnemiesKilled(AchievementStatistic::NumEnemiesKilled() + 1);
    if (GameData::PlayMode == PlayModes::Endless) {
        DailyQuestStatistic::NumEnemiesKilledE(DailyQuestStatistic::NumEnemiesKilledE() + 1);
        if (EndLessMode::Instance) {
            std::vector<int>& alive = EndLessMode::Instance->NumChickens;
            // EndlessType is one-based: 3 lowers counter 2, while the default 0 gives -1 and is
            // skipped by the range test.
            const int group = EndlessType - 1;
            if (group >= 0 && group < static_cast<int>(alive.size())) --alive[static_cast<std::size_t>(group)];
        }
        Num = 0;
    } else {
        DailyQuestStatistic::NumEnemiesKilledA(DailyQuestStatistic::NumEnemiesKilledA() + 1);
    }
    DailyQuestStatistic::NumEnemiesKilledAll(DailyQuestStatistic::NumEnemiesKilledAll() + 1);
}

void DVChicken::HitBob() {
    if (!skAni) return;
    skAni->Flash();
    Transform& body = skAni->transform();
    // A new hit restarts the bob instead of stacking a second one. Both targets are fixed heights,
    // so rapid hits can't make the body drift away.
    Tweens::Kill(body);
    Tweens::LocalMoveY(body, 0.15f, 0.2f).OnComplete([this] {
        Tweens::LocalMoveY(skAni->transform(), 0, 0.2f);
        if (typeChicken != TypeChicken::ThanhChan) skAni->SetAnimationName(GameTag::animation);
    });
}

// The score is added before the wait; the second that follows leaves the explosion time to show.
// An object without a Chicken adaptor is not parked.
Task DVChicken::Disable() {
    GameData::Score(GameData::Score() + Score);
    co_await WaitForSeconds(1);
    if (Chicken* adaptor = gameObject().GetComponent<Chicken>()) adaptor->Recyle();
}

void DVChicken::Attack() {
    // Health is tested because a killed chicken can still be given orders until it is parked.
    if (Health <= 0 || typeChicken == TypeChicken::Chicken9 || typeChicken == TypeChicken::ThanhChan) return;
    if (DVItem* item = Drop({typeItem})) item->Init(transform().position(), -1);
}

// The timer runs on after a death until OnDisable cancels it, so the health test keeps a wreck
// from firing. One roll decides for both objects: if it is refused, the projectile is not taken
// either.
void DVChicken::Chicken9Attack() {
    if (Health <= 0) return;
    DVItem* item = Drop({typeItem});
    if (!item) return;
    const Vector3 at = transform().position();
    item->Init(at, 0);
    // Instance needs no test here, as Drop returns an item only when the manager exists.
    if (DVItem* bullet = DVChickenManager::Instance->GetItem(TypeItem::BulletChicken9)) bullet->Init(at, 1);
}

void DVChicken::MoveAttack() {
    if (Health <= 0 || isMove || !isDone || typeChicken == TypeChicken::Chicken9 ||
        typeChicken == TypeChicken::ThanhChan) {
        return;
    }
    if (!DVPlayerController::Instance) return;
    // Subtracting the parent's position turns the ship's world position into a local one, which
    // holds while the parent is neither rotated nor scaled. With the ship at y -4 and the parent
    // at y 2, the local y is -6, and the random offset aims the dive between -5.7 and -5.5.
    const Vector3 parentAt = transform().parent() ? transform().parent()->position() : Vector3::zero();
    const Vector3 target = DVPlayerController::Instance->transform().position() - parentAt +
                           Vector3(Random::Range(-0.2f, 0.2f), Random::Range(0.3f, 0.5f), 0);
    if (DVGameManager::stateGame != StateGame::Play) return;

    // Set before the sequence starts, so a further order during the dive is turned away.
    isMove = true;
    Tweens::Kill(transform());
    StartSequence(Dive(target));
}

Task DVChicken::Dive(Vector3 target) {
    // Whole-number bounds make this 2 or 3 seconds. With 3 and a pause of 0.5 the full dive takes
    // 1 + 3 + 0.5 + 1 = 5.5 s.
    const float dive = static_cast<float>(Random::Range(2, 4));
    const float pause = Random::Range(0.0f, 1.0f);
    // Up above the formation, down at the ship, and after a pause back to the slot.
    // A kill (the chicken parked, or a wreck falling) ends the dive where it is,
    // and the chicken stays marked as moving until it is taken out again.
    bool diving = co_await Tweens::LocalMoveY(transform(), 0.5f, 1);
    if (diving) diving = co_await Tweens::LocalMove(transform(), target, dive);
    if (diving) diving = co_await Tweens::LocalMove(transform(), posInit, 1).SetDelay(pause);
    if (diving) isMove = false;
}
