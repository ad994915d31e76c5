#pragma once

#include <string_view>

#include "level/DVPathMove.hpp"

class Transform;

// Front over the path follower, addressed by transform. The path names are
// accepted for callers that know the path by name; a follower always follows
// its own points.
class DVWaypoint {
public:
    // Create then Follow; returns the follower.
    static DVPathMove& FollowPath(Transform& transform, std::string_view pathName, float moveSpeed,
                                  FollowType followType, FollowDirection followDirection);
    // Create then FollowToPoint; returns the follower.
    static DVPathMove& FollowPathToPoint(Transform& transform, std::string_view pathName, Vector3 targetPos,
                                         float moveSpeed);
    // Stops the object's follower and takes it off.
    static void StopFollowing(Transform& transform);
    // The follower stops following after `duration` seconds; returns it.
    static DVPathMove& Duration(DVPathMove& pathFollower, float duration);
    static void Flip(DVPathMove& pathFollower, bool useFlip);
    static void LookForward(DVPathMove& pathFollower, bool useLookForward);
    static void SmoothLookForward(DVPathMove& pathFollower, bool useSmoothLookForward, float rotateSpeed);
};
