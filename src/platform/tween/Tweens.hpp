#pragma once

#include <functional>
#include <initializer_list>
#include <span>

#include "platform/math/Color.hpp"
#include "platform/math/Vector.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/TweenTargets.hpp"
#include "platform/tween/TweenTypes.hpp"

class GameObject;
class Transform;

// The tween vocabulary. Each function starts a tween in the scene of its target
// (value tweens: the active scene) and returns its handle for settings:
//
//   Tweens::LocalMoveY(body, 0.15f, 0.2f).OnComplete([this] { BobBack(); });
//   Tweens::Fade(group, 1, 0.3f).SetEase(Ease::Linear).SetUnscaledTime();
//
// Every tween defaults to Ease::OutQuad, one loop, no delay, game time. The start
// value is read from the target when the tween begins (after its delay). The
// "x"/"y" variants write only that axis, so tweens of different axes combine.
// A target whose object is already destroyed gets no tween (logged, empty handle).
namespace Tweens {

// World position of a Transform.
Tween Move(Transform& t, Vector3 end, float duration);
Tween MoveX(Transform& t, float x, float duration);
Tween MoveY(Transform& t, float y, float duration);
// Transform::localPosition.
Tween LocalMove(Transform& t, Vector3 end, float duration);
Tween LocalMoveX(Transform& t, float x, float duration);
Tween LocalMoveY(Transform& t, float y, float duration);
// Anchored position of a UI rect.
Tween AnchorPos(AnchoredTarget& rect, Vector2 end, float duration);
Tween AnchorPosX(AnchoredTarget& rect, float x, float duration);
Tween AnchorPosY(AnchoredTarget& rect, float y, float duration);

// Transform::localScale; a single number scales all three axes.
Tween Scale(Transform& t, Vector3 end, float duration);
Tween Scale(Transform& t, float end, float duration);
Tween ScaleX(Transform& t, float x, float duration);
Tween ScaleY(Transform& t, float y, float duration);

// Local Euler z in degrees, taken literally: from 0 to -3600 turns ten times.
Tween Rotate(Transform& t, float angleZ, float duration);
// All three local Euler angles.
Tween Rotate(Transform& t, Vector3 euler, float duration);

// Opacity of a sprite, canvas group or text.
Tween Fade(AlphaTarget& target, float alpha, float duration);

// Shakes around the value at begin and returns to it. `vibrato` is shakes per
// second, `randomness` (0 to 180 degrees) how far each shake's direction may turn,
// `fadeOut` makes the shakes die down. A single strength shakes x and y (z is flat
// in 2D play); ShakeRotation's single strength turns z only. The random turns are
// seeded per tween from the scene's count of created tweens, so runs repeat.
Tween ShakeScale(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
Tween ShakeScale(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                 bool fadeOut = true);
// Shakes Transform::localPosition.
Tween ShakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeRotation(Transform& t, float duration, float strength = 90, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90,
                    bool fadeOut = true);
Tween ShakeAnchorPos(AnchoredTarget& rect, float duration, float strength = 100, int vibrato = 10,
                     float randomness = 90, bool fadeOut = true);

// Swings by `punch` away from the value at begin and back, `vibrato` half-swings
// per second, dying down; `elasticity` (0 to 1) is how far it swings past the rest value.
Tween PunchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchRotation(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);

// A value from `from` to `to`, handed to `setter` each tick. These have no target:
// link them (SetLink) to the object whose state the setter touches so they die with it.
Tween Value(float from, float to, float duration, std::function<void(float)> setter);
Tween Value(Vector2 from, Vector2 to, float duration, std::function<void(Vector2)> setter);
Tween Value(Vector3 from, Vector3 to, float duration, std::function<void(Vector3)> setter);
Tween Value(Color from, Color to, float duration, std::function<void(Color)> setter);

// World position along a path that starts at the position at begin and runs
// through `points` (a first point at the start is not doubled), at constant speed
// along the joined (or sampled) polyline. With SetSpeedBased, `duration` is units
// per second and the duration is the path length over it. The points are copied.
Tween Path(Transform& t, std::span<const Vector3> points, float duration, PathType type = PathType::Linear,
           int subdivisions = 10);
Tween Path(Transform& t, std::initializer_list<Vector3> points, float duration, PathType type = PathType::Linear,
           int subdivisions = 10);
// The same on Transform::localPosition (points in the parent's space).
Tween LocalPath(Transform& t, std::span<const Vector3> points, float duration, PathType type = PathType::Linear,
                int subdivisions = 10);
Tween LocalPath(Transform& t, std::initializer_list<Vector3> points, float duration, PathType type = PathType::Linear,
                int subdivisions = 10);

// Kills the tweens of a target (see TweenManager::KillTarget); returns how many.
int Kill(Transform& t, bool complete = false);
int Kill(AlphaTarget& target, bool complete = false);
int Kill(AnchoredTarget& rect, bool complete = false);
// Kills every tween tied to the object (its Transform's, its widgets', linked ones).
int Kill(GameObject& object, bool complete = false);
// Kills the tweens of the active scene whose target is `target` (SetTarget).
int KillTarget(const void* target, bool complete = false);
bool IsTweening(const Transform& t);

}  // namespace Tweens
