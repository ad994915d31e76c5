#pragma once

#include <functional>

#include "frontend/PageBase.hpp"
#include "platform/tween/Tween.hpp"

class RectTransform;
class Text;

// The continue offer after the ship was lost (the game waits at time scale 0).
// A count-down from 5 runs over 6 s of real time; when it runs out the run is
// given up. A video revives the ship; so do coins, at 500 for the first paid
// continue in a level, then 1000, 1500, ... With too few coins the count-down
// stops and the offer stays open until the video or the give-up.
class PopupContinue : public Cloneable<PopupContinue, PageBase> {
public:
    inline static PopupContinue* ins = nullptr;
    static constexpr int kPriceStep = 500;
    static constexpr int kCountFrom = 5;
    static constexpr float kScaleTime = 0.3f;

    Text* TxtCountDown = nullptr;
    Text* TxtCoinValue = nullptr;  // the price
    RectTransform* Popup = nullptr;
    std::function<void()> OnVideoComplete;  // continue: revive the ship
    std::function<void()> OnVideoCancel;    // give up: the run is lost

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(CloneMap& map) override;

    // Stores the actions and shows the offer.
    void Show(std::function<void()> onVideoComplete, std::function<void()> onCancelClick);
    void ShowPage() override;
    // NumDie × 500 + 500.
    static int GetPrice();

    void ButtonVideoClick();
    // The continue video was watched: the ship comes back.
    void HoiSinh();
    void OnButtonCoinClick();
    void ButtonCancelClick();

    // The number the count-down shows (meaningful while it runs).
    int count() const { return count_; }
    bool countDownRunning() const { return countDown_.IsActive() && countDown_.IsPlaying(); }

private:
    void RunCountDown();
    void StopCountDown();
    void Close(bool revive);

    Tween countDown_;
    int count_ = 0;
};
