#include "platform/tween/TweenManager.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/io/Debug.hpp"
#include "platform/tween/CatmullRom.hpp"
#include "platform/tween/TweenRecord.hpp"
#include "platform/tween/TweenTargets.hpp"

namespace {
Vector3 ToVector3(const TweenValue& v) { return {v[0], v[1], v[2]}; }
TweenValue FromVector3(Vector3 v) { return {v.x, v.y, v.z, 0}; }

// `value`'s channels in `mask`, `current`'s elsewhere.
Vector3 Merge(Vector3 current, const TweenValue& value, std::uint8_t mask) {
    if (mask & kTweenX) current.x = value[0];
    if (mask & kTweenY) current.y = value[1];
    if (mask & kTweenZ) current.z = value[2];
    return current;
}

const char* OwnerName(const TweenRecord& r) { return r.owner ? r.owner->name.c_str() : "(no object)"; }

// A speed-based tween's duration holds its speed until it begins.
double SpeedToDuration(const TweenRecord& r, float distance) {
    const double speed = r.duration;
    if (speed > 0.0) return distance / speed;
    if (distance > 0.0f) {
        Debug::LogError("Tween on '{}': speed-based with speed {}; it ends at once", OwnerName(r), speed);
    }
    return 0.0;
}

TweenValue Read(const TweenRecord& r) {
    switch (r.property) {
        case TweenProperty::Position:
            return FromVector3(r.transform->position());
        case TweenProperty::LocalPosition:
            return FromVector3(r.transform->localPosition);
        case TweenProperty::LocalScale:
            return FromVector3(r.transform->localScale);
        case TweenProperty::LocalEuler:
            return FromVector3(r.transform->localEulerAngles);
        case TweenProperty::AnchoredPosition: {
            const Vector2 p = r.anchored->GetAnchoredPosition();
            return {p.x, p.y, 0, 0};
        }
        case TweenProperty::Alpha:
            return {r.alpha->GetAlpha(), 0, 0, 0};
        case TweenProperty::Custom:
            break;
    }
    return r.start;
}

void Write(TweenRecord& r, const TweenValue& v) {
    switch (r.property) {
        case TweenProperty::Position:
            r.transform->SetPosition(r.mask == kTweenXYZ ? ToVector3(v) : Merge(r.transform->position(), v, r.mask));
            return;
        case TweenProperty::LocalPosition:
            r.transform->localPosition = Merge(r.transform->localPosition, v, r.mask);
            return;
        case TweenProperty::LocalScale:
            r.transform->localScale = Merge(r.transform->localScale, v, r.mask);
            return;
        case TweenProperty::LocalEuler:
            r.transform->localEulerAngles = Merge(r.transform->localEulerAngles, v, r.mask);
            return;
        case TweenProperty::AnchoredPosition:
            r.anchored->SetAnchoredPosition(Merge(r.anchored->GetAnchoredPosition(), v, r.mask));
            return;
        case TweenProperty::Alpha:
            r.alpha->SetAlpha(v[0]);
            return;
        case TweenProperty::Custom:
            break;
    }
    std::visit(
        [&v](auto& fn) {
            using Fn = std::decay_t<decltype(fn)>;
            if constexpr (std::is_same_v<Fn, std::function<void(float)>>) {
                if (fn) fn(v[0]);
            } else if constexpr (std::is_same_v<Fn, std::function<void(Vector2)>>) {
                if (fn) fn(Vector2{v[0], v[1]});
            } else if constexpr (std::is_same_v<Fn, std::function<void(Vector3)>>) {
                if (fn) fn(Vector3{v[0], v[1], v[2]});
            } else if constexpr (std::is_same_v<Fn, std::function<void(Color)>>) {
                if (fn) fn(Color{v[0], v[1], v[2], v[3]});
            }
        },
        r.setter);
}

// The point at fraction p in [0, 1] of the length along the polyline.
Vector3 PathPoint(const TweenRecord& r, float p) {
    if (r.samples.empty()) return {};
    const float total = r.lengths.back();
    if (p >= 1.0f || total <= 0.0f) return p >= 1.0f ? r.samples.back() : r.samples.front();
    if (!(p > 0.0f)) return r.samples.front();
    const float d = p * total;
    // First sample farther than d: the segment ends there.
    const auto it = std::upper_bound(r.lengths.begin(), r.lengths.end(), d);
    const std::size_t i = static_cast<std::size_t>(
        std::clamp<std::ptrdiff_t>(it - r.lengths.begin(), 1, static_cast<std::ptrdiff_t>(r.samples.size()) - 1));
    const float segment = r.lengths[i] - r.lengths[i - 1];
    const float f = segment > 0.0f ? (d - r.lengths[i - 1]) / segment : 1.0f;
    return Vector3::Lerp(r.samples[i - 1], r.samples[i], f);
}
}  // namespace

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

