/*
 * Sells several pieces of one boost at once. ShowPopup binds the item and resets the count, the
 * plus and minus handlers change Number and redraw the texts, and the ok handler gives the item
 * its count and takes the coins. Nothing is paid or granted before ok, so closing needs no undo.
 * ShowPopup has to come first, because the stored item supplies the price and the owned count.
 */
#include "frontend/PopupBuyBoosts.hpp"

#include <algorithm>
#include <string>

#include "frontend/BackButtonController.hpp"
#include "frontend/BoostItem.hpp"
#include "frontend/PageManager.hpp"
#include "frontend/ShopSound.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameData.hpp"

void PopupBuyBoosts::Awake() {
    PageBase::Awake();
    ins = this;
    if (ButtonPlus) ButtonPlus->onClick.AddListener([this] { OnPlusClick(); });
    if (ButtonMinus) ButtonMinus->onClick.AddListener([this] { OnMinusClick(); });
    if (ButtonOk) ButtonOk->onClick.AddListener([this] { OnOkClick(); });
    if (ButtonCancel) ButtonCancel->onClick.AddListener([this] { OnCancelClick(); });
}

void PopupBuyBoosts::OnDestroy() {
    // Clears only its own registration, so destroying one copy does not unregister another that
    // has taken over ins.
    if (ins == this) ins = nullptr;
}

void PopupBuyBoosts::RemapReferences(CloneMap& map) {
    PageBase::RemapReferences(map);
    map.Remap(SelectedItem);
    map.Remap(TxtNumber);
    map.Remap(TxtCoinValue);
    map.Remap(ButtonPlus);
    map.Remap(ButtonMinus);
    map.Remap(ButtonOk);
    map.Remap(ButtonCancel);
    map.Remap(ImgIcon);
    map.Remap(ImgRotate);
    map.Remap(TxtName);
    map.Remap(TxtDescription);
    map.Remap(Back);
}

void PopupBuyBoosts::ShowPopup(BoostItem& item) {
    SelectedItem = &item;
    Number = 0;
    if (TxtNumber) TxtNumber->text = "0";
    if (TxtCoinValue) TxtCoinValue->text = "0";
    if (ImgIcon && item.Icon) ImgIcon->sprite = item.Icon->sprite;
    if (ImgRotate && item.Rotate) ImgRotate->sprite = item.Rotate->sprite;
    // The cast turns a negative id into a huge index, so the size checks reject it too. Without an
    // entry the text keeps what it showed before.
    const auto id = static_cast<std::size_t>(item.BoostId);
    if (TxtName && id < Names.size()) TxtName->text = Names[id];
    if (TxtDescription && id < Descriptions.size()) TxtDescription->text = Descriptions[id];
    ShowPage();
}

void PopupBuyBoosts::ShowPage() {
    BackButtonController::AddBack(Back);
    PageBase::ShowPage();
    // The balance in view above the dim while the player counts.
    if (PageManager* pm = PageManager::Instance; pm && pm->TopCoin) {
        pm->TopCoin->SetActive(true);
        pm->TopCoin->transform().SetAsLastSibling();
    }
    if (ImgRotate) {
        Transform& t = ImgRotate->transform();
        // The spin loops endlessly, so one left from an earlier showing is killed before the angle
        // is reset and a new one starts.
        Tweens::Kill(t);
        t.localEulerAngles = {0, 0, 0};
        Tweens::Rotate(t, -360, 4).SetEase(Ease::Linear).SetLoops(-1).SetUnscaledTime();
    }
}

void PopupBuyBoosts::HidePage() {
    BackButtonController::RemoveBack(Back);
    PageBase::HidePage();
}

// Raises Number first and then cuts it back by each limit in turn. With 250 coins and a price of
// 100, going from 2 to 3 would cost 300, so Number returns to 2.
void PopupBuyBoosts::OnPlusClick() {
    ShopSound::Click();
    if (!SelectedItem) return;
    const int price = SelectedItem->Price;
    const int count = SelectedItem->Count();
    const int before = Number;
    ++Number;
    if (GameData::TotalCoin() < Number * price) --Number;
    // The min keeps a 0 left by the balance check, so an unaffordable boost 1 is not forced up to
    // one.
    if (SelectedItem->BoostId == 1) Number = count > 0 ? 0 : std::min(Number, 1);
    // Caps the choice at the room left in the profile. The inner max keeps the cap at 0, not below
    // it, when the owned count already exceeds the limit.
    Number = std::min(Number, std::max(0, GameData::kMaxBoosts - count));
    // An unchanged count means that one of the limits took the press back.
    if (Number == before) Refuse();
    ShowNumbers();
}

void PopupBuyBoosts::OnMinusClick() {
    ShopSound::Click();
    if (Number > 0) --Number;
    ShowNumbers();
}

void PopupBuyBoosts::ShowNumbers() {
    // With no item, or a balance below the total, the texts keep their last values.
    if (!SelectedItem || GameData::TotalCoin() < Number * SelectedItem->Price) return;
    if (TxtNumber) TxtNumber->text = std::to_string(Number);
    if (TxtCoinValue) TxtCoinValue->text = std::to_string(Number * SelectedItem->Price);
}

void PopupBuyBoosts::Refuse() {
    ShopSound::Refused();
    RectTransform* rect = TxtCoinValue ? TxtCoinValue->rectTransform() : nullptr;
    if (!rect) return;
    // Ends a shake still running, so quick presses do not stack several on the same text.
    Tweens::Kill(*rect, true);
    Tweens::ShakeAnchorPos(*rect, 0.35f, 10, 18).SetUnscaledTime();
}

void PopupBuyBoosts::OnOkClick() {
    ShopSound::Click();
    // The balance is checked again at the moment of paying. Three at 100 take 300 coins from 500
    // and leave 200; a count of 0 just closes the popup.
    if (SelectedItem && Number > 0 && GameData::TotalCoin() >= Number * SelectedItem->Price) {
        SelectedItem->SetBuyWithNum(Number);
        GameData::TotalCoin(GameData::TotalCoin() - Number * SelectedItem->Price);
        ShopSound::Purchase();
    }
    Number = 0;
    HidePage();
}

void PopupBuyBoosts::OnCancelClick() {
    ShopSound::Click();
    HidePage();
}
