/*
 * Forwards calls made with a transform or a follower to DVPathMove. The two path calls obtain the
 * follower through Create and start it at once, so the returned reference can be passed on to
 * Duration and the orientation setters.
 */
#include "level/DVWaypoint.hpp"

DVPathMove& DVWaypoint::FollowPath(Transform& transform, std::string_view /*pathName*/, float moveSpeed,
                                   FollowType followType, FollowDirection followDirection) {
    DVPathMove& follower = DVPathMove::Create(transform);
    follower.Follow(moveSpeed, followType, followDirection);
    return follower;
}

DVPathMove& DVWaypoint::FollowPathToPoint(Transform& transform, std::string_view /*pathName*/, Vector3 targetPos,
                                          float moveSpeed) {
    DVPathMove& follower = DVPathMove::Create(transform);
    follower.FollowToPoint(moveSpeed, targetPos);
    return follower;
}

void DVWaypoint::StopFollowing(Transform& transform) { DVPathMove::Stop(transform); }

DVPathMove& DVWaypoint::Duration(DVPathMove& pathFollower, float duration) {
    // The lambda is stored inside the follower it refers to, so the reference does not outlive its
    // target. Calling Duration again replaces the earlier countdown.
    pathFollower.Set(duration, [&pathFollower] { pathFollower.StopFollowing(); });
    return pathFollower;
}

void DVWaypoint::Flip(DVPathMove& pathFollower, bool useFlip) { pathFollower.SetFlip(useFlip); }

void DVWaypoint::LookForward(DVPathMove& pathFollower, bool useLookForward) {
    pathFollower.SetLookForward(useLookForward);
}

void DVWaypoint::SmoothLookForward(DVPathMove& pathFollower, bool useSmoothLookForward, float rotateSpeed) {
    pathFollower.SetSmoothLookForward(useSmoothLookForward, rotateSpeed);
}
