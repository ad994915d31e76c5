#include "frontend/GiftPage.hpp"

#include "frontend/ArcadeMapPage.hpp"
#include "frontend/BackButtonController.hpp"
#include "frontend/PageManager.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/random/Random.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameData.hpp"
#include "services/admanager.hpp"

namespace {
bool Active(const Component* page) { return page && page->gameObject().activeSelf(); }
}  // namespace

void GiftPage::Awake() {
    PopupPage::Awake();
    ins = this;
}

void GiftPage::OnDestroy() {
    if (ins == this) ins = nullptr;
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
    PopupPage::ShowPage();
    // Rewards land in the coin bar: keep it above the page.
    if (PageManager::Instance && PageManager::Instance->TopCoin)
        PageManager::Instance->TopCoin->transform().SetAsLastSibling();
    if (BreakEffect) BreakEffect->SetActive(false);
    if (TxtValue) TxtValue->gameObject().SetActive(false);
    if (ButtonVideoAds) ButtonVideoAds->SetActive(false);
    if (TxtHint) TxtHint->SetActive(true);
    if (ImgGift) {
        Tweens::Kill(ImgGift->transform());
        ImgGift->transform().localEulerAngles = {};
        ImgGift->rectTransform()->SetAnchoredPosition({});
        ImgGift->sprite = SpriteGiftBox;
        ImgGift->SetNativeSize();
    }
    IsOpen = false;
    doubled_ = false;
    Value = kCoinStep * Random::Range(1, 11);
}

void GiftPage::HidePage() {
    BackButtonController::RemoveBack(Back);
    PageManager* pm = PageManager::Instance;
    // Over the map the page goes at once instead of fading.
    if (pm && Active(pm->ArcadeMapPage)) {
        gameObject().SetActive(false);
        return;
    }
    PageBase::HidePage();
}

void GiftPage::ButtonClose() {
    BackButtonController::RemoveBack(Back);
    gameObject().SetActive(false);
}

void GiftPage::OpenGift() {
    if (IsOpen || !ImgGift) return;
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

void GiftPage::showreward() { admanager::ShowRewardedVideAdGeneric(2); }

void GiftPage::OnVideoComplete() {
    // One doubling per opened box, however often the reward arrives.
    if (!IsOpen || doubled_) return;
    doubled_ = true;
    if (ButtonVideoAds) ButtonVideoAds->SetActive(false);
    if (TxtValue) TxtValue->text = std::to_string(2 * Value);
    GameData::TotalCoin(GameData::TotalCoin() + Value);
}
