/*
 * Counts down and then calls back, using two tweens on one text: a fade that decides when the
 * count ends and a scale whose steps change the number. Both last 3 s in unscaled time, so they
 * run while the game is paused. StartCountDown kills earlier tweens before starting, and the
 * callback runs after the popup has been hidden.
 */
#include "frontend/PopupCounDown.hpp"

#include <string>

#include "frontend/SoundController.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Text.hpp"

namespace {
void Tick() {
    if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->Tick, 1);
}
}  // namespace

void PopupCounDown::RemapReferences(CloneMap& map) {
    PageBase::RemapReferences(map);
    map.Remap(Canvas);
    map.Remap(TxtCountdown);
}

void PopupCounDown::StartCountDown(std::function<void()> callBack) {
    if (Canvas) {
        Tweens::Kill(*Canvas);
        Canvas->alpha = 0;
        Tweens::Fade(*Canvas, 1, kFadeTime).SetUnscaledTime();
    }
    gameObject().SetActive(true);
    count_ = kFrom;
    // With no text to animate, the callback runs at once, so the caller is not left waiting.
    if (!TxtCountdown) {
        gameObject().SetActive(false);
        count_ = 0;
        if (callBack) callBack();
        return;
    }
    Text& text = *TxtCountdown;
    text.gameObject().SetActive(true);
    Tweens::Kill(text);
    Tweens::Kill(text.transform());
    text.color = {1, 1, 1, 0};
    Tick();
    text.text = std::to_string(count_);
    // Three numbers, each faded in and out: six half-cycles of 0.5 s.
    Tweens::Fade(text, 1, 0.5f)
        .SetLoops(2 * kFrom, LoopType::Yoyo)
        .SetEase(Ease::Linear)
        .SetUnscaledTime()
        .OnComplete([this, done = std::move(callBack)] {
            // Shared by both endings: called directly without a Canvas, otherwise after the 0.2 s
            // fade-out.
            auto end = [this, done] {
                gameObject().SetActive(false);
                count_ = 0;
                if (done) done();
            };
            if (!Canvas) {
                end();
                return;
            }
            Tweens::Fade(*Canvas, 0, kFadeTime).SetUnscaledTime().OnComplete(end);
        });
    text.transform().localScale = {0.5f, 0.5f, 0.5f};
    // Restart makes each number grow from half to full size in 1 s, matching one fade in and out.
    // The steps take count_ from 3 to 2, 1 and 0, and 0 is drawn as an empty text.
    Tweens::Scale(text.transform(), 1, 1).SetLoops(kFrom, LoopType::Restart).SetUnscaledTime().OnStepComplete([this] {
        Tick();
        --count_;
        if (TxtCountdown) TxtCountdown->text = count_ > 0 ? std::to_string(count_) : "";
    });
}
