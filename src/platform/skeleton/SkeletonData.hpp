#pragma once

// Skeleton files: our light skeletal animation.
//
// A skeleton is a tree of parts. Each part is a piece of SVG art turned about
// its joint (the pivot); an animation keyframes the parts' rotation, offset,
// scale and colour over time; a skin swaps the art of some parts. A
// SkeletonAnimation component plays it.
//
// File format (JSON, content/skeletons/*.json)
// --------------------------------------------
// Units are the engine's: lengths in world units, x right and y up, angles in
// degrees counter-clockwise. Only pivots are given in art pixels, as read off
// the SVG (from its top-left corner, y down).
//
//   {
//     "pixelsPerUnit": 180,          art pixels per world unit for every part (default 100)
//     "defaultSkin": "white",        the skin used until another is set (default "default")
//     "parts": [                     drawn back to front by "order", then by place in this list
//       { "name": "head",            unique, required
//         "art": "content/art/chicken_head_white.svg",
//                                    the part's art (data-folder path); none: an invisible
//                                    part, e.g. a muzzle point to attach things to
//         "pivot": [40, 68],         the joint in art pixels from the top left (default: centre)
//         "parent": "body",          any other part; none: hangs from the skeleton's origin
//         "position": [0, 0.19],     the joint in the parent's space at rest (default 0, 0)
//         "rotation": 0,             rest angle (default 0)
//         "scale": 1 | [1, 1],       rest scale (default 1)
//         "order": 4,                draw order, larger in front (default 0)
//         "size": [0.44, 0],         drawn size in world units, a 0 keeping the art's aspect,
//         "pixelsPerUnit": 90        or this part's own art pixels per world unit
//       }, ...
//     ],
//     "skins": {                     a skin maps part names to other art; parts it does not
//       "red": {                     name keep their own "art"; its art keeps the part's pivot
//         "body": "content/art/chicken_body_red.svg",
//         "head": { "art": "content/art/chicken_head_red.svg", "pivot": [40, 68] },
//         "hat":  null               no art for this part in this skin
//       }
//     },                             the skin "default" (every part with its own art) always exists
//     "animations": {
//       "animation": {
//         "duration": 0.6,           seconds (default: the last key's time)
//         "loop": true,              loop flag when played without one (default true)
//         "tracks": {                part name -> keys in time order
//           "wing_left": [
//             { "time": 0,   "rotation": -28, "ease": "smooth" },
//             { "time": 0.2, "rotation": 24, "ease": "smooth" },
//             { "time": 0.6, "rotation": -28 }
//           ]
//         }
//       }
//     }
//   }
//
// A key gives any of these channels; each channel runs through the keys that give it:
//   "rotation": degrees added to the rest angle
//   "offset":   [x, y] added to the rest position
//   "scale":    number or [x, y], multiplies the rest scale
//   "tint":     colour multiplied into the part's art ("#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)]
//               in 0..1); alpha fades
//   "flash":    colour added over the part's art, its alpha the strength (a hit flash; a tint
//               can only darken)
//   "ease":     how the channels move from this key to the next: "linear" (default),
//               "step" (hold until the next key) or "smooth" (ease in and out)
// Angles are not wrapped: 0 to 360 is a whole turn. A looping animation wraps at its
// duration, so its last key should repeat its first.
// Before a channel's first key it holds that key's value, after its last key the last
// value; a part without a channel stays at rest for it. Transforms, tint and flash pass
// down the part tree: a child follows its parent's motion, is tinted by its parent's tint
// (fading the root fades the whole skeleton) and flashes with it.
//
// Errors (not JSON, a missing or wrong-typed field, an unknown part, parent, skin or ease,
// a parent cycle, times out of order) are logged with the file and the field; such a file
// gives an empty skeleton, which draws nothing. Unknown fields are logged as warnings and
// ignored. Art that cannot be read is logged and that part draws nothing.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.hpp"
#include "platform/math/Vector.hpp"
#include "platform/render/RenderTypes.hpp"