TweenRecord& TweenManager::At(std::uint32_t slot) const { return blocks_[slot / kBlockSize][slot % kBlockSize]; }

TweenRecord* TweenManager::Resolve(std::uint32_t slot, std::uint32_t generation) const {
    if (slot >= PoolSize()) return nullptr;
    TweenRecord& r = At(slot);
    return r.alive && r.generation == generation ? &r : nullptr;
}

void TweenManager::Reserve(std::size_t records, std::size_t paths, std::size_t points, std::size_t samples) {
    while (PoolSize() < records) {
        const auto base = static_cast<std::uint32_t>(PoolSize());
        blocks_.push_back(std::make_unique<TweenRecord[]>(kBlockSize));
        TweenRecord* block = blocks_.back().get();
        // Lowest slots first out of the free list, as Create makes them: the new ones go under the free ones.
        freeSlots_.insert(freeSlots_.begin(), kBlockSize, 0);
        for (std::size_t i = 0; i < kBlockSize; ++i) {
            block[i].slot = base + static_cast<std::uint32_t>(i);
            freeSlots_[kBlockSize - 1 - i] = base + static_cast<std::uint32_t>(i);
        }
    }
    freeSlots_.reserve(PoolSize());
    active_.reserve(records);
    toRelease_.reserve(records);
    for (std::uint32_t slot = 0; slot < records; ++slot) At(slot).completedFlags.reserve(2);  // a task or two awaiting
    // Rooms lent out now count too: a record keeps its room until it is released.
    pathRoomPoints_ = std::max(pathRoomPoints_, points);
    pathRooms_.reserve(std::max(paths, PoolSize()));
    std::size_t lent = 0;
    for (std::uint32_t slot = 0; slot < PoolSize(); ++slot) {
        if (At(slot).points.capacity() >= pathRoomPoints_) ++lent;
    }
    while (pathRooms_.size() + lent < paths) {
        PathRoom& room = pathRooms_.emplace_back();
        room.points.reserve(points);
        room.samples.reserve(samples);
        room.lengths.reserve(samples);
    }
}

void TweenManager::LendPathRoom(TweenRecord& r, std::size_t points) {
    if (r.points.capacity() >= points || pathRooms_.empty() || pathRooms_.back().points.capacity() < points) return;
    PathRoom& room = pathRooms_.back();
    r.points.swap(room.points);
    r.samples.swap(room.samples);
    r.lengths.swap(room.lengths);
    pathRooms_.pop_back();  // what the record held before (no room to speak of) goes with it
}

void TweenManager::TakeBackPathRoom(TweenRecord& r) {
    if (pathRoomPoints_ == 0 || r.points.capacity() < pathRoomPoints_) return;
    if (pathRooms_.size() == pathRooms_.capacity()) return;  // more than were reserved: the record keeps it
    PathRoom& room = pathRooms_.emplace_back();
    room.points.swap(r.points);
    room.samples.swap(r.samples);
    room.lengths.swap(r.lengths);
}

