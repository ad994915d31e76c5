#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <variant>
#include <vector>

#include "platform/math/Color.hpp"
#include "platform/math/Vector.hpp"
#include "platform/tasks/TaskScheduler.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/TweenEffects.hpp"
#include "platform/tween/TweenTypes.hpp"

class GameObject;
class Transform;
struct AnchoredTarget;
struct AlphaTarget;

// Internal to the tween library: one pooled tween. Game code uses Tween handles.

// What a tween reads and writes.
enum class TweenProperty : std::uint8_t {
    Position,          // Transform world position
    LocalPosition,     // Transform::localPosition
    AnchoredPosition,  // AnchoredTarget
    LocalScale,        // Transform::localScale
    LocalEuler,        // Transform::localEulerAngles (degrees)
    Alpha,             // AlphaTarget
    Custom,            // a setter callback (value tweens)
};

// How the value follows the progress.
enum class TweenMode : std::uint8_t { Lerp, Shake, Punch, Path };

// Up to four channels: x y z (w) of vectors, or r g b a of a colour.
using TweenValue = std::array<float, 4>;

// Axis bits of TweenRecord::mask; a tween writes only the channels in its mask and
// leaves the others as the target has them, so an x tween and a y tween of the same
// property can run side by side.
inline constexpr std::uint8_t kTweenX = 1, kTweenY = 2, kTweenZ = 4, kTweenW = 8;
inline constexpr std::uint8_t kTweenXY = kTweenX | kTweenY, kTweenXYZ = kTweenXY | kTweenZ,
                              kTweenXYZW = kTweenXYZ | kTweenW;

using TweenSetter = std::variant<std::monostate, std::function<void(float)>, std::function<void(Vector2)>,
                                 std::function<void(Vector3)>, std::function<void(Color)>>;

struct TweenRecord {
    // Identity in the pool. The generation changes when the tween dies, so handles
    // to an earlier tween in this slot no longer resolve.
    std::uint32_t slot = 0;
    std::uint32_t generation = 1;
    bool alive = false;

    TweenMode mode = TweenMode::Lerp;
    TweenProperty property = TweenProperty::Custom;
    std::uint8_t mask = kTweenXYZ;

    // Settings.
    Ease ease = Ease::OutQuad;
    float overshoot = Easing::kDefaultOvershoot;
    LoopType loopType = LoopType::Restart;
    int loops = 1;  // < 0: forever
    // The clock runs in double so loops end on the tick they should, however long they play.
    double delay = 0;
    double duration = 0;  // seconds per loop; with speedBased the units per second until it begins
    float timeScale = 1;
    bool speedBased = false;
    bool unscaled = false;
    bool relative = false;
    bool from = false;
    bool paused = false;

    // Run state.
    bool begun = false;
    int completedLoops = 0;
    double elapsed = 0;  // in the current loop

    // Targets. `target` is what KillTarget matches, `owner` what OnObjectDestroyed matches.
    Transform* transform = nullptr;
    AnchoredTarget* anchored = nullptr;
    AlphaTarget* alpha = nullptr;
    const void* target = nullptr;
    GameObject* owner = nullptr;

    // Lerp: start + change · eased progress. Shake and punch: start is the rest value.
    TweenValue start{};
    TweenValue end{};
    TweenValue change{};

    TweenEffects::Shake shake;
    Vector3 punch;
    int halfSwings = 1;
    float elasticity = 1;

    PathType pathType = PathType::Linear;
    int subdivisions = 10;
    std::vector<Vector3> points;   // as given; from the start the path's waypoints
    std::vector<Vector3> samples;  // the polyline followed
    std::vector<float> lengths;    // distance along the polyline to each sample

    TweenSetter setter;
    std::function<void()> onComplete;
    std::function<void()> onStepComplete;
    std::function<void()> onUpdate;
    // The task awaiting this tween; woken when the tween ends, however it ends.
    TaskWaker waiter;
    // Where each awaiting task learns that the tween ran to its end (set just before it ends).
    std::vector<bool*> completedFlags;
};
