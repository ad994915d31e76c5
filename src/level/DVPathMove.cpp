/*
 * Moves an object along a dense list of samples that Awake takes from the control points. Follow
 * and FollowToPoint cancel whatever is running, start from the sample nearest to the object and
 * launch a coroutine; both tasks step through FollowFrame, which either advances the shared
 * _currentIndex or moves the object toward that sample. The samples must exist before either call,
 * otherwise it logs an error and starts nothing. Separately, Update counts down an optional
 * duration and runs its action at zero.
 */
#include "level/DVPathMove.hpp"

#include <algorithm>
#include <limits>

#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/io/Debug.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/tasks/TaskScheduler.hpp"

namespace {
// A step that would reach or pass the target lands exactly on it. With distance 5 and step 2 the
// result lies 2/5 of the way.
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    const Vector3 d = target - current;
    const float dist = d.magnitude();
    if (dist <= maxDelta || dist == 0.0f) return target;
    return current + d * (maxDelta / dist);
}
}  // namespace

// Stop leaves the component on the object, so it is found here again instead of a second one being
// added. A follower still in use keeps its points, flags and running task.
DVPathMove& DVPathMove::Create(Transform& transform) {
    DVPathMove* follower = transform.gameObject().GetComponent<DVPathMove>();
    if (!follower) {
        follower = &transform.gameObject().AddComponent<DVPathMove>();
    } else if (follower->removed_) {
        // A follower taken off by Stop comes back as a new one would be: without points.
        follower->ResetToNew();
    }
    follower->_transform = &transform;
    return *follower;
}

void DVPathMove::Stop(Transform& transform) {
    DVPathMove* follower = Find(transform);
    if (!follower) return;
    follower->StopFollowing();
    // With the duration and its action dropped, a pending onFinished does not run after the stop.
    follower->running_.duration.reset();
    follower->running_.onFinished = nullptr;
    follower->removed_ = true;
    follower->SetEnabled(false);
}

DVPathMove* DVPathMove::Find(const Transform& transform) {
    DVPathMove* follower = transform.gameObject().GetComponent<DVPathMove>();
    return follower && !follower->removed_ ? follower : nullptr;
}

// These values repeat the member defaults in the header and have to change with them. _transform
// is left out because Create assigns it right afterwards.
void DVPathMove::ResetToNew() {
    StopFollowing();
    linePoints.clear();
    points.clear();
    followType = FollowType::Once;
    lineType = PathLineType::Straight;
    followDirection = FollowDirection::Forward;
    moveSpeed = 10;
    rotateSpeed = 10;
    _flip = _lookForward = _smoothLookForward = false;
    _currentIndex = 0;
    running_.duration.reset();
    running_.onFinished = nullptr;
    removed_ = false;
    SetEnabled(true);
}

// Three control points give 2 * 20 + 1 = 41 samples, with control point i at sample 20 * i.
// PlaceOnNearest and FollowToPoint rely on that layout to turn a segment into a start index.
void DVPathMove::Awake() {
    linePoints.clear();
    if (points.size() < 2) return;
    linePoints.reserve((points.size() - 1) * kStepsPerSegment + 1);
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        for (int s = 0; s < kStepsPerSegment; ++s) {
            // The factor 0.05 is 1 / kStepsPerSegment, so the two must change together. The last
            // step is 0.95, because the next segment begins with the shared control point.
            linePoints.push_back(Vector3::Lerp(points[i], points[i + 1], static_cast<float>(s) * 0.05f));
        }
    }
    linePoints.push_back(points.back());
}

void DVPathMove::Update() {
    std::optional<float>& left = running_.duration;
    if (!left) return;
    left = std::max(0.0f, *left - Time::deltaTime);
    if (*left > 0) return;
    left.reset();
    // The action may give a new duration; take it out first so that one is kept.
    std::function<void()> action = std::move(running_.onFinished);
    running_.onFinished = nullptr;
    if (action) action();
}

void DVPathMove::RemapReferences(CloneMap& map) { map.Remap(_transform); }

void DVPathMove::SetFlip(bool useFlip) {
    _flip = useFlip;
    _lookForward = _smoothLookForward = false;
}

