#pragma once

#include <functional>
#include <utility>

#include "frontend/PageBase.hpp"

// The continue offer after the ship was lost; its page, price and count-down
// come with the in-game popups. This keeps the two actions it is given.
class PopupContinue : public Cloneable<PopupContinue, PageBase> {
public:
    inline static PopupContinue* ins = nullptr;
    std::function<void()> OnVideoComplete;  // continue: revive the ship
    std::function<void()> OnVideoCancel;    // give up: the run is lost

    // Stores the actions and shows the offer.
    void Show(std::function<void()> onVideoComplete, std::function<void()> onCancelClick) {
        OnVideoComplete = std::move(onVideoComplete);
        OnVideoCancel = std::move(onCancelClick);
    }
};
