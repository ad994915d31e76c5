#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Vector.hpp"

// A named flight path: control points in world space and the points sampled
// along the curve through them.
struct NamedPath {
    std::string name;
    std::vector<Vector3> controlPoints;
    std::vector<Vector3> sampledPoints;  // Catmull-Rom through the control points, 10 per segment

    // Where a chicken is placed before it flies the path: the first sampled point.
    Vector3 startPoint() const { return sampledPoints.empty() ? Vector3{} : sampledPoints.front(); }
};

// The registry of named paths that path waves of level files refer to.
//
// content/paths.json holds one object with a "paths" array, in registry order:
//
//   {
//     "paths": [
//       { "name": "SwoopLeft", "note": "from the upper left, under the formation",
//         "points": [[-4.6, 5.8], [-2.0, 2.0], [1.5, 1.0], [0.0, 3.6]] }
//     ]
//   }
//
// "name" is unique, not empty and has no white space at its ends (level files
// trim the names they give). "points" lists at least two control points, each
// [x, y] or [x, y, z] in world units (the play field spans x -3.6..3.6 and
// y -6.4..6.4, y up). "note" is optional free text for authors. Any other
// member is a typing slip and an error. A path with an error is left out, the
// others are kept.
class PathRegistry {
public:
    static constexpr std::string_view kResourcePath = "content/paths.json";
    static constexpr int kSamplesPerSegment = 10;

    // The registry of the game.
    static PathRegistry& Instance();

    // Replaces the paths with those of a JSON document. Returns the problems,
    // each a line naming `source` and the path; the valid paths are kept.
    std::vector<std::string> Load(std::string_view json, std::string_view source);
    // Loads a text resource (content/paths.json by default) and logs its problems; false when any.
    bool LoadResource(std::string_view resourcePath = kResourcePath);
    // Adds one path after the others, sampling it; false (and nothing added) if the name is taken
    // or it has fewer than two control points.
    bool Add(std::string name, std::vector<Vector3> controlPoints);
    void Clear();

    // The path of that name, or nullptr.
    const NamedPath* Find(std::string_view name) const;
    // All paths in registry order.
    const std::vector<NamedPath>& paths() const { return paths_; }

private:
    std::vector<NamedPath> paths_;
    std::map<std::string, std::size_t, std::less<>> index_;
};
