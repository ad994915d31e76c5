/*
 * Opens the coin shop as an overlay and undoes its side effects on closing. ShowPage hides the
 * shop's bottom bar, registers the back event, pops the panel in and lifts the coin balance to the
 * front; HidePage restores the bar, removes the back event and ends the button's breathing. The
 * two must stay paired, or the bar stays hidden and the back event stays registered.
 */
#include "frontend/CoinShopPage.hpp"

#include "frontend/BackButtonController.hpp"
#include "frontend/PageManager.hpp"
#include "frontend/ShopPage.hpp"
#include "frontend/ShopSound.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/RectTransform.hpp"
#include "services/admanager.hpp"

namespace {
GameObject* ShopBottomBar() {
    PageManager* pm = PageManager::Instance;
    return pm && pm->ShopPage ? pm->ShopPage->Duoi : nullptr;
}
}  // namespace

void CoinShopPage::RemapReferences(CloneMap& map) {
    PageBase::RemapReferences(map);
    map.Remap(ButtonWatchVideo);
    map.Remap(Popup);
    map.Remap(Back);
}

void CoinShopPage::ShowPage() {
    if (GameObject* bar = ShopBottomBar()) bar->SetActive(false);
    BackButtonController::AddBack(Back);
    if (Popup) {
        Transform& t = Popup->transform();
        // Reopening during an earlier pop-in would leave two tweens fighting over the same scale.
        Tweens::Kill(t);
        t.localScale = {0.5f, 0.5f, 1};
        Tweens::Scale(t, 1, 0.3f).SetEase(Ease::OutBack).SetUnscaledTime();
    }
    PageBase::ShowPage();
    // The balance stays in view above the dim, so the reward is seen arriving.
    if (PageManager* pm = PageManager::Instance; pm && pm->TopCoin) {
        pm->TopCoin->SetActive(true);
        pm->TopCoin->transform().SetAsLastSibling();
    }
    if (ButtonWatchVideo) ButtonScaleAnimation(*ButtonWatchVideo);
}

void CoinShopPage::HidePage() {
    // The lucky wheel, once it is in the game, keeps the bar hidden while it is open.
    if (GameObject* bar = ShopBottomBar()) bar->SetActive(true);
    BackButtonController::RemoveBack(Back);
    PageBase::HidePage();
    // The breathing is stopped at whatever size it had reached, so the scale is put back to 1 for
    // the next opening.
    if (ButtonWatchVideo) {
        Transform& t = ButtonWatchVideo->transform();
        Tweens::Kill(t);
        t.localScale = {1, 1, 1};
    }
}

void CoinShopPage::Close() {
    if (IsRuning) return;
    PageBase::Close();
}

void CoinShopPage::OnFreeCoinClick() {
    ShopSound::Click();
    // Nothing is paid here: the click asks for the video and names the reward by its id.
    admanager::ShowRewardedVideAdGeneric(kRewardId);
}
