#pragma once

#include "frontend/PageBase.hpp"

class BackButtonEvent;
class RectTransform;

// The coin shop: free coins for a watched video (reward 0: +2000 each time).
// It opens over the current page and hides the shop's bottom bar meanwhile.
class CoinShopPage : public Cloneable<CoinShopPage, PageBase> {
public:
    RectTransform* ButtonWatchVideo = nullptr;  // the free-coin button (it breathes)
    RectTransform* Popup = nullptr;             // the panel (it pops in)
    BackButtonEvent* Back = nullptr;

    static constexpr int kRewardId = 0;

    void RemapReferences(CloneMap& map) override;
    void ShowPage() override;
    void HidePage() override;
    // Ignored mid-fade.
    void Close() override;

    // Asks for rewarded video 0.
    void OnFreeCoinClick();
};
