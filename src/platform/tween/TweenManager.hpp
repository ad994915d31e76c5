#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vector.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/TweenTypes.hpp"

class GameObject;
struct TweenRecord;
enum class TweenMode : std::uint8_t;
enum class TweenProperty : std::uint8_t;

// Runs the scene's tweens once per tick, after timed tasks and delayed calls.
// Create tweens with the functions in Tweens.hpp; this class is the runtime.
//
// Each tick a tween advances by Time::deltaTime, or Time::unscaledDeltaTime when
// it runs on unscaled time, times its own time scale; nothing else (no wall clock)
// moves it. Tweens advance in the order they were created. A tween created during
// this update (by a callback) first advances in the next tick. A task awaiting a
// tween resumes inside this step, right after the tween's OnComplete.
//
// A tween whose target object is inactive is still updated: deactivation does not
// stop tweens (game code kills them where it should). Destroying an object kills
// its tweens without callbacks, so no tween touches a freed target.
//
// Callbacks may create and kill tweens, this one included; a killed tween is never
// called again. Records are pooled in fixed blocks and reused, so once the pool
// and the lists have grown to the largest number of tweens alive at once, playing
// tweens allocates nothing (callbacks with small captures, see Tween).
class TweenManager {
public:
    TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    // Advances every tween by one tick (the scene's tween step).
    void Update();
    // Kills every tween whose target belongs to `object` (it is being destroyed); no callbacks.
    void OnObjectDestroyed(GameObject& object);

    // Kills the tweens whose target is `target` (a Transform, an AlphaTarget, an
    // AnchoredTarget, or what SetTarget named); with `complete` each first jumps to
    // its end and calls OnComplete. Returns how many were killed.
    int KillTarget(const void* target, bool complete = false);
    // Kills the tweens tied to `object`: those of its Transform and widgets and those linked to it.
    int KillObject(const GameObject& object, bool complete = false);
    int KillAll(bool complete = false);
    bool IsTweening(const void* target) const;
    int ActiveCount() const { return liveCount_; }
    // Records in the pool, alive or free (it never shrinks).
    std::size_t PoolSize() const { return blocks_.size() * kBlockSize; }
    // Makes `records` tweens ahead, and room for `paths` paths of `points` points
    // sampled into `samples`, so that play with as many tweens, as many of them
    // paths, at once allocates nothing for them (a level calls it when it fills
    // its pools). A path tween borrows a path's room when it is made and gives it
    // back when it ends, so only the tweens that fly paths hold one.
    void Reserve(std::size_t records, std::size_t paths, std::size_t points, std::size_t samples);
    // Gives `record` (a path tween being made) a reserved path room if it has none of that size.
    void LendPathRoom(TweenRecord& record, std::size_t points);
    // Reserved path rooms not lent out now.
    std::size_t sparePathRooms() const { return pathRooms_.size(); }

    // For the tween library's own files: a new record of this kind (defaults set), the
    // handle of a record, and the record a handle names (nullptr once it has ended).
    TweenRecord& Create(TweenMode mode, TweenProperty property, GameObject* owner, const void* target);
    Tween HandleOf(const TweenRecord& record);
    TweenRecord* Resolve(std::uint32_t slot, std::uint32_t generation) const;
    void Kill(TweenRecord& record, bool complete);

private:
    static constexpr std::size_t kBlockSize = 64;
    // A tween whose loops are far shorter than a tick plays at most this many loops
    // per tick; the rest of the tick's time is dropped, so a degenerate tween cannot stall a tick.
    static constexpr int kMaxLoopsPerTick = 64;
    // A loop (or delay) this close to its end counts as ended, so float tick lengths
    // that sum to a hair under the duration do not cost an extra tick.
    static constexpr double kEndTolerance = 1e-6;

    struct Entry {
        std::uint32_t slot;
        std::uint32_t generation;
    };

    TweenRecord& At(std::uint32_t slot) const;
    void Advance(TweenRecord& r, float dt);
    void Begin(TweenRecord& r);
    void BeginPath(TweenRecord& r);
    // Sets the value at linear progress `f` of the current loop.
    void Apply(TweenRecord& r, float f);
    void ApplyFinal(TweenRecord& r);
    void Finish(TweenRecord& r);
    // Calls one of the record's repeating callbacks; false if the tween died in it.
    bool Fire(TweenRecord& r, std::function<void()> TweenRecord::*which);
    void MarkDead(TweenRecord& r);
    void Release(TweenRecord& r);
    void FlushReleases();
    template <class Match>
    int KillWhere(bool complete, Match match);

    std::vector<std::unique_ptr<TweenRecord[]>> blocks_;
    // Path storage not lent to a record: its three lists, emptied, with their room.
    struct PathRoom {
        std::vector<Vector3> points, samples;
        std::vector<float> lengths;
    };
    std::vector<PathRoom> pathRooms_;
    std::size_t pathRoomPoints_ = 0;  // the points a reserved room holds
    // Takes a released record's path storage back into pathRooms_ if it is a reserved room.
    void TakeBackPathRoom(TweenRecord& record);
    std::vector<std::uint32_t> freeSlots_;
    std::vector<Entry> active_;  // creation order; dead entries are dropped after each update
    std::vector<std::uint32_t> toRelease_;
    int liveCount_ = 0;
    int busy_ = 0;  // > 0 while updating or inside a callback: releases wait until it is 0
    bool updating_ = false;
    std::uint64_t serial_ = 0;  // counts created tweens; seeds shakes
};
