/*
 * Switches one bullet slot between selected and plain, and between locked and unlocked. Update
 * turns the ring only while IsSelect is set.
 */
#include "frontend/BulletItem.hpp"

#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"

void BulletItem::Update() {
    if (!IsSelect || !RotateTrans) return;
    Vector3 euler = RotateTrans->localEulerAngles;
    euler.z -= kSpinSpeed * Time::unscaledDeltaTime;  // clockwise
    // Keeps the angle from growing without limit: at -358, a 0.016 s frame subtracts 4.8, and
    // -362.8 becomes -2.8.
    if (euler.z <= -360) euler.z += 360;
    RotateTrans->localEulerAngles = euler;
}

void BulletItem::RemapReferences(CloneMap& map) {
    map.Remap(RotateTrans);
    map.Remap(Frame);
    map.Remap(LockIcon);
    map.Remap(ButtonSelf);
}

void BulletItem::Select(bool animate) {
    IsSelect = true;
    if (Frame && SpriteSelected) Frame->sprite = SpriteSelected;
    if (RotateTrans) RotateTrans->gameObject().SetActive(true);
    if (animate) {
        // Ends an unfinished growth first, so that two tweens never drive the scale together.
        Tweens::Kill(transform());
        transform().localScale = {0.8f, 0.8f, 0.8f};
        Tweens::Scale(transform(), 1.0f, 0.3f).SetEase(Ease::OutBack).SetUnscaledTime();
    }
}

void BulletItem::Deselect() {
    IsSelect = false;
    if (Frame && SpriteNormal) Frame->sprite = SpriteNormal;
    if (RotateTrans) {
        RotateTrans->localEulerAngles = {0, 0, 0};
        RotateTrans->gameObject().SetActive(false);
    }
}

void BulletItem::SetUnlocked(bool unlocked) {
    if (ButtonSelf) ButtonSelf->interactable = unlocked;
    // Disabling the component stops Update, so the ring of a locked item stands still even if it
    // is selected.
    SetEnabled(unlocked);
    if (LockIcon) LockIcon->SetActive(!unlocked);
    if (auto* group = gameObject().GetComponent<CanvasGroup>()) group->alpha = unlocked ? 1 : kLockedAlpha;
}

// SetUnlocked writes both flags, so an item without a button can answer from its enabled state.
bool BulletItem::IsUnlocked() const { return ButtonSelf ? ButtonSelf->interactable : enabled(); }
