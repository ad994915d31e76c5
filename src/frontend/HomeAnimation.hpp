#pragma once

#include "frontend/PageAnimation.hpp"
#include "platform/math/Vector.hpp"

// The home page's entrance and exit: the title pops, the two big buttons slide
// in from 100 units below and above their places, the shop and settings buttons
// from the sides after 0.3 s; on the way out everything leaves the screen.
class HomeAnimation : public Cloneable<HomeAnimation, PageAnimation> {
public:
    RectTransform* Infor = nullptr;
    RectTransform* Archivement = nullptr;
    RectTransform* TopBar = nullptr;
    RectTransform* Shop = nullptr;
    RectTransform* Setting = nullptr;
    RectTransform* BottomBar = nullptr;
    RectTransform* Arcade = nullptr;
    RectTransform* Endless = nullptr;
    RectTransform* Title = nullptr;

    // The anchored positions as they were when the page was created.
    Vector2 PosInfor, PosArchivement, PosTopBar, PosShop, PosSetting, PosArcade, PosEndless;

    void Awake() override;
    void RemapReferences(CloneMap& map) override;

    // The completion action is not called.
    void RunAnimationIn(std::function<void()> calBack) override;
    // calBack runs when Arcade has left.
    void RunAnimationOut(std::function<void()> calBack) override;
};