class Sprite;

enum class SkeletonEase : std::uint8_t { Linear, Step, Smooth };

template <class T>
struct SkeletonKey {
    float time = 0;
    T value{};
    SkeletonEase ease = SkeletonEase::Linear;
};

// One part at one moment. The local values are the rest pose plus the
// animation; matrix, tint and flash include everything above the part.
struct PartPose {
    Vector2 position;
    float rotation = 0;
    Vector2 scale{1, 1};
    // Part space (origin at the joint) to skeleton space (origin at the skeleton's object).
    Affine2D matrix;
    Color tint = Color::white();
    Color flash = Color::clear();

    // The joint in skeleton space.
    Vector2 origin() const { return {matrix.tx, matrix.ty}; }
    // The part's total angle in skeleton space.
    float angle() const;
};

// Every part's pose, indexed like SkeletonData::parts().
struct SkeletonPose {
    std::vector<PartPose> parts;
};

// A loaded skeleton file. Immutable once loaded and shared by every component
// that plays it (template copies included).
class SkeletonData {
public:
    struct Part {
        std::string name;
        int parent = -1;
        Vector2 position;
        float rotation = 0;
        Vector2 scale{1, 1};
        int order = 0;
    };
    // A part's art in one skin. `pivot` is the joint, in world units from the
    // sprite's lower-left corner.
    struct PartArt {
        std::shared_ptr<Sprite> sprite;
        Vector2 pivot;
    };
    struct Skin {
        std::string name;
        std::vector<PartArt> art;  // one per part
    };
    struct Track {
        int part = 0;
        std::vector<SkeletonKey<float>> rotation;
        std::vector<SkeletonKey<Vector2>> offset, scale;
        std::vector<SkeletonKey<Color>> tint, flash;
    };
    struct Animation {
        std::string name;
        float duration = 0;
        bool loop = true;
        std::vector<Track> tracks;
    };

    // The skeleton file at `path` under the data folder ("..", absolute paths refused), read once
    // and cached by path; a missing or bad file logs once and gives an empty skeleton.
    static std::shared_ptr<const SkeletonData> Load(std::string_view path);
    // A skeleton from JSON text (tests, generated content); `name` is for log lines. Not cached.
    static std::shared_ptr<const SkeletonData> Parse(std::string_view json, std::string name);
    // Forgets the cached files; components keep the data they hold until they Rebuild.
    static void ClearCache();

    // The file path or the name given to Parse.
    const std::string& name() const { return name_; }
    // False for an empty skeleton (a missing or bad file).
    bool valid() const { return !parts_.empty(); }

    const std::vector<Part>& parts() const { return parts_; }
    const std::vector<Skin>& skins() const { return skins_; }
    const std::vector<Animation>& animations() const { return animations_; }
    // Part indices back to front.
    const std::vector<int>& drawOrder() const { return drawOrder_; }
    int defaultSkin() const { return defaultSkin_; }

    // Index by name, or -1.
    int FindPart(std::string_view name) const;
    int FindSkin(std::string_view name) const;
    int FindAnimation(std::string_view name) const;

    // The pose of `animation` (-1: the rest pose) at `time` seconds, which is
    // clamped to the animation's length (wrapping a loop is the caller's choice).
    // `out` keeps its storage, so sampling every frame allocates nothing.
    void SamplePose(int animation, float time, SkeletonPose& out) const;

    // Logs that this skeleton has no animation (or skin) `name`, once per name;
    // true when it logged.
    bool ReportMissing(std::string_view what, std::string_view name) const;

private:
    friend class SkeletonParser;
    SkeletonData() = default;

    std::string name_;
    std::vector<Part> parts_;
    std::vector<Skin> skins_;
    std::vector<Animation> animations_;
    std::vector<int> drawOrder_;
    std::vector<int> evalOrder_;  // parents before children
    int defaultSkin_ = 0;
    // Diagnostics only: names already reported as missing.
    mutable std::set<std::string, std::less<>> reported_;
};
