#pragma once

#include <functional>

#include "frontend/PageBase.hpp"

class BackButtonEvent;
class GameObject;

// Shown when coins are short. Popup1 offers a video, Popup2 is the plain
// panel; every caller clears IsShowVideo, so Popup2 is the one seen. Both lead
// to the coin shop.
class PopupBuyCoin : public Cloneable<PopupBuyCoin, PageBase> {
public:
    inline static PopupBuyCoin* ins = nullptr;
    // Chooses the panel: the video offer when set.
    inline static bool IsShowVideo = false;

    static constexpr int kRewardId = 3;

    GameObject* Popup1 = nullptr;
    GameObject* Popup2 = nullptr;
    BackButtonEvent* Back = nullptr;
    std::function<void()> OnVideoComplete;

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(CloneMap& map) override;
    void ShowPage() override;
    void HidePage() override;

    // Asks for rewarded video 3.
    void ButtonYesClick();
    // The reward of video 3: OnVideoComplete if set, then the popup closes.
    void BuyCoinComplete();
    void ButtonCancelClick();
    // Opens the coin shop over the current page.
    void ButtonCoinShopClick();
    void SetCallBack(std::function<void()> callBack) { OnVideoComplete = std::move(callBack); }
};
