/*
 * Shows one toast at a time by chaining two tweens on its rectangle: the slide in, then a delayed
 * slide out that ends by switching the object off. Static callers reach the live component through
 * instance.
 */
#include "services/NotificationManager.hpp"

#include <fmt/format.h>

#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

void NotificationManager::Awake() {
    instance = this;
    if (ObjNotification) {
        ObjNotification->SetActive(true);
        ObjNotification->SetActive(false);
    }
}

void NotificationManager::Start() { instance = this; }

void NotificationManager::OnDestroy() {
    // Clears only its own registration, so another manager that has since taken over stays
    // reachable.
    if (instance == this) instance = nullptr;
}

void NotificationManager::RemapReferences(CloneMap& map) {
    map.Remap(ObjNotification);
    map.Remap(TransNotification);
    map.Remap(TxtContent);
}

std::string NotificationManager::Format(std::string_view title, std::string_view content) {
    return fmt::format("<color=#31A814FF>{0}</color>\n<color=#FFE70DFF>{1}</color>", title, content);
}

void NotificationManager::ShowNotification(std::string_view title, std::string_view content) {
    if (instance) instance->Show(title, content);
}

void NotificationManager::Show(std::string_view title, std::string_view content) {
    if (!ObjNotification || !TransNotification) return;
    RectTransform& rect = *TransNotification;
    // Also stops an earlier toast's delayed slide out, which would otherwise move and hide the new
    // one.
    Tweens::Kill(rect);
    ObjNotification->SetActive(true);
    if (TxtContent) TxtContent->text = Format(title, content);
    const float height = rect.size().y;
    // Offset 0 is the resting place: a toast 80 high starts at y 80 and slides to 0.
    rect.SetAnchoredPosition({rect.anchoredPosition().x, height});
    GameObject* toast = ObjNotification;
    Tweens::AnchorPosY(rect, 0, kSlideTime).SetEase(Ease::OutBack).SetUnscaledTime().OnComplete([&rect, toast] {
        const float h = rect.size().y;
        Tweens::AnchorPosY(rect, h, kSlideTime).SetDelay(kStayTime).SetUnscaledTime().OnComplete([toast] {
            toast->SetActive(false);
        });
    });
}
