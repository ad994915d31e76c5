#pragma once

#include "platform/core/Component.hpp"

class Button;
class CanvasGroup;
class Image;
class Text;

// A boost slot of the level-start popup: how many of boost BoostId the player
// owns for the next level and its price. Touching it opens the quantity popup.
// Boost 1 is one per level: it can be bought only while none is owned. The
// scene wires Btn to OnClick.
class BoostItem : public Cloneable<BoostItem> {
public:
    int BoostId = 0;  // 0, 1, 2: "NumBoost1", "NumBoost2", "NumBoost3"
    Button* Btn = nullptr;
    Text* Num = nullptr;             // the count ("x2"; hidden at 0)
    GameObject* NumBadge = nullptr;  // the count's badge (may be none)
    int Price = 0;
    Image* Icon = nullptr;         // the boost's picture (the popup copies it)
    Image* Rotate = nullptr;       // the glow turning behind it (may be none)
    CanvasGroup* Group = nullptr;  // the opacity of SetSelected / SetDeselect

    void RemapReferences(CloneMap& map) override;
    // Shows the count, and boost 1's lock.
    void OnEnable() override;

    // The stored count of this boost.
    int Count() const;
    // Adds `number` to the count and shows it.
    void SetBuyWithNum(int number);
    void SetBuy() { SetBuyWithNum(1); }
    // Opacity 0.6, not clickable.
    void SetSelected();
    // Opacity 1, clickable.
    void SetDeselect();
    // Writes Price into the text under the child "BgPrice".
    void InitPrice();
    // Opens the quantity popup for this item.
    void OnClick();

private:
    void ShowCount();
};