TweenRecord& TweenManager::Create(TweenMode mode, TweenProperty property, GameObject* owner, const void* target) {
    if (freeSlots_.empty()) {
        const auto base = static_cast<std::uint32_t>(PoolSize());
        blocks_.push_back(std::make_unique<TweenRecord[]>(kBlockSize));
        TweenRecord* block = blocks_.back().get();
        // Lowest slots first out of the free list.
        for (std::size_t i = kBlockSize; i-- > 0;) {
            block[i].slot = base + static_cast<std::uint32_t>(i);
            freeSlots_.push_back(base + static_cast<std::uint32_t>(i));
        }
    }
    const std::uint32_t slot = freeSlots_.back();
    freeSlots_.pop_back();
    TweenRecord& r = At(slot);

    // Back to defaults, keeping the generation and the storage of the point lists.
    r.alive = true;
    r.mode = mode;
    r.property = property;
    r.mask = kTweenXYZ;
    r.ease = Ease::OutQuad;
    r.overshoot = Easing::kDefaultOvershoot;
    r.loopType = LoopType::Restart;
    r.loops = 1;
    r.delay = 0;
    r.duration = 0;
    r.timeScale = 1;
    r.speedBased = r.unscaled = r.relative = r.from = r.paused = r.begun = false;
    r.completedLoops = 0;
    r.elapsed = 0;
    r.transform = nullptr;
    r.anchored = nullptr;
    r.alpha = nullptr;
    r.target = target;
    r.owner = owner;
    r.start = r.end = r.change = TweenValue{};
    r.shake = TweenEffects::Shake{};
    r.shake.seed = TweenEffects::Mix(++serial_);
    r.punch = {};
    r.halfSwings = 1;
    r.elasticity = 1;
    r.pathType = PathType::Linear;
    r.subdivisions = 10;

    active_.push_back({slot, r.generation});
    ++liveCount_;
    return r;
}

Tween TweenManager::HandleOf(const TweenRecord& record) { return Tween(this, record.slot, record.generation); }

void TweenManager::Update() {
    if (updating_) {
        Debug::LogError("TweenManager::Update called from inside a tween update; ignored");
        return;
    }
    updating_ = true;
    ++busy_;
    const float scaled = Time::deltaTime;
    const float unscaled = Time::unscaledDeltaTime;
    // Tweens created by callbacks land past `count` and wait for the next tick.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry e = active_[i];
        if (TweenRecord* r = Resolve(e.slot, e.generation)) Advance(*r, r->unscaled ? unscaled : scaled);
    }
    --busy_;
    updating_ = false;
    active_.erase(std::remove_if(active_.begin(), active_.end(),
                                 [this](const Entry& e) { return Resolve(e.slot, e.generation) == nullptr; }),
                  active_.end());
    FlushReleases();
}

void TweenManager::Advance(TweenRecord& r, float dt) {
    if (r.paused) return;
    double t = static_cast<double>(dt) * r.timeScale;
    if (!(t > 0.0)) {
        // A frozen clock changes nothing, except that a tween without delay begins.
        if (r.begun || r.delay > 0.0) return;
        t = 0.0;
    }
    if (!r.begun) {
        if (r.delay > t + kEndTolerance) {
            r.delay -= t;
            return;
        }
        t = std::max(0.0, t - r.delay);
        r.delay = 0;
        Begin(r);
        if (!r.alive) return;  // a target's getter may end it
    }
    for (int loopsThisTick = 0;;) {
        if (r.duration > 0.0 && r.elapsed + t < r.duration - kEndTolerance) {
            r.elapsed += t;
            Apply(r, static_cast<float>(r.elapsed / r.duration));
            Fire(r, &TweenRecord::onUpdate);  // not called when the setter ended it
            return;
        }
        // This loop ends within the tick; what is left of the tick carries over.
        t = std::max(0.0, t - (r.duration - r.elapsed));
        r.elapsed = r.duration;
        Apply(r, 1.0f);
        if (!r.alive) return;  // a setter may end it
        ++r.completedLoops;
        const bool last = r.loops >= 0 && r.completedLoops >= r.loops;
        if (!last) r.elapsed = 0;
        if (!Fire(r, &TweenRecord::onUpdate)) return;
        if (!Fire(r, &TweenRecord::onStepComplete)) return;
        if (last) {
            Finish(r);
            return;
        }
        // A zero-length loop plays once per tick, so a forever loop of it cannot spin.
        if (r.paused || r.duration <= 0.0 || t <= 0.0 || ++loopsThisTick >= kMaxLoopsPerTick) return;
    }
}

