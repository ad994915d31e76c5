/*
 * Slides a page's parts by tweening their anchored positions. The entrance helpers place the part
 * at its start point at once, even when the move itself is delayed, while the exit helpers work
 * out an end point from where the part is now. All of them finish in MoveTo, which takes the
 * target by value, so reusing TempAnchor for the next part does not disturb a move already
 * started.
 */
#include "frontend/PageAnimation.hpp"

#include "platform/tween/Tweens.hpp"
#include "platform/ui/RectTransform.hpp"

void PageAnimation::RunAnimationIn(std::function<void()>) {}
void PageAnimation::RunAnimationOut(std::function<void()>) {}

void PageAnimation::MoveTo(RectTransform& obj, Vector2 target, float delay, std::function<void()> callBack) {
    // Menus move on real time, so they also play while the game is paused.
    Tween t = Tweens::AnchorPos(obj, target, kMoveTime).SetDelay(delay).SetUnscaledTime();
    // An empty callback is not attached, since calling an empty std::function throws.
    if (callBack) t.OnComplete(std::move(callBack));
}

void PageAnimation::RunInY(RectTransform& obj, float y, Vector2 target, float delay, std::function<void()> callBack) {
    TempAnchor = {obj.anchoredPosition().x, y};
    obj.SetAnchoredPosition(TempAnchor);
    MoveTo(obj, target, delay, std::move(callBack));
}

void PageAnimation::RunInX(RectTransform& obj, float x, Vector2 target, float delay, std::function<void()> callBack) {
    TempAnchor = {x, obj.anchoredPosition().y};
    obj.SetAnchoredPosition(TempAnchor);
    MoveTo(obj, target, delay, std::move(callBack));
}

void PageAnimation::RunOutY(RectTransform& obj, float y, float delay, std::function<void()> callBack) {
    const Vector2 p = obj.anchoredPosition();
    // From (10, 50), a y of 200 ends at (10, -150); a negative y moves the part up.
    TempAnchor = {p.x, p.y - y};
    MoveTo(obj, TempAnchor, delay, std::move(callBack));
}

void PageAnimation::RunOutX(RectTransform& obj, float x, float delay, std::function<void()> callBack) {
    const Vector2 p = obj.anchoredPosition();
    TempAnchor = {p.x - x, p.y};
    MoveTo(obj, TempAnchor, delay, std::move(callBack));
}

void PageAnimation::Run(RectTransform& obj, float x, float y, Vector2 target, float delay,
                        std::function<void()> callBack) {
    TempAnchor = {x, y};
    obj.SetAnchoredPosition(TempAnchor);
    MoveTo(obj, target, delay, std::move(callBack));
}
