/*
 * Shows and changes one boost's count, which lives in GameData and not in the slot. Each change
 * goes through SetBuyWithNum, which stores first and then redraws from the stored value, so the
 * display and the lock follow the store.
 */
#include "frontend/BoostItem.hpp"

#include <algorithm>
#include <string>

#include "frontend/PageManager.hpp"
#include "frontend/PopupBuyBoosts.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameData.hpp"

namespace {
int Stored(int id) {
    // Ids other than 0 and 1 use the third counter, here and in Store alike, so reading and
    // writing agree.
    switch (id) {
        case 0:
            return GameData::Boost1();
        case 1:
            return GameData::Boost2();
        default:
            return GameData::Boost3();
    }
}
void Store(int id, int count) {
    switch (id) {
        case 0:
            GameData::Boost1(count);
            break;
        case 1:
            GameData::Boost2(count);
            break;
        default:
            GameData::Boost3(count);
            break;
    }
}
}  // namespace

void BoostItem::RemapReferences(CloneMap& map) {
    map.Remap(Btn);
    map.Remap(Num);
    map.Remap(NumBadge);
    map.Remap(Icon);
    map.Remap(Rotate);
    map.Remap(Group);
}

void BoostItem::OnEnable() { ShowCount(); }

int BoostItem::Count() const { return Stored(BoostId); }

void BoostItem::SetBuyWithNum(int number) {
    // A negative number takes boosts away; the count stops at 0 and at kMaxBoosts.
    Store(BoostId, std::clamp(Count() + number, 0, GameData::kMaxBoosts));
    ShowCount();
}

void BoostItem::ShowCount() {
    const int count = Count();
    if (Num) Num->text = "x" + std::to_string(count);
    if (NumBadge) NumBadge->SetActive(count > 0);
    // Owning one of id 1 dims the slot and blocks its button. The other branch is needed as well,
    // since it lifts that lock once the count is back at 0.
    if (BoostId == 1 && count > 0) {
        SetSelected();
    } else {
        SetDeselect();
    }
}

void BoostItem::SetSelected() {
    if (Group) Group->alpha = 0.6f;
    if (Btn) Btn->interactable = false;
}

void BoostItem::SetDeselect() {
    if (Group) Group->alpha = 1;
    if (Btn) Btn->interactable = true;
}

void BoostItem::InitPrice() {
    Transform* bg = transform().Find("BgPrice");
    if (!bg) return;
    if (auto* text = bg->gameObject().GetComponentInChildren<Text>(true)) text->text = std::to_string(Price);
}

void BoostItem::OnClick() {
    if (PopupBuyBoosts::ins) PopupBuyBoosts::ins->ShowPopup(*this);
}
