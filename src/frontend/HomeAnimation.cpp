/*
 * Plays the slides between displaced starts and the rest positions that Awake reads from the
 * layout. Those positions have to be taken before the first RunAnimationIn, which moves the parts
 * and uses them as targets. RunAnimationOut sends the parts away and reports the end through
 * Arcade's slide.
 */
#include "frontend/HomeAnimation.hpp"

#include "platform/core/CloneMap.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {
Vector2 PositionOf(RectTransform* rect) { return rect ? rect->anchoredPosition() : Vector2{}; }
// The start offsets are whole units: the remembered y loses its fraction first.
float Whole(float y) { return static_cast<float>(static_cast<int>(y)); }
}  // namespace

void HomeAnimation::Awake() {
    PosInfor = PositionOf(Infor);
    PosArchivement = PositionOf(Archivement);
    PosTopBar = PositionOf(TopBar);
    PosShop = PositionOf(Shop);
    PosSetting = PositionOf(Setting);
    PosArcade = PositionOf(Arcade);
    PosEndless = PositionOf(Endless);
}

void HomeAnimation::RemapReferences(CloneMap& map) {
    map.Remap(Infor);
    map.Remap(Archivement);
    map.Remap(TopBar);
    map.Remap(Shop);
    map.Remap(Setting);
    map.Remap(BottomBar);
    map.Remap(Arcade);
    map.Remap(Endless);
    map.Remap(Title);
}

void HomeAnimation::RunAnimationIn(std::function<void()> /*calBack*/) {
    if (Title) {
        Transform& t = Title->transform();
        // An exit scale still running would fight the entrance for the title's size.
        Tweens::Kill(t);
        t.localScale = {0, 0, 0};
        Tweens::Scale(t, 1, kMoveTime).SetUnscaledTime();
    }
    // A rest y of -120.7 is cut to -120 and gives a start at -220; the target keeps the exact
    // -120.7.
    if (Endless) RunInY(*Endless, Whole(PosEndless.y) - 100, PosEndless, 0);
    if (Arcade) RunInY(*Arcade, Whole(PosArcade.y) + 100, PosArcade, 0);
    if (Shop) RunInX(*Shop, -500, PosShop, kMoveTime);
    if (Setting) RunInX(*Setting, 500, PosSetting, kMoveTime);
}

void HomeAnimation::RunAnimationOut(std::function<void()> calBack) {
    if (Title) Tweens::Scale(Title->transform(), 0, kMoveTime).SetUnscaledTime();
    if (Endless) Tweens::AnchorPosY(*Endless, -800, kMoveTime).SetUnscaledTime();
    if (Shop) RunOutX(*Shop, 500, 0);
    if (Setting) RunOutX(*Setting, -500, 0);
    if (Arcade) {
        Tween t = Tweens::AnchorPosY(*Arcade, 800, kMoveTime).SetUnscaledTime();
        if (calBack) t.OnComplete(std::move(calBack));
    } else if (calBack) {
        // With no Arcade to wait for, the action runs at once, so a page waiting for it still
        // moves on.
        calBack();
    }
}
