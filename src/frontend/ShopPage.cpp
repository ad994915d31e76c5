/*
 * Runs the shop as two tabs whose contents take turns being active. The tab clicks and the first
 * frame all go through SelectTab, which keeps bulletTab_, the contents and the look of the buttons
 * in step. ShowPage and HidePage mirror each other in the back key and the ship picture, while
 * Close adds what leaving the shop entails, the coin bar and the ad.
 */
#include "frontend/ShopPage.hpp"

#include "frontend/BackButtonController.hpp"
#include "frontend/BulletGroup.hpp"
#include "frontend/GamePopup.hpp"
#include "frontend/PageManager.hpp"
#include "frontend/ShopSound.hpp"
#include "frontend/SpaceshipGroup.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "services/API.hpp"

void ShopPage::RemapReferences(CloneMap& map) {
    PageBase::RemapReferences(map);
    map.Remap(SpaceshipGroup);
    map.Remap(BulletGroup);
    map.Remap(ButtonSpaceship);
    map.Remap(ButtonBullet);
    map.Remap(ShipImg);
    map.Remap(Duoi);
    map.Remap(Back);
}

void ShopPage::Start() {
    if (ButtonSpaceship) ButtonSpaceship->onClick.AddListener([this] { ButtonSpaceshipClick(); });
    if (ButtonBullet) ButtonBullet->onClick.AddListener([this] { ButtonBulletClick(); });
    // The ships tab, unless a tab was chosen before the page's first frame.
    SelectTab(bulletTab_);
}

void ShopPage::ButtonSpaceshipClick() {
    ShopSound::Click();
    SelectTab(false);
}

void ShopPage::ButtonBulletClick() {
    ShopSound::Click();
    SelectTab(true);
}

void ShopPage::SelectTab(bool bullets) {
    // Kept even when called before Start, whose own SelectTab then repeats the choice instead of
    // undoing it.
    bulletTab_ = bullets;
    if (SpaceshipGroup) SpaceshipGroup->gameObject().SetActive(!bullets);
    if (BulletGroup) BulletGroup->gameObject().SetActive(bullets);
    Button* on = bullets ? ButtonBullet : ButtonSpaceship;
    Button* off = bullets ? ButtonSpaceship : ButtonBullet;
    if (on) SetSelectButton(*on);
    if (off) SetDeselectButton(*off);
}

void ShopPage::ShowPage() {
    PageManager* pm = PageManager::Instance;
    if (ShipImg) ShipImg->SetActive(true);
    BackButtonController::AddBack(Back);
    PageBase::ShowPage();
    // The coin bar is drawn over the shop.
    if (pm && pm->TopCoin) {
        pm->TopCoin->SetActive(true);
        pm->TopCoin->transform().SetAsLastSibling();
    }
}

void ShopPage::HidePage() {
    BackButtonController::RemoveBack(Back);
    if (ShipImg) ShipImg->SetActive(false);
    PageBase::HidePage();
}

void ShopPage::Close() {
    // Returning before anything is touched keeps a refused close from hiding the coin bar or
    // asking for the ad.
    if (IsRuning) return;
    PageManager* pm = PageManager::Instance;
    // ShowPage switched the coin bar on. It goes off again only when the result popup is active;
    // otherwise it stays for the page below.
    if (GamePopup::ins && GamePopup::ins->gameObject().activeInHierarchy() && pm && pm->TopCoin) {
        pm->TopCoin->SetActive(false);
    }
    PageBase::Close();
    API::ShowFullWithX1();
}
