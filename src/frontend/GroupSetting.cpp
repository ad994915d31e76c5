/*
 * Drives the fold-out and keeps its icons in step with GameSetting. Presses on the sound and
 * notification buttons change the switch there, and the change comes back through the
 * notifications subscribed in Start, which redraw the icons. ShowSetting acts as a toggle: it
 * opens a closed group and hands an open one to HideSetting. Both hold isRun from the press until
 * MoveButtons reports the end.
 */
#include "frontend/GroupSetting.hpp"

#include "frontend/GameSetting.hpp"
#include "frontend/PageManager.hpp"
#include "frontend/PopupRestore.hpp"
#include "frontend/SoundController.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {
void Click() {
    if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->ButtonClick, 1);
}
}  // namespace

void GroupSetting::Awake() {
    if (ButtonSound) ButtonSound->onClick.AddListener([this] { OnButtonSoundClick(); });
    if (ButtonVibration) ButtonVibration->onClick.AddListener([this] { OnButtonNotificationClick(); });
    if (ButtonRestore) ButtonRestore->onClick.AddListener([this] { OnButtonRestoreClick(); });
}

void GroupSetting::Start() {
    RefreshIcons();
    // The switches' notifications are process-wide; each handler acts only for the live group.
    live_ = this;
    // Subscriptions outlive the group, so a handler is matched by number instead of by pointer. If
    // group 1 is gone and group 2 is live, the handler holding 1 finds 2 and does nothing, and the
    // icons are refreshed once, by the handler holding 2.
    generation_ = ++generations_;
    const int generation = generation_;
    auto refresh = [generation] {
        if (live_ && live_->generation_ == generation) live_->RefreshIcons();
    };
    GameSetting::IsSoundChanged.Subscribe(refresh);
    GameSetting::IsNotificationChanged.Subscribe(refresh);
}

void GroupSetting::OnDestroy() {
    if (live_ == this) live_ = nullptr;
}

void GroupSetting::RemapReferences(CloneMap& map) {
    map.Remap(SettingIconTrans);
    map.Remap(ButtonSound);
    map.Remap(ButtonVibration);
    map.Remap(ButtonRestore);
    map.Remap(Group);
    map.Remap(ImgSoundButton);
    map.Remap(ImgNotifactionButton);
}

void GroupSetting::RefreshIcons() {
    // The bare name is the member that holds the icons; followed by :: it names the class and its
    // static switches.
    if (!GameSetting) return;
    if (ImgSoundButton) ImgSoundButton->sprite = GameSetting::IsSound() ? GameSetting->SoundOn : GameSetting->SoundOff;
    if (ImgNotifactionButton) {
        ImgNotifactionButton->sprite =
            GameSetting::IsNotification() ? GameSetting->NotifacationOn : GameSetting->NotificationOff;
    }
}

void GroupSetting::MoveButtons(const float (&y)[3], std::function<void()> done) {
    Button* buttons[3] = {ButtonSound, ButtonVibration, ButtonRestore};
    for (int i = 0; i < 3; ++i) {
        auto* rect = buttons[i] ? buttons[i]->gameObject().GetComponent<RectTransform>() : nullptr;
        if (!rect) continue;
        Tweens::Kill(*rect);
        Tween t = Tweens::AnchorPosY(*rect, y[i], kMoveTime).SetUnscaledTime();
        // All three moves last kMoveTime, so the end of the last button's move stands for the
        // whole group.
        if (i == 2 && done) t.OnComplete(done);
    }
    // Without a restore button no tween carries done; calling it here keeps isRun from staying set
    // and blocking later presses.
    if (!ButtonRestore && done) done();
}

void GroupSetting::ShowSetting() {
    if (isRun) return;
    if (Group && Group->activeSelf()) {
        HideSetting();
        return;
    }
    isRun = true;
    if (Group) Group->SetActive(true);
    MoveButtons(kOpenY, [this] { isRun = false; });
    if (SettingIconTrans) Tweens::Rotate(SettingIconTrans->transform(), -90, kMoveTime).SetUnscaledTime();
}

void GroupSetting::HideSetting() {
    if (isRun) return;
    isRun = true;
    const float folded[3] = {kFoldedY, kFoldedY, kFoldedY};
    // The container stays active until the buttons are back in, otherwise they would vanish before
    // sliding.
    MoveButtons(folded, [this] {
        if (Group) Group->SetActive(false);
        isRun = false;
    });
    if (SettingIconTrans) Tweens::Rotate(SettingIconTrans->transform(), 0, kMoveTime).SetUnscaledTime();
}

void GroupSetting::OnButtonSoundClick() {
    GameSetting::SetIsSound(!GameSetting::IsSound());
    Click();
}

void GroupSetting::OnButtonNotificationClick() {
    Click();
    GameSetting::SetIsNotification(!GameSetting::IsNotification());
}

void GroupSetting::OnButtonRestoreClick() {
    Click();
    if (PopupRestore) PageManager::ShowPage(*PopupRestore, false);
}
