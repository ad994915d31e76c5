/*
 * Fades a sprite over the whole view while play runs slowly. Update moves one strength value
 * towards shown or hidden, and Render uses it as the sprite's alpha over the camera's rectangle.
 */
#include "level/SlowMotionCue.hpp"

#include <algorithm>

#include "level/DVGameManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Graphics.hpp"
#include "platform/render/SortingLayer.hpp"
#include "platform/render/Sprite.hpp"

SlowMotionCue::SlowMotionCue() {
    sortingLayerID = SortingLayer::UI;
    sortingOrder = 1000;
}

void SlowMotionCue::Update() {
    const bool slow = DVGameManager::stateGame == StateGame::Play && Time::timeScale > 0 && Time::timeScale < slowBelow;
    // Unscaled time keeps the fade at real speed while the game clock is slowed: 0.2 s at 1/60 s
    // per tick adds about 0.083, so a full fade takes 12 ticks. A fadeSeconds of zero or less
    // switches in one step.
    const float step = fadeSeconds > 0 ? Time::unscaledDeltaTime / fadeSeconds : 1.0f;
    strength_ = std::clamp(strength_ + (slow ? step : -step), 0.0f, 1.0f);
}

void SlowMotionCue::Render(Graphics& graphics) {
    if (strength_ <= 0 || !sprite || !sprite->valid()) return;
    const Camera* camera = gameObject().GetComponent<Camera>();
    const float halfHeight = (camera ? camera->orthographicSize : 6.4f) * (1 + margin);
    const float halfWidth = (camera ? camera->orthographicSize * camera->aspect() : 3.6f) * (1 + margin);
    const Vector3 at = transform().position();
    const DrawKey key{RenderPass::World, sortingLayerID, sortingOrder, at.z};
    graphics.DrawSpriteInRect(key, *sprite, {at.x - halfWidth, at.y - halfHeight, 2 * halfWidth, 2 * halfHeight},
                              {1, 1, 1, strength_});
}
