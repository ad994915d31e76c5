/*
 * Fades a page in and out and keeps its active state in step with the fade. Showing activates the
 * object at once, at zero opacity, while hiding deactivates it only when the fade has ended. Each
 * direction first kills the fade in progress, so the latest call wins, and IsRuning stays set
 * until that fade completes. Without a canvas group both take effect immediately.
 */
#include "frontend/PageBase.hpp"

#include "frontend/PageAnimation.hpp"
#include "frontend/PageManager.hpp"
#include "frontend/SoundController.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/io/Debug.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

void PageBase::Awake() { PageAnimation = gameObject().GetComponent<::PageAnimation>(); }

void PageBase::RemapReferences(CloneMap& map) {
    map.Remap(PageAnimation);
    map.Remap(CanvasGroup);
}

void PageBase::Show(bool order) {
    IsRuning = true;
    if (CanvasGroup) {
        // A fade-out still running would otherwise deactivate the page after it has been shown
        // again.
        Tweens::Kill(*CanvasGroup);
        CanvasGroup->alpha = 0;
        Tweens::Fade(*CanvasGroup, 1, InTime).SetEase(Ease::Linear).SetUnscaledTime().OnComplete([this] {
            IsRuning = false;
        });
    } else {
        IsRuning = false;
    }
    if (order) transform().SetAsLastSibling();
    gameObject().SetActive(true);
}

void PageBase::ShowPage() { Show(PageOrder); }
void PageBase::ShowPageWithoutOrder() { Show(false); }

void PageBase::HidePage() {
    Debug::Log("HidePage");
    IsRuning = true;
    auto done = [this] {
        Debug::Log("CanvasGroup");
        IsRuning = false;
        gameObject().SetActive(false);
    };
    // With no group to fade, the same completion step runs directly, so the page still ends
    // inactive with IsRuning cleared.
    if (!CanvasGroup) {
        done();
        return;
    }
    Tweens::Kill(*CanvasGroup);
    Tweens::Fade(*CanvasGroup, 0, OutTime).SetEase(Ease::Linear).SetUnscaledTime().OnComplete(done);
}

void PageBase::Close() {
    Debug::Log("Close");
    // Virtual, so a page's own HidePage override runs here too.
    HidePage();
    Debug::Log("Close2");
    if (SoundController::Instance) SoundController::PlaySoundEffect(SoundController::Instance->ButtonClick, 1);
    Debug::Log("Close3");
}

namespace {
void SetTabLook(Button& button, bool on) {
    PageManager* pm = PageManager::Instance;
    if (!pm) return;
    if (auto* image = button.gameObject().GetComponent<Image>()) image->sprite = on ? pm->ImgTabOn : pm->ImgTabOff;
    // The label is expected on the first child; a button without one only changes its sprite.
    if (button.transform().childCount() > 0) {
        if (auto* text = button.transform().GetChild(0)->gameObject().GetComponent<Text>()) {
            text->color = on ? pm->ColorTabOn : pm->ColorTabOff;
        }
    }
}
}  // namespace

void PageBase::SetSelectButton(Button& button) { SetTabLook(button, true); }
void PageBase::SetDeselectButton(Button& button) { SetTabLook(button, false); }

void PageBase::ChangeTab(Button*& currentTab, Button* nextTab) {
    if (currentTab) SetSelectButton(*currentTab);
    if (nextTab) SetDeselectButton(*nextTab);
    currentTab = nextTab;
}

void PageBase::ButtonScaleAnimation(RectTransform& rect) {
    Transform& t = rect.transform();
    Tweens::Kill(t);
    // A yoyo loop swings back to the scale it started from, so a restart halfway at 1.05 would
    // make that the new resting size.
    t.localScale = {1, 1, 1};
    Tweens::ScaleX(t, 1.1f, 0.3f).SetLoops(-1, LoopType::Yoyo);
    Tweens::ScaleY(t, 1.1f, 0.3f).SetDelay(0.2f).SetLoops(-1, LoopType::Yoyo);
}
