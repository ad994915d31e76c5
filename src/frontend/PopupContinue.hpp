#pragma once

#include <functional>
#include <utility>

#include "frontend/PageBase.hpp"

class Text;

// The continue offer after the ship was lost. Until the in-game popups are
// built, the offer is shown as a banner and lapses after 6 s of real time,
// which gives the run up.
class PopupContinue : public Cloneable<PopupContinue, PageBase> {
public:
    inline static PopupContinue* ins = nullptr;
    std::function<void()> OnVideoComplete;  // continue: revive the ship
    std::function<void()> OnVideoCancel;    // give up: the run is lost
    float OfferSeconds = 6;

    void Awake() override;
    void OnDestroy() override;

    // Stores the actions and shows the offer.
    void Show(std::function<void()> onVideoComplete, std::function<void()> onCancelClick);

private:
    Task Lapse();
};
