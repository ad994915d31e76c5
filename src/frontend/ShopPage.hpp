#pragma once

#include "frontend/PageBase.hpp"

class BackButtonEvent;
class BulletGroup;
class Button;
class GameObject;
class SpaceshipGroup;

// The shop over the home page: two tabs, ships and bullet upgrades. The top
// coin bar stays on show above it.
class ShopPage : public Cloneable<ShopPage, PageBase> {
public:
    ::SpaceshipGroup* SpaceshipGroup = nullptr;  // the ships tab's content
    ::BulletGroup* BulletGroup = nullptr;        // the bullets tab's content
    Button* ButtonSpaceship = nullptr;           // the tabs
    Button* ButtonBullet = nullptr;
    GameObject* ShipImg = nullptr;  // the ship picture shown while the shop is open
    GameObject* Duoi = nullptr;     // the bottom bar (the coin-shop shortcut)
    BackButtonEvent* Back = nullptr;

    void RemapReferences(CloneMap& map) override;
    // Binds the tabs; the ships tab is selected and its content active, the bullets tab's inactive.
    void Start() override;

    void ButtonSpaceshipClick();
    void ButtonBulletClick();
    // True while the bullets tab is the selected one.
    bool BulletTabSelected() const { return bulletTab_; }

    // The coin bar and ShipImg on, the back key registered, then the fade in.
    void ShowPage() override;
    void HidePage() override;
    // Ignored mid-fade; after a run's result popup the coin bar goes too; then an interstitial.
    void Close() override;

private:
    void SelectTab(bool bullets);
    bool bulletTab_ = false;
};
