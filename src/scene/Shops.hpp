#pragma once

#include "scene/ComponentRegistry.hpp"

class CoinShopPage;
class GameObject;
class PopupBuyBoosts;
class PopupBuyCoin;
class Scene;
class ShopPage;
class StartArcadePage;

// The pages where coins are spent and earned.
struct ShopPages {
    ShopPage* shop = nullptr;
    CoinShopPage* coinShop = nullptr;
    PopupBuyCoin* buyCoin = nullptr;
    PopupBuyBoosts* buyBoosts = nullptr;
};

// The boosts' prices in coins, by boost id (one gun level more, five seconds
// of full fire, one rocket).
inline constexpr int kBoostPrices[3] = {300, 500, 400};

// Builds under `canvas`, all inactive: the shop page (ships and bullets tabs,
// the back button, the bottom bar with the coin-shop shortcut), the coin shop,
// the buy-coin popup and the boosts' quantity popup. Missing art is reported
// in `errors`.
ShopPages BuildShopPages(Scene& scene, GameObject& canvas, ContentErrors& errors);

// Turns the boost slots of the level-start popup ("Popup/Boosts/Boost1".."3")
// into boost items: the boost's picture, its count badge and its price tag;
// touching one opens the quantity popup.
void AttachBoostItems(Scene& scene, StartArcadePage& start);
