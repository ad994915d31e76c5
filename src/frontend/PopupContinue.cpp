/*
 * Runs the offer to continue a lost run, with a video, coins, a cancel button and a count-down as
 * its ways out. Show stores the two actions before the page appears, and each way out ends in
 * Close, which picks one of them. The tweens use unscaled time, so they move while the game stands
 * still. Pausing the count-down leaves the offer open until another choice is made.
 */
#include "frontend/PopupContinue.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "frontend/SoundController.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameData.hpp"
#include "services/admanager.hpp"

namespace {
constexpr int kContinueReward = 4;

void Tick() {
    if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->Tick, 1);
}
}  // namespace

void PopupContinue::Awake() {
    PageBase::Awake();
    ins = this;
    admanager::SetRewardAction(kContinueReward, [] {
        if (ins) ins->HoiSinh();
    });
}

void PopupContinue::OnDestroy() {
    // Only the registered popup removes the reward action; another copy being destroyed must not
    // take it from the live one.
    if (ins != this) return;
    ins = nullptr;
    admanager::SetRewardAction(kContinueReward, {});
}

void PopupContinue::RemapReferences(CloneMap& map) {
    PageBase::RemapReferences(map);
    map.Remap(TxtCountDown);
    map.Remap(TxtCoinValue);
    map.Remap(Popup);
}

void PopupContinue::Show(std::function<void()> onVideoComplete, std::function<void()> onCancelClick) {
    OnVideoComplete = std::move(onVideoComplete);
    OnVideoCancel = std::move(onCancelClick);
    ShowPage();
}

int PopupContinue::GetPrice() { return GameData::NumDie * kPriceStep + kPriceStep; }

void PopupContinue::ShowPage() {
    if (TxtCoinValue) TxtCoinValue->text = std::to_string(GetPrice());
    PageBase::ShowPage();
    if (Popup) {
        Transform& panel = Popup->transform();
        Tweens::Kill(panel);
        panel.localScale = Vector3::zero();
        Tweens::Scale(panel, 1, kScaleTime).SetEase(Ease::OutBack).SetUnscaledTime();
    }
    RunCountDown();
}

void PopupContinue::RunCountDown() {
    StopCountDown();
    count_ = kCountFrom;
    // Without a text there is no count-down, so the offer does not give up by itself.
    if (!TxtCountDown) return;
    Text& text = *TxtCountDown;
    text.text = std::to_string(count_);
    Transform& t = text.transform();
    Tweens::Kill(t);
    t.localScale = Vector3::zero();
    Tick();
    // Six loops of one second. The 5 is already drawn, and the steps bring count_ to 4, 3, 2, 1, 0
    // and -1; the max keeps the -1 off the screen.
    countDown_ = Tweens::Scale(t, 1, 1)
                     .SetEase(Ease::OutBack)
                     .SetLoops(kCountFrom + 1, LoopType::Restart)
                     .SetUnscaledTime()
                     .OnStepComplete([this] {
                         --count_;
                         if (TxtCountDown) TxtCountDown->text = std::to_string(std::max(count_, 0));
                         Tick();
                     })
                     .OnComplete([this] {
                         // The handle is dropped first, so that StopCountDown, reached through
                         // ButtonCancelClick, does not kill the tween whose completion is running.
                         countDown_ = {};
                         if (TxtCountDown) TxtCountDown->text.clear();
                         ButtonCancelClick();
                         Tick();
                     });
}

void PopupContinue::StopCountDown() {
    if (countDown_.IsActive()) countDown_.Kill();
    countDown_ = {};
}

void PopupContinue::ButtonVideoClick() {
    // Paused so that the offer cannot expire during the video. The reward closes it through
    // HoiSinh.
    if (countDown_.IsActive()) countDown_.Pause();
    if (TxtCountDown) TxtCountDown->text.clear();
    admanager::ShowRewardedVideAdGeneric(kContinueReward);
}

void PopupContinue::HoiSinh() {
    // A reward that arrives after the offer was closed revives nothing.
    if (!gameObject().activeSelf()) return;
    Close(true);
}

void PopupContinue::OnButtonCoinClick() {
    const int price = GetPrice();
    if (GameData::TotalCoin() < price) {
        if (countDown_.IsActive()) countDown_.Pause();
        if (TxtCountDown) TxtCountDown->text.clear();
        return;
    }
    // Paid before Close, because Close runs the revive action at once.
    GameData::TotalCoin(GameData::TotalCoin() - price);
    Close(true);
    // The paid price came from the old NumDie: 500 at 0, which makes the next one 1000. The video
    // path does not raise it here.
    GameData::NumDie += 1;
}

void PopupContinue::ButtonCancelClick() { Close(false); }

void PopupContinue::Close(bool revive) {
    // Stopped before the action runs, so the count-down cannot give up a run that was just
    // revived.
    StopCountDown();
    if (TxtCountDown) TxtCountDown->text.clear();
    // Copies: the actions may show the offer again and replace them.
    const std::function<void()> action = revive ? OnVideoComplete : OnVideoCancel;
    if (action) action();
    HidePage();
}
