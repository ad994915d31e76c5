#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/render/RenderTypes.hpp"
#include "platform/skeleton/SkeletonData.hpp"
#include "platform/ui/Graphic.hpp"

// A skeleton played on a canvas: the widget form of SkeletonAnimation, for
// animated pictures in menus (the ship previews of the shop). The skeleton's
// rest pose is fitted inside the rect, centred and with its aspect kept, so a
// moving part never changes the fit; the pose is tinted by `color` (alpha
// included). The animation runs on unscaled time, so it plays on while the
// game is paused. Drawing is not cut by a RectMask above it.
class SkeletonGraphic : public Cloneable<SkeletonGraphic, Graphic> {
public:
    // Speed of the animation's time relative to real time.
    float timeScale = 1;

    // Takes new data and restarts the current animation when the data has it
    // (else the rest pose); nullptr draws nothing.
    void SetSkeletonData(std::shared_ptr<const SkeletonData> data);
    const std::shared_ptr<const SkeletonData>& skeletonData() const { return data_; }
    // Starts `name` from 0; an unknown name (logged once by the data) shows the rest pose.
    void PlayAnimation(std::string_view name, bool loop);
    const std::string& AnimationName() const { return animationName_; }
    float animationTime() const { return time_; }

    void Update() override;
    void Draw(const UiDrawContext& context) override;

private:
    void Restart();

    std::shared_ptr<const SkeletonData> data_;
    std::string animationName_;
    int animation_ = -1;
    bool loop_ = true;
    float time_ = 0;
    Rect restBounds_{};  // the rest pose's box in skeleton space
    SkeletonPose pose_;
};
