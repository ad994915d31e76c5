#pragma once

#include <string>
#include <vector>

#include "frontend/PageBase.hpp"

class BackButtonEvent;
class BoostItem;
class Button;
class Image;
class Text;

// The quantity popup of a boost: plus and minus choose how many, the cost
// follows, ok buys them for the next level, cancel closes.
class PopupBuyBoosts : public Cloneable<PopupBuyBoosts, PageBase> {
public:
    inline static PopupBuyBoosts* ins = nullptr;

    BoostItem* SelectedItem = nullptr;
    int Number = 0;  // how many are being bought
    Text* TxtNumber = nullptr;
    Text* TxtCoinValue = nullptr;
    Button* ButtonPlus = nullptr;
    Button* ButtonMinus = nullptr;
    Button* ButtonOk = nullptr;
    Button* ButtonCancel = nullptr;
    Image* ImgIcon = nullptr;  // copies of the item's pictures
    Image* ImgRotate = nullptr;
    Text* TxtName = nullptr;  // the boost's name and what it does (may be none)
    Text* TxtDescription = nullptr;
    std::vector<std::string> Names;         // by boost id
    std::vector<std::string> Descriptions;  // by boost id
    BackButtonEvent* Back = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(CloneMap& map) override;

    // Remembers `item`, starts at 0 and shows the popup with the item's pictures.
    void ShowPopup(BoostItem& item);
    void ShowPage() override;
    void HidePage() override;

    // One more, undone when the balance does not cover it; boost 1 stays at one
    // (none while one is owned); a count never passes the most a profile holds.
    void OnPlusClick();
    void OnMinusClick();
    // Adds Number to the item's count and pays Number x Price, then closes.
    void OnOkClick();
    void OnCancelClick();

private:
    void ShowNumbers();
    void Refuse();
};
