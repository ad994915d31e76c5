/*
 * Plays the game's own ad cards, one at a time. A request goes through Open, which fills in and
 * shows the card, then starts the coroutine that counts it down on unscaled time. The countdown's
 * end, the close button and a rewarded request that replaces the card all lead to Finish, which
 * hides the card and reports a rewarded result. kind_ says whether a card is up, and closable_
 * whether the player may end it yet.
 */
#include "services/HouseAdProvider.hpp"

#include <cmath>
#include <string>

#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/tasks/TaskScheduler.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "services/admanager.hpp"

void HouseAdProvider::Awake() {
    if (ButtonClose) ButtonClose->onClick.AddListener([this] { Close(); });
}

void HouseAdProvider::OnDestroy() {
    // Unregisters only itself, so a provider set in the meantime keeps its place.
    if (&admanager::provider() == this) admanager::SetProvider(nullptr);
}

void HouseAdProvider::RemapReferences(CloneMap& map) {
    map.Remap(Group);
    map.Remap(Picture);
    map.Remap(TxtTitle);
    map.Remap(TxtCaption);
    map.Remap(TxtCount);
    map.Remap(TxtHint);
    map.Remap(ButtonClose);
}

bool HouseAdProvider::isShowing() const { return kind_ != Kind::None; }

void HouseAdProvider::ShowRewarded(std::function<void(bool watched)> finished) {
    // A request while a card shows replaces it: the earlier one earns nothing.
    if (kind_ != Kind::None) Finish(false);
    // Stored only after the old card is finished: Finish empties finished_ and would take the new
    // callback with it.
    finished_ = std::move(finished);
    Open(Kind::Rewarded);
    StartCoroutine(Rewarded());
}

void HouseAdProvider::ShowInterstitial() {
    if (InterstitialInterval <= 0 || kind_ != Kind::None) return;
    // The interval runs from the start of one card to the start of the next. lastInterstitial_
    // begins at 0, so with an interval of 120 the first card must wait until unscaledTime reaches
    // 120.
    if (Time::unscaledTime - lastInterstitial_ < InterstitialInterval) return;
    lastInterstitial_ = Time::unscaledTime;
    Open(Kind::Interstitial);
    StartCoroutine(Interstitial());
}

void HouseAdProvider::Open(Kind kind) {
    kind_ = kind;
    closable_ = kind == Kind::Rewarded;
    if (!Cards.empty()) {
        // The cards take turns across both kinds of ad. With three cards and next_ at 2, Cards[2]
        // is shown and next_ wraps to 0, from which cardIndex() gives 2 again. The modulo on
        // reading keeps the index valid if Cards has become shorter.
        const Card& card = Cards[static_cast<std::size_t>(next_) % Cards.size()];
        next_ = (next_ + 1) % static_cast<int>(Cards.size());
        if (Picture) {
            Picture->sprite = card.picture;
            Picture->preserveAspect = true;
        }
        if (TxtTitle) TxtTitle->text = card.title;
        if (TxtCaption) TxtCaption->text = card.caption;
    }
    if (TxtHint) {
        TxtHint->text = kind == Kind::Rewarded ? "Watch to the end for your reward" : "A word from Starcoop";
    }
    if (ButtonClose) ButtonClose->gameObject().SetActive(closable_);
    gameObject().SetActive(true);
    transform().SetAsLastSibling();
    if (Group) {
        // A fade still running from the previous card would go on changing alpha against the new
        // one.
        Tweens::Kill(*Group);
        Group->alpha = 0;
        Tweens::Fade(*Group, 1, 0.2f).SetEase(Ease::Linear).SetUnscaledTime();
    }
}

void HouseAdProvider::Close() {
    if (kind_ == Kind::None || !closable_) return;
    Finish(false);
}

void HouseAdProvider::Finish(bool watched) {
    const bool rewarded = kind_ == Kind::Rewarded;
    kind_ = Kind::None;
    // The state is cleared and the callback moved to a local first, and the callback runs last. It
    // may therefore ask for another video at once: the new card is not stopped or hidden by the
    // rest of this call.
    std::function<void(bool)> finished = std::move(finished_);
    finished_ = nullptr;
    StopAllCoroutines();
    gameObject().SetActive(false);
    if (rewarded && finished) finished(watched);
}

Task HouseAdProvider::Rewarded() {
    const float end = Time::unscaledTime + RewardedSeconds;
    while (Time::unscaledTime < end) {
        // Rounded up, so 4.2 seconds left reads 5 and the count does not reach 0 while the card is
        // up.
        if (TxtCount) TxtCount->text = std::to_string(static_cast<int>(std::ceil(end - Time::unscaledTime)));
        co_await NextFrame{};
    }
    Finish(true);
}

Task HouseAdProvider::Interstitial() {
    const float start = Time::unscaledTime;
    while (Time::unscaledTime - start < InterstitialSeconds) {
        const float left = InterstitialSeconds - (Time::unscaledTime - start);
        if (TxtCount) TxtCount->text = std::to_string(static_cast<int>(std::ceil(left)));
        // With the default times, the close button appears after one second of the two; until then
        // Close() ignores calls.
        if (!closable_ && Time::unscaledTime - start >= InterstitialCloseAfter) {
            closable_ = true;
            if (ButtonClose) ButtonClose->gameObject().SetActive(true);
        }
        co_await NextFrame{};
    }
    Finish(false);
}
