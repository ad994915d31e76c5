/*
 * Turns each call of the tween vocabulary into a filled-in record in a scene's TweenManager and
 * hands back the handle. The public functions choose a property, an axis mask and a name for the
 * log, then pass through a helper for their kind of tween to Make, which creates the record,
 * checks the duration and runs the helper's setup. Nothing moves here: the manager's update plays
 * the record later. Tweens on a target go to the scene of the target's object, value tweens to the
 * active scene. The kill functions find tweens again by the same target address that was stored at
 * creation.
 */
#include "platform/tween/Tweens.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/io/Debug.hpp"
#include "platform/tween/TweenManager.hpp"
#include "platform/tween/TweenRecord.hpp"

namespace {

// Value tweens have no owner, so null gets a placeholder. The pointer refers into the object's own
// name string, so use it at once and don't keep it.
const char* NameOf(const GameObject* owner) { return owner ? owner->name.c_str() : "(no object)"; }

// Returns a duration the clock can use: zero and up pass unchanged, while -1, NaN or infinity are
// logged and become 0. The tween is still made in that case. For a tween later set to speed-based,
// the number checked here is its speed.
float CheckedDuration(float duration, const GameObject* owner, const char* what) {
    // NaN fails the first comparison and infinity the second, so both tests are needed.
    if (duration >= 0.0f && std::isfinite(duration)) return duration;
    Debug::LogWarning("Tweens::{} on '{}': duration {} is not valid; using 0", what, NameOf(owner), duration);
    return 0.0f;
}

// The manager of `owner`'s scene, or nullptr (logged) when the object is gone.
TweenManager* ManagerOf(GameObject& owner, const char* what) {
    // Checked before the scene is asked for, so a destroyed object gets no new tween that could
    // outlive it.
    if (owner.destroyed()) {
        Debug::LogError("Tweens::{}: '{}' is destroyed; no tween started", what, owner.name);
        return nullptr;
    }
    return &owner.scene().tweens();
}

// Value tweens have no object to take a scene from, so they run in the active one. Without a scene
// this logs and returns null, which Make turns into an empty handle.
TweenManager* ActiveManager(const char* what) {
    if (Scene* s = Scene::active()) return &s->tweens();
    Debug::LogError("Tweens::{}: there is no scene; no tween started", what);
    return nullptr;
}

// Builds a tween: `setup` fills the record made for it.
template <class Setup>
Tween Make(TweenManager* m, TweenMode mode, TweenProperty property, GameObject* owner, const void* target,
           float duration, const char* what, Setup setup) {
    // The manager lookup has already logged why it is null. Setup is skipped, so setups may rely
    // on having a record and a manager.
    if (!m) return {};
    TweenRecord& r = m->Create(mode, property, owner, target);
    // Must come before setup: the shake and punch setups read r.duration to work out their number
    // of swings, and need the checked value.
    r.duration = CheckedDuration(duration, owner, what);
    // Setup runs exactly once and before Make returns, which is why the callers' lambdas can
    // capture their parameters by reference and move from them.
    setup(r);
    return m->HandleOf(r);
}

// Widens a vector to the record's four channels; the fourth stays 0 and lies outside the kTweenXYZ
// mask.
TweenValue Channels(Vector3 v) { return {v.x, v.y, v.z, 0}; }

// Shared by the Transform tweens that go to an end value. Only the end is stored, since the start
// is read when the tween begins. MoveY(t, 3, 0.5f), for example, arrives with end {0, 3, 0} and
// mask kTweenY; the zeros for x and z are fillers that the mask keeps from being written.
Tween Lerp(Transform& t, TweenProperty property, std::uint8_t mask, Vector3 end, float duration, const char* what) {
    GameObject& owner = t.gameObject();
    return Make(ManagerOf(owner, what), TweenMode::Lerp, property, &owner, &t, duration, what, [&](TweenRecord& r) {
        r.transform = &t;
        r.mask = mask;
        r.end = Channels(end);
    });
}

// Leaves the mask at the record's default, kTweenXYZ, so an axis is kept still by giving it zero
// strength, not by masking it out.
Tween Shake(Transform& t, TweenProperty property, float duration, Vector3 strength, int vibrato, float randomness,
            bool fadeOut, const char* what) {
    GameObject& owner = t.gameObject();
    return Make(ManagerOf(owner, what), TweenMode::Shake, property, &owner, &t, duration, what, [&](TweenRecord& r) {
        r.transform = &t;
        r.shake.strength = strength;
        // Uses the record's checked duration, not the parameter, which may be negative or NaN.
        r.shake.segments = TweenEffects::ShakeSegments(r.duration, vibrato);
        r.shake.randomness = randomness;
        r.shake.fadeOut = fadeOut;
    });
}

// Built like Shake, but with a fixed direction and no random part: `punch` is the swing, and the
// number of half-swings comes from the checked duration.
Tween Punch(Transform& t, TweenProperty property, Vector3 punch, float duration, int vibrato, float elasticity,
            const char* what) {
    GameObject& owner = t.gameObject();
    return Make(ManagerOf(owner, what), TweenMode::Punch, property, &owner, &t, duration, what, [&](TweenRecord& r) {
        r.transform = &t;
        r.punch = punch;
        r.halfSwings = TweenEffects::PunchHalfSwings(r.duration, vibrato);
        r.elasticity = elasticity;
    });
}

// An empty path is only warned about; the tween is still made, with no points of its own.
Tween PathOn(Transform& t, TweenProperty property, std::span<const Vector3> points, float duration, PathType type,
             int subdivisions, const char* what) {
    GameObject& owner = t.gameObject();
    if (points.empty()) Debug::LogWarning("Tweens::{} on '{}': the path has no points", what, owner.name);
    // Kept in a local because the setup needs the manager too, to borrow path storage.
    TweenManager* manager = ManagerOf(owner, what);
    return Make(manager, TweenMode::Path, property, &owner, &t, duration, what, [&](TweenRecord& r) {
        r.transform = &t;
        r.pathType = type;
        r.subdivisions = subdivisions;
        // One more for the start point added when the tween begins.
        manager->LendPathRoom(r, points.size() + 1);
        // Comes after the loan, so a lent room that is already large enough makes this a no-op.
        // For 3 points it ensures space for 4, so adding the start point later does not
        // reallocate.
        r.points.reserve(points.size() + 1);
        // Copies the points, so the caller's span need not outlive the call; assign keeps the
        // capacity reserved above.
        r.points.assign(points.begin(), points.end());
    });
}

// T is the exact std::function type to hold in the setter variant, and so decides which value type
// the setter is called with. It is named by the caller, as the mask and channels must agree with
// it.
template <class T, class Fn>
Tween ValueOf(TweenValue from, TweenValue to, std::uint8_t mask, float duration, Fn setter, const char* what) {
    // With null owner and target, neither destroying an object nor killing by target reaches this
    // tween until the caller links it or names a target.
    return Make(ActiveManager(what), TweenMode::Lerp, TweenProperty::Custom, nullptr, nullptr, duration, what,
                [&](TweenRecord& r) {
                    r.mask = mask;
                    // Both ends are known now; unlike the other kinds, there is no target to read
                    // a start value from.
                    r.start = from;
                    r.end = to;
                    r.setter.template emplace<T>(std::move(setter));
                });
}

// The stored target is the address of the AnchoredTarget part. A widget that also implements
// AlphaTarget has a different address for that part, so killing its fades leaves its anchor tweens
// running, and the reverse.
Tween AnchoredLerp(AnchoredTarget& rect, std::uint8_t mask, Vector2 end, float duration, const char* what) {
    GameObject& owner = rect.tweenOwner();
    return Make(ManagerOf(owner, what), TweenMode::Lerp, TweenProperty::AnchoredPosition, &owner, &rect, duration, what,
                [&](TweenRecord& r) {
                    r.anchored = &rect;
                    r.mask = mask;
                    r.end = {end.x, end.y, 0, 0};
                });
}

}  // namespace

