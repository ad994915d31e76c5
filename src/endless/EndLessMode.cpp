#include "endless/EndLessMode.hpp"

#include <algorithm>
#include <array>
#include <span>

#include "enemies/Chicken.hpp"
#include "enemies/DVChicken.hpp"
#include "enemies/DVChickenSpace.hpp"
#include "level/DVLoadMap.hpp"
#include "level/TargetText.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/io/Debug.hpp"
#include "platform/random/Random.hpp"
#include "player/DVItem.hpp"
#include "player/DVPlayerController.hpp"
#include "player/ItemKinds.hpp"
#include "profile/GameData.hpp"

namespace {
constexpr const char* kRunAttack2 = "RunAttack2";
// The most paths one turn flies at once (ShapeTurn).
constexpr std::size_t kMostTurnPaths = 3;
// Kind-2 chickens listed for the drop attack at once: stale ones leave the list
// only when a drop draws them. Four times the most seen in endless runs of up to seven minutes.
constexpr std::size_t kAttack2Room = 64;

// Without a ship the level counts as 1, for which Cadence returns 1 at any play time.
int WeaponLevel() { return DVPlayerController::Instance ? DVPlayerController::Instance->LevelBullet() : 1; }

// The power-up cadence of kinds 1 and 2 from the second table row on: a weak
// ship (low weapon level) gets power-ups every turn.
int Cadence(float t, int level) {
    // Level 2 shows how the limits move: at 30 s it gets power-ups every 2nd turn, at 50 s every
    // 3rd, and at 90 s every turn, because the level that counts as weak has risen.
    if (t < 80) return level == 1 ? 1 : (t < 40 ? 2 : 3);
    if (t < 120) return level <= 2 ? 1 : 4;
    return level <= 3 ? 1 : 4;
}
}  // namespace

void EndLessMode::Awake() {
    Instance = this;
    spawnWait_ = {DelayTime1, DelayTime2, DelayTime3, DelayTime4, DelayTime5};
    rateWait_ = RateAttack;
    // Stays disabled until StartGame, so Update cannot start spawners outside a run.
    SetEnabled(false);
}

void EndLessMode::OnDestroy() {
    // Another instance may have taken the pointer since, and then it must be left alone.
    if (Instance == this) Instance = nullptr;
}

void EndLessMode::RemapReferences(CloneMap& map) {
    // The entries are bound by reference so that the list itself receives the remapped pointers.
    for (auto* list : {&Chickens1, &Chickens2, &Chickens3, &Chickens4, &Chickens5}) {
        for (Chicken*& c : *list) map.Remap(c);
    }
    map.Remap(BulletAttack2);
}

void EndLessMode::OnEnable() {
    NumChickens.assign(kKinds, 0);
    Attack2.reserve(kAttack2Room);
    if (isInit) return;
    isInit = true;
    // Copies under the wave director, parked at once: Spawn takes chickens from
    // them, and the chickens fly where the director's targeting looks for them.
    GameObject* director = DVLoadMap::Instance ? &DVLoadMap::Instance->gameObject() : nullptr;
    for (auto* list : {&Chickens1, &Chickens2, &Chickens3, &Chickens4, &Chickens5}) {
        for (Chicken*& tpl : *list) {
            if (!tpl) continue;
            Chicken& copy = scene().Instantiate(*tpl, director);
            tpl = &copy;
            if (copy.gameObject().activeInHierarchy()) {
                copy.Recyle();
            } else {
                copy.gameObject().SetActive(false);
            }
        }
    }
}

