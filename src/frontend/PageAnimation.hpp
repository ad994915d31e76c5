#pragma once

#include <functional>

#include "platform/core/Component.hpp"
#include "platform/math/Vector.hpp"

class RectTransform;

// Base of the page-specific animations that slide a page's parts in and out.
// The moves tween anchored positions over 0.3 s with the tween library's default
// easing; each remembers the start or end point it computed in TempAnchor.
class PageAnimation : public Cloneable<PageAnimation> {
public:
    Vector2 TempAnchor;

    // Slide the page's parts in or out; the base class does nothing and never calls back.
    virtual void RunAnimationIn(std::function<void()> calBack);
    virtual void RunAnimationOut(std::function<void()> calBack);

    // Puts `obj` at (its x, y) and moves it to `target` after `delay`.
    void RunInY(RectTransform& obj, float y, Vector2 target, float delay, std::function<void()> callBack = {});
    // Puts `obj` at (x, its y) and moves it to `target` after `delay`.
    void RunInX(RectTransform& obj, float x, Vector2 target, float delay, std::function<void()> callBack = {});
    // Moves `obj` down by `y` (to its x, its y - y).
    void RunOutY(RectTransform& obj, float y, float delay, std::function<void()> callBack = {});
    // Moves `obj` left by `x` (to its x - x, its y).
    void RunOutX(RectTransform& obj, float x, float delay, std::function<void()> callBack = {});
    // Puts `obj` at (x, y) and moves it to `target`.
    void Run(RectTransform& obj, float x, float y, Vector2 target, float delay, std::function<void()> callBack = {});

    static constexpr float kMoveTime = 0.3f;

private:
    void MoveTo(RectTransform& obj, Vector2 target, float delay, std::function<void()> callBack);
};
