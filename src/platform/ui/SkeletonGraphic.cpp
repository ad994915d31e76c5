/*
 * Plays a skeleton inside a UI rect. SetSkeletonData measures the rest pose once, Update advances
 * the clock, and Draw samples the pose at that time and maps it through the fit to the screen.
 * Restart links the data and the animation name, which may be set in either order, by looking the
 * name up again whenever one changes. An animation index of -1 means the rest pose throughout.
 */
#include "platform/ui/SkeletonGraphic.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/UiDraw.hpp"

namespace {
Rect PoseBounds(const SkeletonData& data, const SkeletonPose& pose) {
    const SkeletonData::Skin& skin = data.skins()[static_cast<std::size_t>(data.defaultSkin())];
    // The range starts inside out so that the first corner sets all four sides. If no part has a
    // usable sprite it stays that way, and the test below returns an empty rect.
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (std::size_t i = 0; i < pose.parts.size(); ++i) {
        const SkeletonData::PartArt& art = skin.art[i];
        if (!art.sprite || !art.sprite->valid()) continue;
        const Vector2 size = art.sprite->size();
        for (Vector2 c : {Vector2{0, 0}, Vector2{size.x, 0}, size, Vector2{0, size.y}}) {
            const Vector2 p = pose.parts[i].matrix.Apply(c - art.pivot);
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
    }
    if (minX > maxX) return {};
    return {minX, minY, maxX - minX, maxY - minY};
}
}  // namespace

void SkeletonGraphic::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    data_ = std::move(data);
    restBounds_ = {};
    if (data_ && data_->valid()) {
        SkeletonPose rest;
        // Index -1 samples the rest pose, the same value Restart leaves when no animation is
        // found.
        data_->SamplePose(-1, 0, rest);
        restBounds_ = PoseBounds(*data_, rest);
    }
    Restart();
}

void SkeletonGraphic::PlayAnimation(std::string_view name, bool loop) {
    animationName_ = std::string(name);
    loop_ = loop;
    Restart();
}

void SkeletonGraphic::Restart() {
    time_ = 0;
    animation_ = -1;
    if (!data_ || animationName_.empty()) return;
    animation_ = data_->FindAnimation(animationName_);
    if (animation_ < 0) data_->ReportMissing("animation", animationName_);
}

void SkeletonGraphic::Update() {
    if (!data_ || animation_ < 0) return;
    const float duration = data_->animations()[static_cast<std::size_t>(animation_)].duration;
    time_ += Time::unscaledDeltaTime * timeScale;
    // A zero length must be caught before fmod, which would give NaN. Otherwise looping wraps, so
    // 2.3 in a 2 second animation becomes 0.3, while a single play stops on its last moment.
    if (duration <= 0) {
        time_ = 0;
    } else if (loop_) {
        time_ = std::fmod(time_, duration);
    } else {
        time_ = std::min(time_, duration);
    }
}

void SkeletonGraphic::Draw(const UiDrawContext& context) {
    if (!data_ || !data_->valid() || !context.graphics) return;
    const Color base = color * stateTint() * Color(1, 1, 1, context.groupAlpha);
    const Rect& r = context.rect;
    // An empty rest box would also divide by zero in the fit below.
    if (base.a <= 0 || restBounds_.width <= 0 || restBounds_.height <= 0 || r.width == 0 || r.height == 0) return;
    data_->SamplePose(animation_, time_, pose_);
    // Skeleton space to the rect: the rest pose's box fitted and centred.
    const float fit = std::min(r.width / restBounds_.width, r.height / restBounds_.height);
    const Vector2 centre = restBounds_.center();
    // Scales by `fit`, then shifts so that the rest box's centre lands on the rect's centre. A 200
    // by 100 box in a 100 by 100 rect gets fit 0.5 and fills the width, with equal gaps above and
    // below.
    const Affine2D place{fit, 0, 0, fit, r.x + r.width * 0.5f - centre.x * fit, r.y + r.height * 0.5f - centre.y * fit};
    const Affine2D root = context.toScreen * place;
    const SkeletonData::Skin& skin = data_->skins()[static_cast<std::size_t>(data_->defaultSkin())];
    for (int i : data_->drawOrder()) {
        const SkeletonData::PartArt& art = skin.art[static_cast<std::size_t>(i)];
        if (!art.sprite) continue;
        const PartPose& part = pose_.parts[static_cast<std::size_t>(i)];
        const Color tint = base * part.tint;
        if (tint.a <= 0) continue;
        // The rightmost matrix applies first: it moves the sprite's pivot to the part's origin.
        // PoseBounds subtracts the same pivot, and the two must agree or the fit would be off.
        const Affine2D m = root * part.matrix * Affine2D{1, 0, 0, 1, -art.pivot.x, -art.pivot.y};
        context.graphics->DrawSprite(context.key, *art.sprite, m, tint);
    }
}