void TweenManager::Begin(TweenRecord& r) {
    r.begun = true;
    if (r.mode == TweenMode::Path) {
        BeginPath(r);
        return;
    }
    const TweenValue current = Read(r);
    if (r.mode != TweenMode::Lerp) {
        r.start = current;
        return;
    }
    // r.end holds the value given at creation (for value tweens r.start holds `from`).
    const TweenValue given = r.end;
    const TweenValue base = r.property == TweenProperty::Custom ? r.start : current;
    float sq = 0;
    for (int c = 0; c < 4; ++c) {
        const bool on = (r.mask >> c) & 1;
        const float other = r.relative ? base[c] + given[c] : given[c];
        r.start[c] = on && r.from ? other : base[c];
        r.end[c] = on && !r.from ? other : base[c];
        r.change[c] = r.end[c] - r.start[c];
        sq += r.change[c] * r.change[c];
    }
    if (r.speedBased) r.duration = SpeedToDuration(r, std::sqrt(sq));
}

void TweenManager::BeginPath(TweenRecord& r) {
    const Vector3 current = ToVector3(Read(r));
    if (r.relative) {
        for (Vector3& p : r.points) p += current;
    }
    // The path starts where the target is; a first point already there is not doubled.
    if (r.points.empty() || Vector3::Distance(r.points.front(), current) > 1e-4f) {
        r.points.insert(r.points.begin(), current);
    }
    if (r.pathType == PathType::CatmullRom) {
        CatmullRom::SampleInto(r.points, r.subdivisions, r.samples);
    } else {
        r.samples.assign(r.points.begin(), r.points.end());
    }
    r.lengths.clear();
    r.lengths.push_back(0.0f);
    for (std::size_t i = 1; i < r.samples.size(); ++i) {
        r.lengths.push_back(r.lengths.back() + Vector3::Distance(r.samples[i - 1], r.samples[i]));
    }
    if (r.speedBased) r.duration = SpeedToDuration(r, r.lengths.back());
    r.start = FromVector3(current);
}

void TweenManager::Apply(TweenRecord& r, float f) {
    const bool backward = r.loopType == LoopType::Yoyo && r.completedLoops % 2 == 1;
    const float linear = backward ? 1.0f - f : f;
    const float p = Easing::Evaluate(r.ease, linear, r.overshoot);
    TweenValue v = r.start;
    switch (r.mode) {
        case TweenMode::Lerp:
            // Exact at the end of the loop; in between the eased value may overshoot.
            for (int c = 0; c < 4; ++c) v[c] = linear >= 1.0f ? r.end[c] : r.start[c] + r.change[c] * p;
            break;
        case TweenMode::Shake: {
            const Vector3 o = TweenEffects::ShakeOffset(r.shake, p);
            v = FromVector3(ToVector3(r.start) + o);
            break;
        }
        case TweenMode::Punch: {
            const Vector3 o = TweenEffects::PunchOffset(r.punch, r.halfSwings, r.elasticity, p);
            v = FromVector3(ToVector3(r.start) + o);
            break;
        }
        case TweenMode::Path:
            v = FromVector3(PathPoint(r, p));
            break;
    }
    Write(r, v);
}

void TweenManager::ApplyFinal(TweenRecord& r) {
    // The final value is the end of the last loop: forever loops count as one forward loop.
    const int completed = r.completedLoops;
    r.completedLoops = r.loops > 0 ? r.loops - 1 : 0;
    Apply(r, 1.0f);
    r.completedLoops = completed;
}

