/*
 * Derives the frame from accumulated game time, restarting at the first frame on each enable.
 */
#include "player/ItemSpriteAnimation.hpp"

#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/SpriteRenderer.hpp"

void ItemSpriteAnimation::OnEnable() { time_ = 0; }

void ItemSpriteAnimation::Update() {
    if (frames.empty() || framesPerSecond <= 0) return;
    auto* renderer = gameObject().GetComponent<SpriteRenderer>();
    if (!renderer) return;
    time_ += Time::deltaTime;
    const auto n = frames.size();
    // With 5 frames at 12 per second, 0.5 s gives 6 % 5 = 1, the second frame.
    const auto frame = static_cast<std::size_t>(std::floor(time_ * framesPerSecond)) % n;
    renderer->sprite = frames[frame];
}