// Returns references into this object, so a spawner that keeps the result for its whole life still
// sees later changes to the pauses, cadence and counters. Any number outside 1 to 4 is treated as
// kind 5.
EndLessMode::KindFields EndLessMode::Kind(int kind) {
    switch (kind) {
        case 1:
            return {Chickens1, Paths1, NumTurnToBonus1, CountTurnBonus1, DelayTurnTime1, HealthLevel1};
        case 2:
            return {Chickens2, Paths1, NumTurnToBonus2, CountTurnBonus2, DelayTurnTime2, HealthLevel2};
        case 3:
            return {Chickens3, Paths3, NumTurnToBonus3, CountTurnBonus3, DelayTurnTime3, HealthLevel3};
        case 4:
            return {Chickens4, Paths4, NumTurnToBonus4, CountTurnBonus4, DelayTurnTime4, HealthLevel4};
        default:
            return {Chickens5, Paths5, NumTurnToBonus5, CountTurnBonus5, DelayTurnTime5, HealthLevel5};
    }
}

// --- Run ------------------------------------------------------------------------

void EndLessMode::StartGame() {
    gameObject().SetActive(true);
    SetEnabled(true);
    NumChickens.assign(kKinds, 0);
    Attack2.reserve(kAttack2Room);
    Spawned1 = Spawned2 = Spawned3 = Spawned4 = Spawned5 = false;
    GameData::TimePlay(0);
    StartSpawner(1);
}

void EndLessMode::StopGame() {
    // Stopping the coroutines alone is not enough: the booked repeat would start a new attack
    // later.
    CancelInvoke(kRunAttack2);
    StopAllCoroutines();
    SetEnabled(false);
    // A stopped spawner never reaches its own release step. Marks left set would make a later run
    // wait for paths that nobody flies.
    ClearPaths();
}

void EndLessMode::ClearPaths() {
    for (auto* list : {&Paths1, &Paths3, &Paths4, &Paths5}) {
        for (PathInfor& p : *list) p.IsUsed = p.FlipIsUsed = false;
    }
}

// Each branch is reached only when the kind before it is marked, so at most one kind starts per
// frame. If the play time jumped to 55 s, kinds 2, 3 and 4 would start in three successive frames.
void EndLessMode::Update() {
    const float t = GameData::TimePlay();
    if (!Spawned2) {
        if (t > 10) {
            StartSpawner(2);
            Spawned2 = true;
            RunAttack2();
        }
    } else if (!Spawned3) {
        if (t >= 30) {
            StartSpawner(3);
            Spawned3 = true;
        }
    } else if (!Spawned4) {
        if (t > 50) {
            StartSpawner(4);
            Spawned4 = true;
        }
    } else if (!Spawned5) {
        if (t > 60) {
            // Marked before the switch is tested, so turning Kind5Enabled on later in the same run
            // starts nothing.
            Spawned5 = true;
            if (Kind5Enabled) StartSpawner(5);
        }
    }
}

void EndLessMode::StartSpawner(int kind) { StartCoroutine(Spawner(kind)); }

// --- Paths ------------------------------------------------------------------------

int EndLessMode::GetPathIndex(std::vector<PathInfor>& list, bool isFlip) {
    // A draw among the free paths only: it always ends, and with every path free
    // it is the plain uniform draw over the list.
    int free = 0;
    for (const PathInfor& p : list) free += (isFlip ? p.FlipIsUsed : p.IsUsed) ? 0 : 1;
    if (free == 0) return -1;
    int pick = Random::Range(0, free);
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Testing and marking happen without a suspension in between, so two spawners sharing a
        // list cannot reserve the same path.
        bool& used = isFlip ? list[i].FlipIsUsed : list[i].IsUsed;
        if (used) continue;
        // Counts down over free paths only. With paths 0 and 2 of four taken and a pick of 1, path
        // 1 lowers the pick to 0 and path 3 is returned.
        if (pick-- == 0) {
            used = true;
            return static_cast<int>(i);
        }
    }
    return -1;
}

int EndLessMode::GetBonus() { return Random::Range(0, 5); }

// --- Spawners ---------------------------------------------------------------------

