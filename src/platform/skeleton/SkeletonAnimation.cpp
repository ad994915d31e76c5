/*
 * Plays one named animation over shared skeleton data and draws the posed parts with the art of
 * one skin. The wanted skin and animation are kept as names and resolved to indices by ApplySkin
 * and Restart, which must both run whenever data_ changes, since indices from other data mean
 * nothing. Update moves time_ and marks the pose dirty; pose() samples it only when somebody asks,
 * so PartWorld, bounds and Render share one sample. Part indices are common to the pose, the
 * skin's art and the draw order.
 */
#include "platform/skeleton/SkeletonAnimation.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/Sprite.hpp"

void SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> data) {
    // Clearing the path makes a later Rebuild keep this data object instead of loading a file over
    // it.
    path_.clear();
    data_ = std::move(data);
    ApplySkin();
    Restart();
}

void SkeletonAnimation::SetSkeletonData(std::string_view path) {
    path_ = std::string(path);
    data_ = SkeletonData::Load(path);
    ApplySkin();
    Restart();
}

void SkeletonAnimation::Rebuild() {
    if (!path_.empty()) data_ = SkeletonData::Load(path_);
    ApplySkin();
    Restart();
}

// Without valid data skinName_ is left alone, so the request is tried again on the next data. With
// valid data it is overwritten by the skin really used, so an unknown name is forgotten in favour
// of the default.
void SkeletonAnimation::ApplySkin() {
    skin_ = 0;
    if (!data_ || !data_->valid()) return;
    const int found = skinName_.empty() ? -1 : data_->FindSkin(skinName_);
    if (found < 0 && !skinName_.empty()) data_->ReportMissing("skin", skinName_);
    skin_ = found >= 0 ? found : data_->defaultSkin();
    skinName_ = data_->skins()[static_cast<std::size_t>(skin_)].name;
}

bool SkeletonAnimation::SetSkin(std::string_view name) {
    if (!data_ || !data_->valid()) {
        // Kept for data that comes later; an empty skeleton has no skins to check against.
        skinName_ = std::string(name);
        // With no data at all the name counts as accepted, pending data; with invalid data the
        // call reports false although the name is stored.
        return !data_;
    }
    const int found = data_->FindSkin(name);
    if (found < 0) {
        data_->ReportMissing("skin", name);
        return false;
    }
    skin_ = found;
    skinName_ = std::string(name);
    return true;
}

void SkeletonAnimation::Restart() {
    time_ = 0;
    poseDirty_ = true;
    animation_ = -1;
    // Returning here keeps animationName_, which lets the animation start once valid data arrives.
    // A name that valid data lacks is cleared further down, leaving animation_ at -1, the rest
    // pose.
    if (!data_ || !data_->valid() || animationName_.empty()) return;
    animation_ = data_->FindAnimation(animationName_);
    if (animation_ < 0) {
        data_->ReportMissing("animation", animationName_);
        animationName_.clear();
    }
}

void SkeletonAnimation::PlayAnimation(std::string_view name, bool playLoop) {
    // The name is checked before any member changes, because Restart would reset the time and
    // clear the name of the animation now running.
    if (data_ && data_->valid() && !name.empty() && data_->FindAnimation(name) < 0) {
        data_->ReportMissing("animation", name);
        return;
    }
    animationName_ = std::string(name);
    loop = playLoop;
    Restart();
}

void SkeletonAnimation::SetAnimationName(std::string_view name) {
    // The same name is left running if it is resolved, or if it is still waiting for data. With
    // data present but the name unresolved, it goes through PlayAnimation again.
    if (name == animationName_ && (animation_ >= 0 || !data_ || name.empty())) return;
    PlayAnimation(name, loop);
}

float SkeletonAnimation::animationDuration() const {
    if (!data_ || animation_ < 0) return 0;
    return data_->animations()[static_cast<std::size_t>(animation_)].duration;
}

bool SkeletonAnimation::IsComplete() const {
    if (animation_ < 0) return true;
    return !loop && time_ >= animationDuration();
}

float SkeletonAnimation::Normalise(float seconds) const {
    if (animation_ < 0 || !std::isfinite(seconds)) return 0;
    const float d = animationDuration();
    if (loop && d > 0) {
        float t = std::fmod(seconds, d);
        if (t < 0) t += d;
        return t;
    }
    return std::clamp(seconds, 0.0f, d);
}

void SkeletonAnimation::SetAnimationTime(float seconds) {
    time_ = Normalise(seconds);
    poseDirty_ = true;
}

void SkeletonAnimation::Flash(float seconds) {
    flashLength_ = seconds > 0 ? seconds : 0;
    flashLeft_ = flashLength_;
}

void SkeletonAnimation::Update() {
    // The flash fades before the early return, so it also runs out in the rest pose, and it
    // ignores timeScale.
    if (flashLeft_ > 0) flashLeft_ = std::max(0.0f, flashLeft_ - Time::deltaTime);
    if (animation_ < 0) return;
    // Storing the wrapped time keeps it small however long a loop plays, and a negative timeScale
    // runs a loop backwards.
    time_ = Normalise(time_ + Time::deltaTime * timeScale);
    poseDirty_ = true;
}

