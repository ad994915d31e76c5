/*
 * Works out the scale at which a banner fits its canvas.
 */
#include "level/BannerFit.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/ui/Canvas.hpp"

namespace BannerFit {

// A width of 600 in a room of 464 leaves 400 units, so a wanted 1 becomes about 0.67.
float Scale(float want, float width, float room) {
    if (width <= 0 || room <= 0) return want;
    const float fit = std::max(room - 2 * kMargin, 0.0f) / width;
    return std::min(want, fit);
}

float CanvasWidth(const GameObject& object) {
    const Canvas* canvas = object.GetComponentInParent<Canvas>();
    return canvas ? canvas->size().x : 0;
}

}  // namespace BannerFit
