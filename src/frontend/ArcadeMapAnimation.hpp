#pragma once

#include "frontend/PageAnimation.hpp"

// The arcade map's way in and out: the back-to-home button drops in from
// y = 100 to where the scene put it, and leaves 100 units down.
class ArcadeMapAnimation : public Cloneable<ArcadeMapAnimation, PageAnimation> {
public:
    RectTransform* Home = nullptr;  // the back-to-home button

    static constexpr float kHomeStartY = 100;
    static constexpr float kHomeOutY = 100;

    // Remembers Home's anchored position.
    void Awake() override;
    void RemapReferences(CloneMap& map) override;

    void RunAnimationIn(std::function<void()> calBack) override;
    void RunAnimationOut(std::function<void()> calBack) override;

    Vector2 homePosition() const { return homePos_; }

private:
    Vector2 homePos_{};
};