void DVPathMove::SetLookForward(bool useLookforward) {
    _lookForward = useLookforward;
    _flip = _smoothLookForward = false;
}

void DVPathMove::SetSmoothLookForward(bool useSmoothLookforward, float rotSpeed) {
    _smoothLookForward = useSmoothLookforward;
    _flip = _lookForward = false;
    rotateSpeed = rotSpeed;
}

// Replaces a pending duration and action without running the old action. A zero or negative time
// is stored as 0 and finishes in the next Update, not here.
void DVPathMove::Set(float cooltime, std::function<void()> onFinished) {
    running_.duration = std::max(0.0f, cooltime);
    running_.onFinished = std::move(onFinished);
}

int DVPathMove::StartIndex() const {
    return followDirection == FollowDirection::Forward ? 0 : static_cast<int>(linePoints.size()) - 1;
}

int DVPathMove::EndIndex() const {
    return followDirection == FollowDirection::Forward ? static_cast<int>(linePoints.size()) - 1 : 0;
}

// With 41 samples, going forward from index 40 gives -1 for Once, 0 for Loop, and 39 for PingPong,
// which also flips the stored direction; that is why the method is not const.
int DVPathMove::NextIndex(int c) {
    const int last = static_cast<int>(linePoints.size()) - 1;
    const bool forward = followDirection == FollowDirection::Forward;
    switch (followType) {
        case FollowType::Once:
            if (forward) return c < last ? c + 1 : -1;
            return c > 0 ? c - 1 : -1;
        case FollowType::Loop:
            if (forward) return c < last ? c + 1 : 0;
            return c > 0 ? c - 1 : last;
        case FollowType::PingPong:
            if (forward) {
                if (c < last) return c + 1;
                followDirection = FollowDirection::Backward;
                return c - 1;
            }
            if (c > 0) return c - 1;
            followDirection = FollowDirection::Forward;
            return c + 1;
    }
    return -1;
}

// Projects p onto the line and clamps to the ends. For a = (0,0,0), b = (4,0,0), p = (1,3,0), t is
// 4 / 16 = 0.25 and the result is (1,0,0).
Vector3 DVPathMove::ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 p) {
    const Vector3 ab = b - a;
    const float len = ab.x * ab.x + ab.y * ab.y + ab.z * ab.z;
    // Two equal control points make a segment of one point.
    if (len == 0.0f) return a;
    const Vector3 ap = p - a;
    const float t = (ap.x * ab.x + ap.y * ab.y + ap.z * ab.z) / len;
    if (t < 0) return a;
    if (t > 1) return b;
    return a + ab * t;
}

int DVPathMove::NearestSegment(Vector3 p) const {
    if (points.size() < 3) return 0;
    int best = 0;
    float bestSqr = std::numeric_limits<float>::infinity();
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const float d = (ClosestPointOnSegment(points[i], points[i + 1], p) - p).sqrMagnitude();
        if (d < bestSqr) {
            bestSqr = d;
            best = static_cast<int>(i);
        }
    }
    return best;
}

// If start lies beyond the last sample the loop does not run and start comes back unchanged, so
// callers have to pass an index inside the list.
int DVPathMove::NearestPoint(Vector3 p, int start) const {
    const int last = std::min(start + kStepsPerSegment, static_cast<int>(linePoints.size()) - 1);
    int best = std::max(start, 0);
    float bestSqr = std::numeric_limits<float>::infinity();
    for (int i = std::max(start, 0); i <= last; ++i) {
        const float d = (linePoints[static_cast<std::size_t>(i)] - p).sqrMagnitude();
        if (d < bestSqr) {
            bestSqr = d;
            best = i;
        }
    }
    return best;
}

bool DVPathMove::isFollowing() const { return IsRunning(running_.follow) || IsRunning(running_.toPoint); }

// Leaves the duration alone, so a pending action still runs later.
void DVPathMove::StopFollowing() {
    if (IsRunning(running_.follow)) StopCoroutine(running_.follow);
    if (IsRunning(running_.toPoint)) StopCoroutine(running_.toPoint);
    running_.follow = {};
    running_.toPoint = {};
}