EndLessMode::TurnShape EndLessMode::ShapeTurn(int kind) {
    const float t = GameData::TimePlay();
    TurnShape s;
    switch (kind) {
        case 1: {
            constexpr int kColumn[] = {6, 5, 4, 3, 3};
            constexpr int kPaths[] = {2, 2, 3, 2, 2};
            static_assert(static_cast<std::size_t>(std::ranges::max(kPaths)) <= kMostTurnPaths);
            constexpr float kSpeed[] = {1, 1.01f, 1.1f, 1.12f, 1.14f};
            const int row = t < 20 ? 0 : t < 40 ? 1 : t < 80 ? 2 : t < 120 ? 3 : 4;
            s.column = kColumn[row];
            s.paths = kPaths[row];
            s.speed = MoveSpeed1 * kSpeed[row];
            NumTurnToBonus1 = Cadence(t, WeaponLevel());
            s.powerUps = true;
            break;
        }
        case 2: {
            constexpr int kColumn[] = {3, 4, 4, 3, 3};
            constexpr float kSpeed[] = {1, 1.01f, 1.02f, 1.03f, 1.04f};
            const int row = t < 20 ? 0 : t < 40 ? 1 : t < 80 ? 2 : t < 120 ? 3 : 4;
            s.column = kColumn[row];
            s.speed = MoveSpeed1 * kSpeed[row];
            if (row > 0) NumTurnToBonus2 = Cadence(t, WeaponLevel());
            s.powerUps = true;
            break;
        }
        case 3:
            s.column = 3;
            s.speed = MoveSpeed3;
            s.loop = false;
            break;
        case 4:
            s.speed = MoveSpeed3;
            break;
        default:
            s.speed = MoveSpeed5;
            break;
    }
    return s;
}

bool EndLessMode::TurnOver(int kind) const {
    switch (kind) {
        case 1:
            // One remaining chicken of kind 1 does not hold up the next turn, so chickens of two
            // turns can be out together.
            return NumChickens[0] < 2;
        case 2:
            return NumChickens[1] <= 0;
        case 3:
            // Kind 3 leaves by itself and is not counted, so there is nothing to wait for once its
            // column is out.
            return true;
        case 4:
            return NumChickens[3] <= 0;
        default:
            return NumChickens[4] <= 0;
    }
}

Task EndLessMode::Spawner(int kind) {
    KindFields k = Kind(kind);
    if (k.chickens.empty() || k.paths.empty()) {
        Debug::LogError("EndLessMode: kind {} has {} chicken templates and {} paths; its spawner does not run", kind,
                        k.chickens.size(), k.paths.size());
        co_return;
    }
    const float spawnWait = spawnWait_[static_cast<std::size_t>(kind - 1)];
    // The turn's paths, by index, in the task's own frame.
    std::array<int, kMostTurnPaths> reserved{};
    std::size_t reservedCount = 0;
    for (;;) {
        Chicken* tpl = k.chickens[static_cast<std::size_t>(Random::Range(0, static_cast<int>(k.chickens.size())))];
        const bool flip = Random::Range(0, 2) == 1;
        const TurnShape shape = ShapeTurn(kind);
        bool powerUpTurn = false;
        if (shape.powerUps && ++k.countTurnBonus >= k.numTurnToBonus) {
            powerUpTurn = true;
            k.countTurnBonus = 0;
        }
        const int bonusStep = Random::Range(0, shape.column);

        // A list shorter than the turn needs was reported when the content was read; the turn flies what there is.
        const int want = std::min(shape.paths, static_cast<int>(k.paths.size()));
        reservedCount = 0;
        while (static_cast<int>(reservedCount) < want) {
            const int i = GetPathIndex(k.paths, flip);
            if (i >= 0) {
                reserved[reservedCount++] = i;
            } else {
                co_await NextFrame{};  // every path of this orientation is flown: wait for one to come free
            }
        }

        const std::span<const int> turnPaths(reserved.data(), reservedCount);
        for (int step = 0; step < shape.column; ++step) {
            for (int i : turnPaths) {
                const PathInfor& path = k.paths[static_cast<std::size_t>(i)];
                const int bonus = powerUpTurn && step == bonusStep ? GetBonus() : -1;
                if (tpl) SpawnOne(kind, *tpl, flip ? path.FlipPath : path.Path, shape, bonus);
            }
            co_await WaitForSeconds(spawnWait);
        }

        co_await WaitUntil([this, kind] { return TurnOver(kind); });
        if (kind <= 2 && Random::Range(0, 100) < 30 && TargetText::Instance) TargetText::Instance->ShowText();
        co_await WaitForSeconds(k.delayTurnTime);
        for (int i : turnPaths) {
            PathInfor& path = k.paths[static_cast<std::size_t>(i)];
            (flip ? path.FlipIsUsed : path.IsUsed) = false;
        }
    }
}

