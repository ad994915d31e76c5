/*
 * Slides the heads-up blocks in from beyond their home positions. Awake records the homes,
 * SetActive hides or shows the blocks together, and RunAnimationIn shows them and starts the
 * slides.
 */
#include "frontend/GamePageAnimation.hpp"

#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {
// A missing block gets a zero home, which goes unused because RunAnimationIn skips it.
Vector2 Home(RectTransform* rect) { return rect ? rect->anchoredPosition() : Vector2{}; }
}  // namespace

// The homes must be read before any slide, or a position in mid-slide would be taken for home.
void GamePageAnimation::Awake() {
    PPause = Home(TPause);
    PCoin = Home(TCoin);
    PScore = Home(TScore);
    PTime = Home(TTime);
    PLevel = Home(TLevel);
}

void GamePageAnimation::RemapReferences(CloneMap& map) {
    map.Remap(TPause);
    map.Remap(TCoin);
    map.Remap(TScore);
    map.Remap(TTime);
    map.Remap(TLevel);
}

void GamePageAnimation::SetActive(bool active) {
    for (RectTransform* block : {TPause, TCoin, TScore, TTime, TLevel}) {
        if (block) block->gameObject().SetActive(active);
    }
}

void GamePageAnimation::RunAnimationIn(std::function<void()> calBack) {
    SetActive(true);
    // A block at home on y 300 starts at 500 and comes down.
    if (TPause) RunInY(*TPause, PPause.y + kSlide, PPause, 0);
    if (TCoin) RunInY(*TCoin, PCoin.y + kSlide, PCoin, 0);
    if (TScore) RunInY(*TScore, PScore.y + kSlide, PScore, 0);
    if (TTime) RunInY(*TTime, PTime.y - kSlide, PTime, 0);
    if (TLevel) RunInY(*TLevel, PLevel.y - kSlide, PLevel, 0);
    PageAnimation::RunAnimationIn(std::move(calBack));
}