bool TweenManager::Fire(TweenRecord& r, std::function<void()> TweenRecord::*which) {
    // A dead record stays dead (and unreleased) while busy_, so `alive` tells it apart.
    if (!r.alive) return false;
    if (!(r.*which)) return true;
    const std::uint32_t generation = r.generation;
    // Run from a local so the callback may replace itself (or end the tween) safely;
    // it goes back unless it was replaced. Moving a small std::function allocates nothing.
    std::function<void()> fn = std::move(r.*which);
    r.*which = nullptr;
    ++busy_;
    fn();
    --busy_;
    const bool alive = r.alive && r.generation == generation;
    if (alive && !(r.*which)) r.*which = std::move(fn);
    return alive;
}

void TweenManager::Finish(TweenRecord& r) {
    // Taken out before the tween dies, so a kill or a new tween inside it cannot touch it.
    std::function<void()> done = std::move(r.onComplete);
    r.onComplete = nullptr;
    const TaskWaker waiter = std::exchange(r.waiter, {});
    for (bool* completed : r.completedFlags) *completed = true;
    MarkDead(r);
    ++busy_;
    if (done) done();
    // The awaiting task goes on after OnComplete, as the next link of a callback chain would.
    waiter.Wake();
    --busy_;
}

void TweenManager::Kill(TweenRecord& r, bool complete) {
    if (!r.alive) return;
    ++busy_;
    if (complete) {
        if (!r.begun) Begin(r);
        if (r.alive) ApplyFinal(r);
        if (r.alive) Finish(r);
    } else {
        // Killed before its end: its task goes on rather than wait for ever.
        const TaskWaker waiter = std::exchange(r.waiter, {});
        MarkDead(r);
        waiter.Wake();
    }
    --busy_;
    FlushReleases();
}

void TweenManager::MarkDead(TweenRecord& r) {
    if (!r.alive) return;
    r.alive = false;
    ++r.generation;
    r.completedFlags.clear();  // their awaiters' frames may go before the record is released
    --liveCount_;
    toRelease_.push_back(r.slot);
}

void TweenManager::Release(TweenRecord& r) {
    r.setter = std::monostate{};
    r.onComplete = nullptr;
    r.onStepComplete = nullptr;
    r.onUpdate = nullptr;
    r.waiter = {};
    r.points.clear();
    r.samples.clear();
    r.lengths.clear();
    TakeBackPathRoom(r);
    freeSlots_.push_back(r.slot);
}

void TweenManager::FlushReleases() {
    if (busy_ > 0) return;
    // Destroying callbacks may run captured destructors; keep anything they kill queued too.
    ++busy_;
    for (std::size_t i = 0; i < toRelease_.size(); ++i) Release(At(toRelease_[i]));
    toRelease_.clear();
    --busy_;
}

void TweenManager::OnObjectDestroyed(GameObject& object) { KillObject(object, false); }

template <class Match>
int TweenManager::KillWhere(bool complete, Match match) {
    int killed = 0;
    // Completion callbacks may add tweens; those are past `count` and are spared.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const Entry e = active_[i];
        TweenRecord* r = Resolve(e.slot, e.generation);
        if (!r || !match(*r)) continue;
        Kill(*r, complete);
        ++killed;
    }
    return killed;
}

int TweenManager::KillTarget(const void* target, bool complete) {
    if (!target) return 0;
    return KillWhere(complete, [target](const TweenRecord& r) { return r.target == target; });
}

int TweenManager::KillObject(const GameObject& object, bool complete) {
    return KillWhere(complete, [&object](const TweenRecord& r) { return r.owner == &object; });
}

int TweenManager::KillAll(bool complete) {
    return KillWhere(complete, [](const TweenRecord&) { return true; });
}

bool TweenManager::IsTweening(const void* target) const {
    if (!target) return false;
    for (const Entry& e : active_) {
        const TweenRecord* r = Resolve(e.slot, e.generation);
        if (r && r->target == target) return true;
    }
    return false;
}
