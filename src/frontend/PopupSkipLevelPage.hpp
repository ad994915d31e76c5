#pragma once

#include "frontend/PageBase.hpp"

class BackButtonEvent;

// The skip-level offer of the game-over popup: 5000 coins or a video open the
// next level and go on to it.
class PopupSkipLevelPage : public Cloneable<PopupSkipLevelPage, PageBase> {
public:
    inline static PopupSkipLevelPage* ins = nullptr;
    static constexpr int Price = 5000;

    BackButtonEvent* Back = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void RemapReferences(CloneMap& map) override;

    void ShowPage() override;
    void HidePage() override;
    void OnButtonCoinClick();
    void OnButtonVideoClick();
    void OnButtonCloseClick();
    // Closes, unlocks the level after the current one and goes on to it.
    void OpenNextLevel();
};