// Const callers can trigger sampling because pose_ and poseDirty_ are mutable. The returned
// reference is to that cache, so its contents change on a later call after the time or animation
// changes.
const SkeletonPose& SkeletonAnimation::pose() const {
    if (poseDirty_) {
        if (data_) {
            data_->SamplePose(animation_, time_, pose_);
        } else {
            pose_.parts.clear();
        }
        poseDirty_ = false;
    }
    return pose_;
}

SkeletonPose SkeletonAnimation::PoseAt(float seconds) const {
    SkeletonPose out;
    if (data_) data_->SamplePose(animation_, Normalise(seconds), out);
    return out;
}

Affine2D SkeletonAnimation::RootMatrix() const {
    const Transform& t = transform();
    const Vector3 s = t.lossyScale();
    const Affine2D m = Affine2D::TRS(t.position(), t.rotationZ(), {s.x, s.y});
    // The mirror is the right-hand factor, so it acts first, in the skeleton's own space: the
    // skeleton flips about its origin and is then scaled, turned and moved.
    return flipX ? m * Affine2D{-1, 0, 0, 1, 0, 0} : m;
}

std::optional<SkeletonAnimation::PartTransform> SkeletonAnimation::PartWorld(std::string_view part) const {
    const int i = data_ ? data_->FindPart(part) : -1;
    if (i < 0) return std::nullopt;
    const Affine2D m = RootMatrix() * pose().parts[static_cast<std::size_t>(i)].matrix;
    // The angle is the direction of the part's x axis in the world. Mirroring counts: an unrotated
    // part under flipX with positive scale reports half a turn.
    return PartTransform{{m.tx, m.ty}, std::atan2(m.b, m.a) * Mathf::Rad2Deg, m};
}

Rect SkeletonAnimation::bounds() const {
    if (!data_ || !data_->valid()) return {};
    const SkeletonPose& p = pose();
    const SkeletonData::Skin& skin = data_->skins()[static_cast<std::size_t>(skin_)];
    const Affine2D root = RootMatrix();
    float minX = 1e30f, maxX = -1e30f, minY = 1e30f, maxY = -1e30f;
    for (std::size_t i = 0; i < p.parts.size(); ++i) {
        const SkeletonData::PartArt& art = skin.art[i];
        if (!art.sprite || !art.sprite->valid()) continue;
        const Affine2D m = root * p.parts[i].matrix;
        const Vector2 size = art.sprite->size();
        for (Vector2 c : {Vector2{0, 0}, Vector2{size.x, 0}, size, Vector2{0, size.y}}) {
            // art.pivot is in the same units as the sprite's size, not a fraction of it.
            // Subtracting it here matches the translation Render puts in its matrix.
            const Vector2 w = m.Apply(c - art.pivot);
            minX = std::min(minX, w.x);
            maxX = std::max(maxX, w.x);
            minY = std::min(minY, w.y);
            maxY = std::max(maxY, w.y);
        }
    }
    // If no part had valid art, the starting values are untouched and minX is still above maxX.
    if (minX > maxX) return {};
    return {minX, minY, maxX - minX, maxY - minY};
}

void SkeletonAnimation::Render(Graphics& graphics) {
    if (!data_ || !data_->valid() || color.a <= 0) return;
    const Transform& t = transform();
    const Vector3 s = t.lossyScale();
    if (s.x == 0 || s.y == 0) return;
    const SkeletonPose& p = pose();
    const SkeletonData::Skin& skin = data_->skins()[static_cast<std::size_t>(skin_)];
    const Affine2D root = RootMatrix();
    // One key for the whole skeleton: its parts keep their draw order by submission.
    const DrawKey key = worldKey();
    // The strength falls linearly from 1 to 0: a flash of 0.1 seconds with 0.025 left gives 0.25.
    // The length test avoids dividing by zero when no flash was ever started.
    const float hit = flashLength_ > 0 ? flashLeft_ / flashLength_ : 0.0f;
    for (int i : data_->drawOrder()) {
        const SkeletonData::PartArt& art = skin.art[static_cast<std::size_t>(i)];
        if (!art.sprite) continue;
        const PartPose& part = p.parts[static_cast<std::size_t>(i)];
        const Color tint = color * part.tint;
        // A fully transparent part skips its flashes as well.
        if (tint.a <= 0) continue;
        const Affine2D m = root * part.matrix * Affine2D{1, 0, 0, 1, -art.pivot.x, -art.pivot.y};
        graphics.DrawSprite(key, *art.sprite, m, tint);
        if (part.flash.a > 0) {
            // Scaling by the tint's alpha makes a half-faded part flash half as strongly.
            const Color flash{part.flash.r, part.flash.g, part.flash.b, part.flash.a * tint.a};
            graphics.DrawSprite(key, *art.sprite, m, flash, false, false, BlendMode::Additive);
        }
        if (hit > 0) {
            // The art added over itself: bright parts go white, outlines stay readable.
            const Color white{1, 1, 1, hit * tint.a};
            graphics.DrawSprite(key, *art.sprite, m, white, false, false, BlendMode::Additive);
        }
    }
}
