/*
 * Shows one ship of GameData::Infors at a time and lets the player page through the ships, buy
 * them and equip them. currentShip is the ship on view, which need not be the equipped one in
 * GameData::SelectedShip. Paging, a purchase and each enabling end in UpdateInfor, which redraws
 * the card from the ship's record, so a handler changes the data first and redraws afterwards.
 */
#include "frontend/SpaceshipGroup.hpp"

#include <string>

#include "endless/GameController.hpp"
#include "frontend/PageManager.hpp"
#include "frontend/PopupBuyCoin.hpp"
#include "frontend/ShopSound.hpp"
#include "level/DVGameManager.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/SkeletonGraphic.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameData.hpp"

void SpaceshipGroup::RemapReferences(CloneMap& map) {
    map.Remap(TxtSpaceshipName);
    map.Remap(TxtPrice);
    map.Remap(ImgSpaceshipIcon);
    map.Remap(ButtonSelect);
    map.Remap(TxtSelect);
    map.Remap(ButtonBuyByCoin);
    map.Remap(Particle);
    map.Remap(TxtDescription);
    for (Image*& dot : Dots) map.Remap(dot);
}

void SpaceshipGroup::OnEnable() { UpdateInfor(); }

void SpaceshipGroup::ButtonNextClick() {
    ShopSound::Click();
    Step(1);
}

void SpaceshipGroup::ButtonPreviousClick() {
    ShopSound::Click();
    Step(-1);
}

void SpaceshipGroup::Step(int by) {
    const int count = static_cast<int>(GameData::Infors.size());
    if (count == 0) return;
    // The inner remainder can be negative, so count is added before the second one. With 5 ships,
    // a step back from 0 gives -1 and then 4, and a step on from 4 gives 0.
    currentShip = ((currentShip + by) % count + count) % count;
    UpdateInfor();
}

void SpaceshipGroup::ButtonSelectClick() {
    ShopSound::Click();
    if (currentShip < 0 || currentShip >= static_cast<int>(GameData::Infors.size())) return;
    if (!GameData::Infors[static_cast<std::size_t>(currentShip)].IsBougth) return;
    GameData::SelectedShip(currentShip);
    // Only the button's look depends on the equipped ship, so the card is not redrawn and the icon
    // does not grow in again.
    ShowEquipped(true);
}

void SpaceshipGroup::ButtonCoinBuyClick() {
    ShopSound::Click();
    if (currentShip < 0 || currentShip >= static_cast<int>(GameData::Infors.size())) return;
    // Taken by reference, so that the purchase marks the record in the list itself and not a copy.
    ShipInfo& ship = GameData::Infors[static_cast<std::size_t>(currentShip)];
    if (ship.IsBougth) return;
    // Having exactly the price is enough and leaves 0 coins. With less, nothing is charged and the
    // coin popup opens instead.
    if (GameData::TotalCoin() < ship.CoinPrice) {
        PopupBuyCoin::IsShowVideo = false;
        PageManager* pm = PageManager::Instance;
        if (pm && pm->PopupBuyCoin) PageManager::ShowPage(*pm->PopupBuyCoin, false);
        return;
    }
    GameData::TotalCoin(GameData::TotalCoin() - ship.CoinPrice);
    ship.IsBougth = true;
    GameData::SaveSpaceShipInfor();
    ShopSound::Purchase();
    UpdateInfor();
    // Comes last, when both the payment and the ship are in the game data, so the backup cannot
    // catch one without the other.
    GameData::BackupDataToServer();
}

void SpaceshipGroup::ShowEquipped(bool equipped) {
    PageManager* pm = PageManager::Instance;
    // The equipped ship gets the Off sprite and color, a ship that can still be equipped the On
    // ones. Without a page manager only the text changes.
    if (ButtonSelect && pm) {
        if (auto* face = ButtonSelect->gameObject().GetComponent<Image>())
            face->sprite = equipped ? pm->ButtonOff : pm->ButtonOn;
    }
    if (TxtSelect) {
        TxtSelect->text = equipped ? kEquipped : kEquip;
        if (pm) TxtSelect->color = equipped ? pm->CollorButtonOff : pm->ColorButtonOn;
    }
}

void SpaceshipGroup::UpdateInfor() {
    const int count = static_cast<int>(GameData::Infors.size());
    if (count == 0) return;
    // An index outside the list falls back to the first ship, which keeps the lookup below in
    // range.
    if (currentShip < 0 || currentShip >= count) currentShip = 0;
    const auto index = static_cast<std::size_t>(currentShip);
    const ShipInfo& ship = GameData::Infors[index];

    if (ImgSpaceshipIcon) {
        Transform& t = ImgSpaceshipIcon->transform();
        // Quick paging can arrive while the last ship is still growing in; two tweens must not
        // scale the same icon.
        Tweens::Kill(t);
        t.localScale = {0, 0, 1};
        Tweens::Scale(t, 1, 0.2f).SetEase(Ease::OutBack).SetUnscaledTime();
        DVGameManager* gm = DVGameManager::Instance;
        // The idle animation starts over only when the skeleton really changes, so a redraw of the
        // same ship lets it run on.
        if (gm && index < gm->SpineAnim.size() && ImgSpaceshipIcon->skeletonData() != gm->SpineAnim[index]) {
            ImgSpaceshipIcon->SetSkeletonData(gm->SpineAnim[index]);
            ImgSpaceshipIcon->PlayAnimation(kIdleAnimation, true);
        }
    }
    if (TxtSpaceshipName) TxtSpaceshipName->text = ship.Name;
    if (TxtPrice) TxtPrice->text = std::to_string(ship.CoinPrice);
    // The descriptions, skeletons and colors are lists of their own and may be shorter than
    // Infors, so each is checked by itself; here a missing entry clears the previous ship's text.
    if (TxtDescription) TxtDescription->text = index < Descriptions.size() ? Descriptions[index] : std::string();
    GameController* gc = GameController::Instance;
    if (Particle && gc && index < gc->ColorShips.size()) {
        const Color c = gc->ColorShips[index];
        // Only the hue follows the ship; the particle keeps its own alpha.
        Particle->color = {c.r, c.g, c.b, Particle->color.a};
    }
    for (std::size_t i = 0; i < Dots.size(); ++i) {
        if (Dots[i]) Dots[i]->color.a = i == index ? 1 : 0.35f;
    }

    if (ButtonSelect) ButtonSelect->gameObject().SetActive(ship.IsBougth);
    if (ButtonBuyByCoin) ButtonBuyByCoin->gameObject().SetActive(!ship.IsBougth);
    // An unbought ship has its select button hidden, so the button's look can wait until the ship
    // is owned.
    if (ship.IsBougth) ShowEquipped(GameData::SelectedShip() == currentShip);
}