namespace Tweens {

Tween Move(Transform& t, Vector3 end, float duration) {
    return Lerp(t, TweenProperty::Position, kTweenXYZ, end, duration, "Move");
}
// The mask is what makes this an x tween: y and z stay free for another tween to drive at the same
// time.
Tween MoveX(Transform& t, float x, float duration) {
    return Lerp(t, TweenProperty::Position, kTweenX, {x, 0, 0}, duration, "MoveX");
}
Tween MoveY(Transform& t, float y, float duration) {
    return Lerp(t, TweenProperty::Position, kTweenY, {0, y, 0}, duration, "MoveY");
}
Tween LocalMove(Transform& t, Vector3 end, float duration) {
    return Lerp(t, TweenProperty::LocalPosition, kTweenXYZ, end, duration, "LocalMove");
}
Tween LocalMoveX(Transform& t, float x, float duration) {
    return Lerp(t, TweenProperty::LocalPosition, kTweenX, {x, 0, 0}, duration, "LocalMoveX");
}
Tween LocalMoveY(Transform& t, float y, float duration) {
    return Lerp(t, TweenProperty::LocalPosition, kTweenY, {0, y, 0}, duration, "LocalMoveY");
}

Tween AnchorPos(AnchoredTarget& rect, Vector2 end, float duration) {
    return AnchoredLerp(rect, kTweenXY, end, duration, "AnchorPos");
}
Tween AnchorPosX(AnchoredTarget& rect, float x, float duration) {
    return AnchoredLerp(rect, kTweenX, {x, 0}, duration, "AnchorPosX");
}
Tween AnchorPosY(AnchoredTarget& rect, float y, float duration) {
    return AnchoredLerp(rect, kTweenY, {0, y}, duration, "AnchorPosY");
}

Tween Scale(Transform& t, Vector3 end, float duration) {
    return Lerp(t, TweenProperty::LocalScale, kTweenXYZ, end, duration, "Scale");
}
// Fills all three axes with one number, so 2 becomes {2, 2, 2}, z included.
Tween Scale(Transform& t, float end, float duration) {
    return Lerp(t, TweenProperty::LocalScale, kTweenXYZ, {end, end, end}, duration, "Scale");
}
Tween ScaleX(Transform& t, float x, float duration) {
    return Lerp(t, TweenProperty::LocalScale, kTweenX, {x, 0, 0}, duration, "ScaleX");
}
Tween ScaleY(Transform& t, float y, float duration) {
    return Lerp(t, TweenProperty::LocalScale, kTweenY, {0, y, 0}, duration, "ScaleY");
}

// Masks to z, so the x and y angles are left as the target has them.
Tween Rotate(Transform& t, float angleZ, float duration) {
    return Lerp(t, TweenProperty::LocalEuler, kTweenZ, {0, 0, angleZ}, duration, "Rotate");
}
Tween Rotate(Transform& t, Vector3 euler, float duration) {
    return Lerp(t, TweenProperty::LocalEuler, kTweenXYZ, euler, duration, "Rotate");
}

// Opacity travels in the first channel, hence the x mask although no axis is involved.
Tween Fade(AlphaTarget& target, float alpha, float duration) {
    GameObject& owner = target.tweenOwner();
    return Make(ManagerOf(owner, "Fade"), TweenMode::Lerp, TweenProperty::Alpha, &owner, &target, duration, "Fade",
                [&](TweenRecord& r) {
                    r.alpha = &target;
                    r.mask = kTweenX;
                    r.end = {alpha, 0, 0, 0};
                });
}

Tween ShakeScale(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, TweenProperty::LocalScale, duration, {strength, strength, 0}, vibrato, randomness, fadeOut,
                 "ShakeScale");
}
Tween ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, TweenProperty::LocalScale, duration, strength, vibrato, randomness, fadeOut, "ShakeScale");
}
Tween ShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, TweenProperty::LocalPosition, duration, {strength, strength, 0}, vibrato, randomness, fadeOut,
                 "ShakePosition");
}
Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, TweenProperty::LocalPosition, duration, strength, vibrato, randomness, fadeOut, "ShakePosition");
}
Tween ShakeRotation(Transform& t, float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    // A single strength goes to z here, where the scale and position shakes put theirs in x and y.
    return Shake(t, TweenProperty::LocalEuler, duration, {0, 0, strength}, vibrato, randomness, fadeOut,
                 "ShakeRotation");
}
Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    return Shake(t, TweenProperty::LocalEuler, duration, strength, vibrato, randomness, fadeOut, "ShakeRotation");
}
Tween ShakeAnchorPos(AnchoredTarget& rect, float duration, float strength, int vibrato, float randomness,
                     bool fadeOut) {
    GameObject& owner = rect.tweenOwner();
    return Make(ManagerOf(owner, "ShakeAnchorPos"), TweenMode::Shake, TweenProperty::AnchoredPosition, &owner, &rect,
                duration, "ShakeAnchorPos", [&](TweenRecord& r) {
                    r.anchored = &rect;
                    // Narrows the default mask, because an anchored position has only two
                    // channels.
                    r.mask = kTweenXY;
                    r.shake.strength = {strength, strength, 0};
                    r.shake.segments = TweenEffects::ShakeSegments(r.duration, vibrato);
                    r.shake.randomness = randomness;
                    r.shake.fadeOut = fadeOut;
                });
}

Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, TweenProperty::LocalScale, punch, duration, vibrato, elasticity, "PunchScale");
}
Tween PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, TweenProperty::LocalPosition, punch, duration, vibrato, elasticity, "PunchPosition");
}
Tween PunchRotation(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
    return Punch(t, TweenProperty::LocalEuler, punch, duration, vibrato, elasticity, "PunchRotation");
}