void EndLessMode::SpawnOne(int kind, Chicken& tpl, const std::vector<Vector3>& points, const TurnShape& shape,
                           int bonus) {
    Chicken* chicken = tpl.Spawn();
    // Leaves before anything is counted, so a failed take cannot keep the turn waiting.
    if (!chicken || !chicken->DvChicken) return;
    DVChicken& c = *chicken->DvChicken;
    // Under the director, where targeting looks for chickens; the path moves it in world space.
    if (DVLoadMap::Instance) chicken->transform().SetParent(&DVLoadMap::Instance->transform());
    // A chicken an arcade teardown parked mid-entrance may still be at scale 0.
    chicken->transform().localScale = c.DefaultScale;
    if (shape.loop) {
        chicken->MoveLoop(points, shape.speed);
    } else {
        chicken->Move(points, shape.speed);
    }
    // Kind 3 may fly off without being shot, and a count raised for it would never come down
    // again.
    if (kind != 3) ++NumChickens[static_cast<std::size_t>(kind - 1)];
    if (kind == 5) {
        if (auto* craft = dynamic_cast<DVChickenSpace*>(&c)) craft->EndlessInit();
    } else {
        c.InitEnermy(Kind(kind).healthLevel);
    }
    // The tag is the kind number, so a kill counts down NumChickens[EndlessType - 1];
    // kind 3 is not counted, so its tag 0 counts nothing down.
    c.EndlessType = kind == 3 ? 0 : kind;
    // Set on every take, because a pooled chicken may still carry the power-up index of its last
    // use.
    c.idBonus = kind <= 2 ? bonus : -1;
    // Only chickens from the first template get a random skin; the test compares addresses, so tpl
    // must refer to the list's own entry.
    if (kind == 1 && !Chickens1.empty() && &tpl == Chickens1.front()) c.SetTypeChicken0();
    if (kind == 2) Attack2.push_back(&c);
}

// --- Attack loop ------------------------------------------------------------------

void EndLessMode::RunAttack2() {
    StartCoroutine(Attack());
    // Booked anew each time instead of at a fixed rate, so every gap between attacks is a fresh
    // draw.
    Invoke(kRunAttack2, Random::Range(3.0f, 5.0f), [this] { RunAttack2(); });
}

Task EndLessMode::Attack() {
    DropOne();
    co_await WaitForSeconds(rateWait_);
    // Picks again, so the second drop may come from another chicken, or from none if the last one
    // died during the delay.
    DropOne();
}

void EndLessMode::DropOne() {
    DVChicken* from = nullptr;
    // Every failed draw removes its entry, so the search ends after at most as many draws as the
    // list has entries.
    while (!Attack2.empty()) {
        const auto i = static_cast<std::size_t>(Random::Range(0, static_cast<int>(Attack2.size())));
        // Stale: parked since it joined, dying, or taken again for another kind.
        const DVChicken& c = *Attack2[i];
        if (c.gameObject().activeInHierarchy() && !c.isDie && c.EndlessType == 2) {
            from = Attack2[i];
            break;
        }
        Attack2.erase(Attack2.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (!from || !BulletAttack2) return;
    DVItem* drop = BulletAttack2->Spawn().gameObject().GetComponent<DVItem>();
    if (!drop) return;
    const Vector3 at = from->transform().position();
    drop->EndlessInit({at.x, at.y}, 2);
}
