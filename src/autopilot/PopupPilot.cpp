/*
 * Turns whatever popup is showing into a tap on one of its buttons, spread over successive ticks.
 * Poll ranks what it finds, a covering ad first, then the continue offer, then the result popup,
 * and passes the chosen button to Tap, which adds the press to the input snapshot. The gesture's
 * progress lives in members between calls, so Poll has to run once per tick for the settle time to
 * count ticks.
 */
#include "autopilot/PopupPilot.hpp"

#include "frontend/GamePopup.hpp"
#include "frontend/PopupContinue.hpp"
#include "level/DVGameManager.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "services/AdProvider.hpp"
#include "services/admanager.hpp"

namespace {
const Button* ButtonAt(const GameObject* root, const char* path) {
    if (!root) return nullptr;
    const Transform* t = root->transform().Find(path);
    return t ? t->gameObject().GetComponent<Button>() : nullptr;
}

bool Shown(const GameObject* o) { return o && o->activeInHierarchy(); }
}  // namespace

bool PopupPilot::Poll(InputSnapshot& out) {
    if (admanager::provider().covering()) {
        // An ad over the popups takes the tap meant for them: wait it out, then
        // let the popup under it settle again and tap it afresh.
        target_ = Target::None;
        down_ = tapped_ = false;
        return true;
    }
    const PopupContinue* offer = PopupContinue::ins;
    const GamePopup* popup = GamePopup::ins;
    if (offer && Shown(&offer->gameObject()) && !offer->IsRuning) {
        const bool take = taken_ < continues_;
        if (Tap(out, Target::Continue,
                ButtonAt(&offer->gameObject(), take ? "Popup/ButtonVideo" : "Popup/ButtonCancel"))) {
            // Tap returns true only on the tick of the lift, so a continue is counted once. With
            // continues_ at 1, taken_ becomes 1 here and the next tick looks up ButtonCancel, but
            // tapped_ still blocks a second tap on this offer.
            if (take && tapped_) ++taken_;
            return true;
        }
        return true;
    }
    if (popup && Shown(&popup->gameObject()) && popup->currentPopup()) {
        const bool won = DVGameManager::stateGame == StateGame::Win;
        if (!goOn_ || !goOn_(won)) {
            target_ = Target::None;
            return true;  // the run ends at the popup: hands off
        }
        Tap(out, Target::Result, ButtonAt(popup->currentPopup(), won ? "ButtonNext" : "ButtonReplay"));
        return true;
    }
    target_ = Target::None;
    down_ = tapped_ = false;
    return false;
}

bool PopupPilot::Tap(InputSnapshot& out, Target target, const Button* button) {
    // A new target restarts the count. Poll sets None to force this even when the same popup comes
    // back.
    if (target != target_) {
        target_ = target;
        ticks_ = 0;
        down_ = tapped_ = false;
    }
    ++ticks_;
    // The count runs on while the button is missing. With 30 settle ticks, the press falls on the
    // 30th call and the lift on the 31st.
    if (tapped_ || !button || ticks_ < kSettleTicks) return false;
    const auto* rect = button->gameObject().GetComponent<RectTransform>();
    if (!rect) return false;
    Vector2 corners[4];
    rect->GetScreenCorners(corners);
    // Corners 0 and 2 are diagonal, so their midpoint is the centre.
    const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
    out.mousePosition = centre;
    if (!down_) {
        down_ = true;
        out.fingers.push_back({0, centre});
        return false;
    }
    // Lifted over the button: the click.
    tapped_ = true;
    return true;
}
