#pragma once

#include <functional>

#include "frontend/PageAnimation.hpp"
#include "platform/math/Vector.hpp"

class RectTransform;

// The in-game page's entrance on the first touch of a run: the three top blocks
// (pause, coins, score) slide down from 200 units above their places, the two
// bottom blocks (time, level) up from 200 units below theirs.
class GamePageAnimation : public Cloneable<GamePageAnimation, PageAnimation> {
public:
    static constexpr float kSlide = 200;

    RectTransform* TPause = nullptr;
    RectTransform* TCoin = nullptr;
    RectTransform* TScore = nullptr;
    RectTransform* TTime = nullptr;
    RectTransform* TLevel = nullptr;
    // The blocks' home positions, remembered when the animation is created.
    Vector2 PPause, PCoin, PScore, PTime, PLevel;

    void Awake() override;
    void RemapReferences(CloneMap& map) override;

    // Shows or hides the five blocks.
    void SetActive(bool active);
    void RunAnimationIn(std::function<void()> calBack) override;
};
