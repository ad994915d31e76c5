#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/math/Color.hpp"
#include "platform/render/Drawable.hpp"
#include "platform/render/RenderTypes.hpp"
#include "platform/skeleton/SkeletonData.hpp"

// Plays a skeleton (SkeletonData.hpp has the file format) on its object: the
// parts are drawn around the object's world position, angle and scale, in the
// component's sorting layer and order, tinted by `color`, mirrored with flipX.
//
// One animation plays at a time. PlayAnimation starts it from 0; Update
// advances it by Time::deltaTime x timeScale; a looping animation wraps, a
// once-animation holds its last frame and then IsComplete(). A disabled
// component is neither advanced nor drawn.
//
// Copies (Scene::Instantiate) share the immutable SkeletonData and carry on
// from the original's skin, animation and time.
//
// Setting things before the data is there is fine: a skin or animation asked
// for with no data yet is applied when SetSkeletonData gives it.
class SkeletonAnimation : public Cloneable<SkeletonAnimation, Drawable> {
public:
    // Tint of the whole skeleton, alpha included.
    Color color = Color::white();
    bool flipX = false;
    // Speed of this skeleton's animation time relative to game time.
    float timeScale = 1;
    // Whether the current animation loops (PlayAnimation sets it; it may be changed while playing).
    bool loop = true;

    // A part's place in the world this frame.
    struct PartTransform {
        Vector2 position;
        float rotation = 0;  // world z angle, degrees
        Affine2D matrix;     // part space to world
    };

    SkeletonAnimation() = default;
    explicit SkeletonAnimation(std::string_view path) { SetSkeletonData(path); }
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data) { SetSkeletonData(std::move(data)); }

    // Takes new skeleton data: keeps the skin if the data has one of that name
    // (else its default skin) and restarts the current animation if the data has
    // it (else the rest pose, logged once). nullptr leaves nothing to draw.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    // The skeleton file at `path` (cached by path; a bad file logs and draws nothing).
    void SetSkeletonData(std::string_view path);
    // No data: nothing to draw (a skin or animation asked for waits for data).
    void SetSkeletonData(std::nullptr_t) { SetSkeletonData(std::shared_ptr<const SkeletonData>()); }
    const std::shared_ptr<const SkeletonData>& skeletonData() const { return data_; }

    // Swaps the art; the pose is unchanged. An unknown name logs once per name
    // and keeps the current skin; returns whether the skin is now `name`.
    bool SetSkin(std::string_view name);
    const std::string& skinName() const { return skinName_; }

    // Starts `name` from 0. An unknown name logs once per name and skeleton and
    // changes nothing: the current animation and pose carry on. "" stops at the rest pose.
    void PlayAnimation(std::string_view name, bool loop);
    // Plays `name` with the current loop flag, unless it is already playing (then it carries on).
    void SetAnimationName(std::string_view name);
    // The animation playing ("" for none).
    const std::string& AnimationName() const { return animationName_; }
    // A once-animation that has reached its end, or nothing playing; a loop never completes.
    bool IsComplete() const;
    // Seconds into the current animation (wrapped for a loop, held at the end for once).
    float animationTime() const { return time_; }
    float animationDuration() const;
    // Jumps to `seconds` into the current animation (wrapped or held as when playing).
    void SetAnimationTime(float seconds);

    // Reads the data again (by path: from the cache, so after a ClearCache from the
    // file), applies the skin again and restarts the current animation from 0.
    void Rebuild();

    // The current pose, in the skeleton's own space (before the object's transform and flipX).
    const SkeletonPose& pose() const;
    // The current animation's pose `seconds` into it (wrapped or held as when playing).
    SkeletonPose PoseAt(float seconds) const;
    // Where a part is in the world now (object transform and flipX included); nothing if no such part.
    std::optional<PartTransform> PartWorld(std::string_view part) const;
    // World bounding box of the drawn parts (empty when nothing is drawn).
    Rect bounds() const;

    // A white flash over the whole skeleton that fades out over `seconds` of
    // game time (a hit); a flash already running starts again. Looks only.
    void Flash(float seconds = 0.1f);
    float flashLeft() const { return flashLeft_; }

    void Update() override;
    void Render(Graphics& graphics) override;

private:
    float Normalise(float seconds) const;
    void ApplySkin();
    // Starts the wanted animation from 0 in the current data, or falls back to the rest pose.
    void Restart();
    Affine2D RootMatrix() const;

    std::shared_ptr<const SkeletonData> data_;
    std::string path_;
    std::string skinName_;
    int skin_ = 0;
    std::string animationName_;
    int animation_ = -1;
    float time_ = 0;
    float flashLeft_ = 0, flashLength_ = 0;
    mutable SkeletonPose pose_;
    mutable bool poseDirty_ = true;
};
