#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Vector.hpp"

// How the follower treats the end of its points.
enum class FollowType : std::int32_t { Once = 0, Loop = 1, PingPong = 2 };
// Current direction of travel along the points.
enum class FollowDirection : std::int32_t { Forward = 0, Backward = 1 };
// Kind of line the points were authored as; followers always join them straight.
enum class PathLineType : std::int32_t { Straight = 0, CatmullRomCurve = 1, BezierCurve = 2 };

// Moves its object along its own points, frame by frame on game time: once, in
// a loop or back and forth, optionally turning the object with its motion, and
// optionally until a point or for a set time. The points are sampled when the
// follower is created: 20 straight steps per segment plus the last point.
class DVPathMove : public Cloneable<DVPathMove> {
public:
    static constexpr int kStepsPerSegment = 20;
    // Squared distance under which the object counts as on a point.
    static constexpr float kOnPointSqr = 0.1f;

    std::vector<Vector3> linePoints;  // sampled points actually followed
    std::vector<Vector3> points;      // control points, set when the scene is authored
    FollowType followType = FollowType::Once;
    PathLineType lineType = PathLineType::Straight;  // stored only
    FollowDirection followDirection = FollowDirection::Forward;
    float moveSpeed = 10;    // world units per second
    float rotateSpeed = 10;  // turn rate factor of the smooth look-forward

    // The follower on the transform's object, added when there is none; it moves that transform.
    static DVPathMove& Create(Transform& transform);
    // Stops the object's follower, if any, and takes it off the object.
    static void Stop(Transform& transform);
    // The follower on the object, or nullptr (none, or taken off by Stop).
    static DVPathMove* Find(const Transform& transform);

    // Each sets one orientation flag and clears the other two.
    void SetFlip(bool useFlip);
    void SetLookForward(bool useLookforward);
    void SetSmoothLookForward(bool useSmoothLookforward, float rotSpeed);

    // Follows from the sampled point nearest to the object.
    void Follow(float moveSpeed, FollowType followType, FollowDirection followDirection);
    // Follows once, from the nearest sampled point in whichever direction leads
    // to the sampled point nearest to `targetPos`, and stops there.
    void FollowToPoint(float moveSpeed, Vector3 targetPos);
    // Ends the following; the object stays where it is.
    void StopFollowing();
    // After `cooltime` seconds of game time `onFinished` runs once.
    void Set(float cooltime, std::function<void()> onFinished);

    Vector3 startPoint() const { return linePoints.empty() ? Vector3{} : linePoints.front(); }
    Vector3 endPoint() const { return linePoints.empty() ? Vector3{} : linePoints.back(); }
    int StartIndex() const;
    int EndIndex() const;
    // The index after `current` for the follow type and direction; -1 past the
    // end of a Once; a PingPong turns the direction at either end.
    int NextIndex(int current);
    // Control-point segment nearest to `p`; the earlier one on a tie, 0 with fewer than 3 points.
    int NearestSegment(Vector3 p) const;
    // Sampled point nearest to `p` among indices start .. start + 20.
    int NearestPoint(Vector3 p, int start) const;
    static Vector3 ClosestPointOnSegment(Vector3 a, Vector3 b, Vector3 p);

    bool flip() const { return _flip; }
    bool lookForward() const { return _lookForward; }
    bool smoothLookForward() const { return _smoothLookForward; }
    int currentIndex() const { return _currentIndex; }
    bool isFollowing() const;
    // Seconds left of the duration, or nothing when none is running.
    std::optional<float> remainingDuration() const { return running_.duration; }

    void Awake() override;
    void Update() override;
    void RemapReferences(CloneMap& map) override;

private:
    // What runs belongs to one object: a copy starts with no tasks and no duration.
    struct Running {
        Coroutine follow;
        Coroutine toPoint;
        std::optional<float> duration;  // seconds left
        std::function<void()> onFinished;
        Running() = default;
        Running(const Running&) {}
        Running& operator=(const Running&) { return *this; }
    };

    Task FollowTask();
    Task FollowToPointTask(int target);
    // One frame of following; true when the end point is reached.
    bool FollowFrame();
    void MoveStep(int index);
    bool IsOnPoint(int index) const;
    bool IsEndPoint(int index) const;
    Transform& Moved() const;
    void PlaceOnNearest();
    bool CanFollow() const;
    void ResetToNew();

    bool _flip = false;
    bool _lookForward = false;
    bool _smoothLookForward = false;
    Transform* _transform = nullptr;
    int _currentIndex = 0;
    Running running_;
    bool removed_ = false;
};
