#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.hpp"

class Button;
class Image;
class SkeletonGraphic;
class Text;

// The ships tab: one ship of the ship list on show, its name, price and
// animated picture; next and previous wrap around the list. An owned ship can
// be equipped (it flies in the next run); a ship not owned can be bought with
// coins, which never equips it.
class SpaceshipGroup : public Cloneable<SpaceshipGroup> {
public:
    static constexpr const char* kEquipped = "Equipped";
    static constexpr const char* kEquip = "Equip";
    // The skeleton animation the preview plays (flame and a small idle motion).
    static constexpr const char* kIdleAnimation = "idle";

    Text* TxtSpaceshipName = nullptr;
    Text* TxtPrice = nullptr;
    SkeletonGraphic* ImgSpaceshipIcon = nullptr;
    Button* ButtonSelect = nullptr;
    Text* TxtSelect = nullptr;  // the select button's label
    Button* ButtonBuyByCoin = nullptr;
    Image* Particle = nullptr;              // the glow behind the ship, tinted per ship
    Text* TxtDescription = nullptr;         // a line about the ship (may be none)
    std::vector<std::string> Descriptions;  // by ship index
    std::vector<Image*> Dots;               // which ship of the list is on show
    int currentShip = 0;

    void RemapReferences(CloneMap& map) override;
    void OnEnable() override;

    void ButtonNextClick();
    void ButtonPreviousClick();
    // Equips the ship on show.
    void ButtonSelectClick();
    // Buys the ship on show, or opens the buy-coin popup when the balance is short.
    void ButtonCoinBuyClick();
    // Shows ship currentShip: grow-in, name, price, picture, glow and the buttons.
    void UpdateInfor();

private:
    void Step(int by);
    void ShowEquipped(bool equipped);
};
