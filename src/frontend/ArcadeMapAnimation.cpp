/*
 * Moves Home vertically between a fixed offset and the position Awake read, so Awake must run
 * first; without Home the callback is not called.
 */
#include "frontend/ArcadeMapAnimation.hpp"

#include "platform/core/CloneMap.hpp"
#include "platform/ui/RectTransform.hpp"

void ArcadeMapAnimation::Awake() {
    if (Home) homePos_ = Home->anchoredPosition();
}

void ArcadeMapAnimation::RemapReferences(CloneMap& map) { map.Remap(Home); }

void ArcadeMapAnimation::RunAnimationIn(std::function<void()> calBack) {
    if (!Home) return;
    RunInY(*Home, kHomeStartY, homePos_, 0, std::move(calBack));
}

void ArcadeMapAnimation::RunAnimationOut(std::function<void()> calBack) {
    if (!Home) return;
    RunOutY(*Home, kHomeOutY, 0, std::move(calBack));
}
