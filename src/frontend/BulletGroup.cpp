/*
 * Ties the rows of the tab to the bullet records in GameData and sells upgrades. Start numbers and
 * fills the rows, OnEnable refills them, and a click changes the record, redraws the row and
 * saves.
 */
#include "frontend/BulletGroup.hpp"

#include <climits>

#include "frontend/BulletItemUI.hpp"
#include "frontend/PageManager.hpp"
#include "frontend/PopupBuyCoin.hpp"
#include "frontend/ShopSound.hpp"
#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "profile/GameData.hpp"

void BulletGroup::Awake() { Instance = this; }

void BulletGroup::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void BulletGroup::RemapReferences(CloneMap& map) {
    for (BulletItemUI*& item : Items) map.Remap(item);
    map.Remap(bulletContain);
}

void BulletGroup::Start() {
    Items.clear();
    if (!bulletContain) return;
    for (int k = 0; k < bulletContain->childCount(); ++k) {
        auto* row = bulletContain->GetChild(k)->gameObject().GetComponent<BulletItemUI>();
        if (!row) continue;
        // The kind is the child's position, not its place in Items: a child without a row
        // component still uses up a number. It is set before UpdateInfor, which needs it for the
        // damage text.
        row->BulletIndex = k;
        if (k < static_cast<int>(GameData::BulletInfors.size())) {
            row->UpdateInfor(GameData::BulletInfors[static_cast<std::size_t>(k)]);
        }
        Items.push_back(row);
    }
}

void BulletGroup::OnEnable() {
    for (BulletItemUI* row : Items) {
        // A negative index turns into a huge unsigned value and fails the range test below.
        const auto k = static_cast<std::size_t>(row->BulletIndex);
        if (k < GameData::BulletInfors.size()) row->UpdateInfor(GameData::BulletInfors[k]);
    }
}

void BulletGroup::OnBulletClick(BulletItemUI& bullet) {
    ShopSound::Click();
    const int kind = bullet.BulletIndex;
    if (kind < 0 || kind >= static_cast<int>(GameData::BulletInfors.size())) return;
    BulletInfor& record = GameData::BulletInfors[static_cast<std::size_t>(kind)];
    const int level = BulletItemUI::SaneLevel(record.BulletLevel);
    // The highest int level is refused too, since level + 1 would overflow.
    if (GameData::TotalCoin() < bullet.Price || level == INT_MAX) {
        PopupBuyCoin::IsShowVideo = false;
        PageManager::ShowPopupBuyCoin();
        // That call shows nothing: the player still learns why nothing happened.
        bullet.ShakePrice();
        ShopSound::Refused();
        return;
    }
    // Paid before UpdateInfor runs, because that call replaces Price with the next level's price.
    GameData::TotalCoin(GameData::TotalCoin() - bullet.Price);
    record.BulletLevel = level + 1;
    bullet.UpdateInfor(record);
    GameData::SaveBulletInfor();
    ShopSound::Purchase();
    GameData::BackupDataToServer();
}
