#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Vector.hpp"

class Chicken;
class DVChicken;
class Shit;

// One flight path of the endless generator, in world units, with its mirror
// image. Each orientation is reserved on its own by the turn that flies it.
struct PathInfor {
    std::vector<Vector3> Path;
    std::vector<Vector3> FlipPath;  // Path with x negated
    bool IsUsed = false;
    bool FlipIsUsed = false;
};

// The endless wave generator: keeps the field filled with chickens for as long
// as the ship survives. Independent spawners, one per enemy kind, each work in
// turns: pick a template and path(s), send a column of chickens along them,
// wait for the kind's chickens to be shot down, pause, start again. Kind 1
// starts with the run, kind 2 (and the dropping attack loop) after 10 s of
// play, kind 3 from 30 s, kind 4 after 50 s; kind 5 is only marked at 60 s
// unless Kind5Enabled starts it too. Column lengths, speeds, health and the
// power-up cadence follow the play time, so the run gets harder as it lasts.
class EndLessMode : public Cloneable<EndLessMode> {
public:
    inline static EndLessMode* Instance = nullptr;

    // Templates per kind; at first activation each entry is replaced by a
    // parked copy under the wave director.
    std::vector<Chicken*> Chickens1, Chickens2, Chickens3, Chickens4, Chickens5;
    // Flight paths; kinds 1 and 2 share Paths1.
    std::vector<PathInfor> Paths1, Paths3, Paths4, Paths5;
    // Power-up cadence: one turn in this many carries power-ups.
    int NumTurnToBonus1 = 3, NumTurnToBonus2 = 3, NumTurnToBonus3 = 4, NumTurnToBonus4 = 3, NumTurnToBonus5 = 3;
    // Turns since the last power-up turn; kept from one run to the next.
    int CountTurnBonus1 = 0, CountTurnBonus2 = 0, CountTurnBonus3 = 0, CountTurnBonus4 = 0, CountTurnBonus5 = 0;
    // The kind's spawner has started in this run (kind 1 starts with every run
    // and is never marked; kind 5 is marked at 60 s whether it starts or not).
    bool Spawned1 = false, Spawned2 = false, Spawned3 = false, Spawned4 = false, Spawned5 = false;
    // Delay between the spawns of one turn; read once, when the object is created.
    float DelayTime1 = 0.5f, DelayTime2 = 0.5f, DelayTime3 = 0.5f, DelayTime4 = 0.5f, DelayTime5 = 0.5f;
    // Pause between turns.
    float DelayTurnTime1 = 1, DelayTurnTime2 = 1, DelayTurnTime3 = 1, DelayTurnTime4 = 1, DelayTurnTime5 = 1;
    // Extra chicken health per second of play time.
    float HealthLevel1 = 0.1f, HealthLevel2 = 0.1f, HealthLevel3 = 0.1f, HealthLevel4 = 0.1f, HealthLevel5 = 0.1f;
    // Base flight speed, units per second along the path.
    float MoveSpeed1 = 1, MoveSpeed2 = 1, MoveSpeed3 = 1, MoveSpeed4 = 1, MoveSpeed5 = 1;
    // Delay between the two drops of one attack; read once, when the object is created.
    float RateAttack = 0.3f;
    // Live chickens per kind (index 0 = kind 1).
    std::vector<int> NumChickens = std::vector<int>(5, 0);
    // Kind-2 chickens that may drop projectiles; stale entries are dropped when picked.
    std::vector<DVChicken*> Attack2;
    // Template of the dropped projectile (its pool).
    Shit* BulletAttack2 = nullptr;
    bool isInit = false;
    // The fifth kind (one looping space chicken per turn) is defined but only
    // marked by the schedule; content can switch its spawner on.
    bool Kind5Enabled = false;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;
    void RemapReferences(CloneMap& map) override;

    // Begins a run: counters and marks cleared, play time 0, kind 1 started.
    void StartGame();
    // Ends a run: attack loop cancelled, every spawner and attack stopped, the
    // per-frame schedule off, every path reservation cleared.
    void StopGame();
    // One attack of two drops, then itself again after 3-5 s.
    void RunAttack2();
    // Reserves a free path of `list` in the requested orientation and returns
    // its index; -1 when every path of that orientation is taken.
    static int GetPathIndex(std::vector<PathInfor>& list, bool isFlip);
    // A weapon kind for a power-up, 0 to 4.
    static int GetBonus();

    // The kinds as the schedule numbers them, 1 to 5.
    static constexpr int kKinds = 5;
    // Paths one orientation of each list must hold for the turns that share
    // it (Paths1: three of kind 1 and one of kind 2).
    static constexpr std::array<int, 4> kPathsNeeded{4, 1, 1, 1};

private:
    // The fields of one kind, by reference.
    struct KindFields {
        std::vector<Chicken*>& chickens;
        std::vector<PathInfor>& paths;
        int& numTurnToBonus;
        int& countTurnBonus;
        float& delayTurnTime;
        float& healthLevel;
    };
    // What one turn sends, from the play time and the ship's weapon level.
    struct TurnShape {
        int column = 1;
        int paths = 1;
        float speed = 1;
        bool loop = true;
        bool powerUps = false;
    };
    KindFields Kind(int kind);
    TurnShape ShapeTurn(int kind);
    void StartSpawner(int kind);
    Task Spawner(int kind);
    Task Attack();
    void DropOne();
    void SpawnOne(int kind, Chicken& tpl, const std::vector<Vector3>& points, const TurnShape& shape, int bonus);
    bool TurnOver(int kind) const;
    void ClearPaths();

    std::array<float, kKinds> spawnWait_{};  // the fixed spawn delays
    float rateWait_ = 0.3f;
};
