#pragma once

#include <string>

#include "platform/core/Component.hpp"

class Button;
class Text;
struct BulletInfor;

// One row of the bullets tab: a bullet kind, its damage now and after the next
// upgrade, and the upgrade's price (level x 2000). There is no top level.
class BulletItemUI : public Cloneable<BulletItemUI> {
public:
    int BulletIndex = 0;       // the bullet kind
    Text* TxtLevel = nullptr;  // "{0} dmg --> {1} dmg"
    Text* TxtName = nullptr;   // the kind's name and level (may be none)
    Button* ButtonUpgrade = nullptr;
    Text* TxtPrice = nullptr;
    int Price = 0;

    void RemapReferences(CloneMap& map) override;
    void Start() override;

    // Shows `infor`: the damage line, the price (a stored level below 1 counts as 1).
    void UpdateInfor(const BulletInfor& infor);
    // The button pulses (1.05 over 0.2 s, there and back), then the group buys.
    void OnUpgradeClick();
    // Too few coins: the price text shakes.
    void ShakePrice();

    // The damage line of bullet `kind` at upgrade `level`: the bullet manager's
    // damage at this level and the next, times 1000, as GeneralNumber.
    static std::string DamageText(int kind, int level);
    // Up to 7 significant digits without trailing zeros ("800", "1234.5"); from
    // 10 million on the whole number rounded to 7 significant digits
    // ("214748400000"), never an exponent; not-a-number and infinities read "0".
    static std::string GeneralNumber(double value);
    // A price as its digits below a million, else shortened to fit the button:
    // up to 3 significant digits and M or B ("1.2M", "24M", "2.15B"), rounded down
    // so a shown price is never above the real one.
    static std::string PriceText(int price);
    // The level shown and priced for a stored level (at least 1).
    static int SaneLevel(int stored) { return stored < 1 ? 1 : stored; }
};
