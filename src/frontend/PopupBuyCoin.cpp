/*
 * Offers ways to get coins: a rewarded video or the coin shop. The yes button only requests the
 * video; the action registered in Awake runs the stored callback and closes the popup once the
 * reward arrives. The static IsShowVideo must be set before ShowPage, which reads it to pick the
 * panel.
 */
#include "frontend/PopupBuyCoin.hpp"

#include "frontend/BackButtonController.hpp"
#include "frontend/CoinShopPage.hpp"
#include "frontend/PageManager.hpp"
#include "frontend/ShopSound.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "services/admanager.hpp"

void PopupBuyCoin::Awake() {
    PageBase::Awake();
    ins = this;
    // Goes through ins instead of capturing this, so a reward that comes after destruction does
    // nothing.
    admanager::SetRewardAction(kRewardId, [] {
        if (ins) ins->BuyCoinComplete();
    });
}

void PopupBuyCoin::OnDestroy() {
    if (ins == this) ins = nullptr;
}

void PopupBuyCoin::RemapReferences(CloneMap& map) {
    PageBase::RemapReferences(map);
    map.Remap(Popup1);
    map.Remap(Popup2);
    map.Remap(Back);
}

void PopupBuyCoin::ShowPage() {
    BackButtonController::AddBack(Back);
    if (Popup1) Popup1->SetActive(IsShowVideo);
    if (Popup2) Popup2->SetActive(!IsShowVideo);
    PageBase::ShowPage();
}

void PopupBuyCoin::HidePage() {
    BackButtonController::RemoveBack(Back);
    PageBase::HidePage();
}

void PopupBuyCoin::ButtonYesClick() {
    ShopSound::Click();
    admanager::ShowRewardedVideAdGeneric(kRewardId);
}

void PopupBuyCoin::BuyCoinComplete() {
    if (OnVideoComplete) OnVideoComplete();
    Close();
}

void PopupBuyCoin::ButtonCancelClick() { Close(); }

void PopupBuyCoin::ButtonCoinShopClick() {
    ShopSound::Click();
    PageManager* pm = PageManager::Instance;
    if (!pm || !pm->CoinShopPage) return;
    HidePage();
    // A shop that is already open is not shown a second time.
    if (!pm->CoinShopPage->gameObject().activeSelf()) PageManager::ShowPage(*pm->CoinShopPage, false);
}
