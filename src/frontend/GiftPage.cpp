/*
 * Runs one gift box from its reset in ShowPage to its payout. A touch goes through OpenGift, which
 * locks the box and shakes it; the end of the shake calls Opened, which pays Value and puts up the
 * video button. showreward asks for the video, whose reward comes back through the action
 * registered in Awake to OnVideoComplete. Leave undoes what ShowPage did to the bars and has to
 * run before the object is deactivated, since OnDisable clears the open_ flag it depends on.
 */
#include "frontend/GiftPage.hpp"

#include "frontend/ArcadeMapPage.hpp"
#include "frontend/BackButtonController.hpp"
#include "frontend/GamePopup.hpp"
#include "frontend/PageManager.hpp"
#include "frontend/ShopPage.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameData.hpp"
#include "services/admanager.hpp"

namespace {
constexpr int kDoublingReward = 2;

bool Active(const Component* page) { return page && page->gameObject().activeSelf(); }
}  // namespace

void GiftPage::Awake() {
    PopupPage::Awake();
    ins = this;
    // A watched video doubles the live page's box.
    admanager::SetRewardAction(kDoublingReward, [] {
        if (ins) ins->OnVideoComplete();
    });
}

void GiftPage::OnDestroy() {
    // A page that is no longer ins must leave the pointer and the reward action alone; they belong
    // to the page that awoke later.
    if (ins != this) return;
    ins = nullptr;
    admanager::SetRewardAction(kDoublingReward, {});
}

void GiftPage::RemapReferences(CloneMap& map) {
    PopupPage::RemapReferences(map);
    map.Remap(BreakEffect);
    map.Remap(ImgGift);
    map.Remap(ButtonVideoAds);
    map.Remap(TxtValue);
    map.Remap(TxtHint);
}

void GiftPage::ShowPage() {
    PageManager::ShowShopBottomBar(false);
    PopupPage::ShowPage();
    // Rewards land in the coin bar: keep it above the page, also over a run's result
    // popup, where the bar is hidden until the page closes again.
    if (PageManager::Instance && PageManager::Instance->TopCoin) {
        GameObject& bar = *PageManager::Instance->TopCoin;
        // Only the first show records the bar's state: on a repeated show the page itself has made
        // the bar visible, and recording that would leave it visible after closing.
        if (!open_) coinBarWasHidden_ = !bar.activeSelf();
        bar.SetActive(true);
        bar.transform().SetAsLastSibling();
    }
    open_ = true;
    if (BreakEffect) BreakEffect->SetActive(false);
    if (TxtValue) TxtValue->gameObject().SetActive(false);
    if (ButtonVideoAds) ButtonVideoAds->SetActive(false);
    if (TxtHint) TxtHint->SetActive(true);
    if (ImgGift) {
        // A shake still running from an earlier opening would keep moving the box after the resets
        // below.
        Tweens::Kill(ImgGift->transform());
        ImgGift->transform().localEulerAngles = {};
        ImgGift->rectTransform()->SetAnchoredPosition({});
        ImgGift->sprite = SpriteGiftBox;
        ImgGift->SetNativeSize();
    }
    IsOpen = false;
    doubled_ = false;
    // The upper bound is exclusive: the factor is 1 to 10, so a draw of 7 gives 3500 coins.
    Value = kCoinStep * Random::Range(1, 11);
}

void GiftPage::HidePage() {
    Leave();
    PageManager* pm = PageManager::Instance;
    // Over the map or the shop the page goes at once instead of fading.
    if (pm && (Active(pm->ArcadeMapPage) || Active(pm->ShopPage))) {
        gameObject().SetActive(false);
        return;
    }
    PageBase::HidePage();
}

void GiftPage::OnDisable() { open_ = false; }

void GiftPage::ButtonClose() {
    Leave();
    gameObject().SetActive(false);
}

void GiftPage::Leave() {
    PageManager::ShowShopBottomBar(true);
    BackButtonController::RemoveBack(Back);
    // The coin bar and the gift button are handled once per opening; a second call stops here.
    if (!open_) return;
    open_ = false;
    PageManager* pm = PageManager::Instance;
    if (coinBarWasHidden_ && pm && pm->TopCoin) pm->TopCoin->SetActive(false);
    // A box left shut is still there to take from the result popup.
    if (!IsOpen && GamePopup::ins) GamePopup::ins->DisableGiftCountDown();
}

void GiftPage::OpenGift() {
    if (IsOpen || !ImgGift) return;
    // The result popup's gift is taken with this box.
    if (GamePopup::ins && GamePopup::ins->ButtonGift) GamePopup::ins->ButtonGift->interactable = false;
    // Set before the shake, so further touches during it return early and the box cannot pay
    // twice.
    IsOpen = true;
    if (TxtHint) TxtHint->SetActive(false);
    Transform& box = ImgGift->transform();
    Tweens::ShakePosition(box, 1, 10, 100, 90, true).SetEase(Ease::Linear).SetUnscaledTime();
    Tweens::ShakeRotation(box, 1, 20, 100, 90, true).SetEase(Ease::Linear).SetUnscaledTime().OnComplete([this] {
        Opened();
    });
}

void GiftPage::Opened() {
    if (BreakEffect) BreakEffect->SetActive(true);
    if (TxtValue) {
        TxtValue->gameObject().SetActive(true);
        TxtValue->text = std::to_string(Value);
    }
    GameData::TotalCoin(GameData::TotalCoin() + Value);
    if (ImgGift && !Gifts.empty()) {
        const GiftInfor& gift = Gifts[static_cast<std::size_t>(Random::Range(0, static_cast<int>(Gifts.size())))];
        ImgGift->sprite = gift.GiftImage;
        // A 300 x 150 picture at height 200 becomes 400 x 200. Without a picture, or with one of
        // zero height, the square stays and the division is skipped.
        Vector2 size{GiftHeight, GiftHeight};
        if (gift.GiftImage && gift.GiftImage->pixelSize().y > 0) {
            const Vector2 px = gift.GiftImage->pixelSize();
            size.x = GiftHeight * px.x / px.y;
        }
        ImgGift->rectTransform()->SetSize(size);
        ImgGift->transform().localScale = {0.6f, 0.6f, 1};
        Tweens::Scale(ImgGift->transform(), 1, 0.3f).SetEase(Ease::OutBack).SetUnscaledTime();
    }
    PageManager::DeactiveGift();
    // The doubling offer comes once the box is open.
    if (ButtonVideoAds) ButtonVideoAds->SetActive(true);
}

void GiftPage::showreward() { admanager::ShowRewardedVideAdGeneric(kDoublingReward); }

void GiftPage::OnVideoComplete() {
    // One doubling per opened box, however often the reward arrives.
    if (!IsOpen || doubled_) return;
    doubled_ = true;
    if (ButtonVideoAds) ButtonVideoAds->SetActive(false);
    if (TxtValue) TxtValue->text = std::to_string(2 * Value);
    // Opened has already paid Value once, so 1500 more brings a 1500 box to the 3000 shown.
    GameData::TotalCoin(GameData::TotalCoin() + Value);
}