Transform& DVPathMove::Moved() const { return _transform ? *_transform : transform(); }

bool DVPathMove::CanFollow() const {
    if (linePoints.empty()) {
        Debug::LogError("The path follower on '{}' has fewer than two points and cannot follow", gameObject().name);
        return false;
    }
    return true;
}

void DVPathMove::PlaceOnNearest() {
    const Vector3 p = Moved().position();
    _currentIndex = NearestPoint(p, kStepsPerSegment * NearestSegment(p));
}

void DVPathMove::Follow(float speed, FollowType type, FollowDirection direction) {
    moveSpeed = speed;
    followType = type;
    followDirection = direction;
    StopFollowing();
    // By now the new settings are stored and the previous task is stopped, even if this check
    // fails.
    if (!CanFollow()) return;
    PlaceOnNearest();
    running_.follow = StartCoroutine(FollowTask());
}

void DVPathMove::FollowToPoint(float speed, Vector3 targetPos) {
    moveSpeed = speed;
    followType = FollowType::Once;
    StopFollowing();
    if (!CanFollow()) return;
    PlaceOnNearest();
    const int target = NearestPoint(targetPos, kStepsPerSegment * NearestSegment(targetPos));
    // From sample 30 to target 12 the object travels Backward; from 5 to 12 it travels Forward.
    followDirection = _currentIndex >= target ? FollowDirection::Backward : FollowDirection::Forward;
    running_.toPoint = StartCoroutine(FollowToPointTask(target));
}

// The limit is a squared distance, so the radius is about 0.32 units, measured in all three axes.
bool DVPathMove::IsOnPoint(int index) const {
    return (Moved().position() - linePoints[static_cast<std::size_t>(index)]).sqrMagnitude() < kOnPointSqr;
}

bool DVPathMove::IsEndPoint(int index) const { return followType == FollowType::Once && index == EndIndex(); }

bool DVPathMove::FollowFrame() {
    if (linePoints.empty()) return true;
    _currentIndex = std::clamp(_currentIndex, 0, static_cast<int>(linePoints.size()) - 1);
    if (IsOnPoint(_currentIndex)) {
        if (IsEndPoint(_currentIndex)) return true;
        // A frame that finds the object on a sample only picks the next one; moving resumes in the
        // following frame. For Once this cannot yield -1, since the end sample has returned above.
        _currentIndex = NextIndex(_currentIndex);
        return false;
    }
    MoveStep(_currentIndex);
    return false;
}

Task DVPathMove::FollowTask() {
    // Waiting a frame first lets orientation flags set right after Follow apply from the first
    // step.
    co_await NextFrame();
    while (!FollowFrame()) co_await NextFrame();
}

Task DVPathMove::FollowToPointTask(int target) {
    co_await NextFrame();
    target = std::clamp(target, 0, static_cast<int>(linePoints.size()) - 1);
    while (!linePoints.empty() && !IsOnPoint(target)) {
        if (FollowFrame()) co_return;
        co_await NextFrame();
    }
}

void DVPathMove::MoveStep(int index) {
    Transform& t = Moved();
    const float dt = Time::deltaTime;
    const Vector3 q = linePoints[static_cast<std::size_t>(index)];
    const Vector3 p = t.position();
    // Depth is left out of the facing direction, while the position below still moves in z.
    const Vector3 toward{q.x - p.x, q.y - p.y, 0};
    if (_flip) {
        t.SetRight(toward.x >= 0 ? Vector3::right() : Vector3::left());
    } else if (_lookForward) {
        t.SetUp(toward);
    } else if (_smoothLookForward) {
        const Vector3 u = t.up();
        const Vector3 v = toward.normalized();
        // Blends the up vector by a fraction per frame: rotateSpeed 10 and dt 0.02 turn it 0.2 of
        // the way. The clamp keeps a long frame from overshooting.
        t.SetUp(u + (v - u) * Mathf::Clamp01(rotateSpeed * dt));
    }
    t.SetPosition(MoveTowards(p, q, moveSpeed * dt));
}
