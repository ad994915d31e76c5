/*
 * Shows and hides a small panel with two tweens side by side, one on its height and one on its
 * opacity. Show activates the object and starts both from fixed values; Close starts them from
 * wherever they stand and lets the end of the fade deactivate the object.
 */
#include "frontend/PopupThanks.hpp"

#include "frontend/BackButtonController.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

void PopupThanks::RemapReferences(CloneMap& map) {
    PageBase::RemapReferences(map);
    map.Remap(Back);
    map.Remap(Panel);
    map.Remap(TxtContent);
}

void PopupThanks::Show(std::string_view content) {
    BackButtonController::AddBack(Back);
    gameObject().SetActive(true);
    if (TxtContent) TxtContent->text = std::string(content);
    if (Panel) {
        Tweens::Kill(*Panel);
        Panel->SetAnchoredPosition({Panel->anchoredPosition().x, -100});
        Tweens::AnchorPosY(*Panel, 0, kMoveTime).SetUnscaledTime();
    }
    if (CanvasGroup) {
        // The fade of an earlier Close carries a callback that deactivates the object, so it must
        // not run on into a new showing.
        Tweens::Kill(*CanvasGroup);
        CanvasGroup->alpha = 0;
        Tweens::Fade(*CanvasGroup, 1, kMoveTime).SetUnscaledTime();
    }
    transform().SetAsLastSibling();
}

void PopupThanks::Close() {
    BackButtonController::RemoveBack(Back);
    GameObject* self = &gameObject();
    if (Panel) {
        Tweens::Kill(*Panel);
        Tweens::AnchorPosY(*Panel, 100, kMoveTime).SetUnscaledTime();
    }
    // With no group there is no fade whose end could switch the object off, so it goes off at
    // once.
    if (!CanvasGroup) {
        self->SetActive(false);
        return;
    }
    Tweens::Kill(*CanvasGroup);
    Tweens::Fade(*CanvasGroup, 0, kMoveTime).SetUnscaledTime().OnComplete([self] { self->SetActive(false); });
}