Tween Value(float from, float to, float duration, std::function<void(float)> setter) {
    return ValueOf<std::function<void(float)>>({from, 0, 0, 0}, {to, 0, 0, 0}, kTweenX, duration, std::move(setter),
                                               "Value");
}
Tween Value(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> setter) {
    return ValueOf<std::function<void(Vector2)>>({from.x, from.y, 0, 0}, {to.x, to.y, 0, 0}, kTweenXY, duration,
                                                 std::move(setter), "Value");
}
Tween Value(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter) {
    return ValueOf<std::function<void(Vector3)>>(Channels(from), Channels(to), kTweenXYZ, duration, std::move(setter),
                                                 "Value");
}
// The one value type that fills all four channels; without kTweenXYZW the alpha would be left out.
Tween Value(Color from, Color to, float duration, std::function<void(Color)> setter) {
    return ValueOf<std::function<void(Color)>>({from.r, from.g, from.b, from.a}, {to.r, to.g, to.b, to.a}, kTweenXYZW,
                                               duration, std::move(setter), "Value");
}

Tween Path(Transform& t, std::span<const Vector3> points, float duration, PathType type, int subdivisions) {
    return PathOn(t, TweenProperty::Position, points, duration, type, subdivisions, "Path");
}
Tween Path(Transform& t, std::initializer_list<Vector3> points, float duration, PathType type, int subdivisions) {
    // The explicit span picks the other overload; passing the list on would call this function
    // again. The list's storage lasts until the caller's statement ends, and the points are copied
    // before then.
    return Path(t, std::span<const Vector3>(points.begin(), points.size()), duration, type, subdivisions);
}
Tween LocalPath(Transform& t, std::span<const Vector3> points, float duration, PathType type, int subdivisions) {
    return PathOn(t, TweenProperty::LocalPosition, points, duration, type, subdivisions, "LocalPath");
}
Tween LocalPath(Transform& t, std::initializer_list<Vector3> points, float duration, PathType type, int subdivisions) {
    return LocalPath(t, std::span<const Vector3>(points.begin(), points.size()), duration, type, subdivisions);
}

// Looks in the scene of the Transform's object, which is where the tween was created, and not in
// the active scene.
int Kill(Transform& t, bool complete) { return t.gameObject().scene().tweens().KillTarget(&t, complete); }
int Kill(AlphaTarget& target, bool complete) {
    return target.tweenOwner().scene().tweens().KillTarget(&target, complete);
}
int Kill(AnchoredTarget& rect, bool complete) { return rect.tweenOwner().scene().tweens().KillTarget(&rect, complete); }
// Wider than the overloads above: it matches by object instead of by one target address, so it
// covers movement, fades and linked tweens together.
int Kill(GameObject& object, bool complete) { return object.scene().tweens().KillObject(object, complete); }
int KillTarget(const void* target, bool complete) {
    // A bare address has no scene of its own, so only the active scene is searched; with none,
    // nothing is killed and the count is 0.
    Scene* s = Scene::active();
    return s ? s->tweens().KillTarget(target, complete) : 0;
}
bool IsTweening(const Transform& t) { return t.gameObject().scene().tweens().IsTweening(&t); }

}  // namespace Tweens
