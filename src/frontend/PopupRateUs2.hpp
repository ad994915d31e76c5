#pragma once

#include "frontend/PopupPage.hpp"

class PopupRateUs;
class PopupThanks;

// The question before the rating: a player who likes the game is asked to rate
// it (PopupRateUs); one who does not is thanked for the feedback.
class PopupRateUs2 : public Cloneable<PopupRateUs2, PopupPage> {
public:
    PopupRateUs* RateUs = nullptr;
    PopupThanks* Thanks = nullptr;

    void OnButtonYesClick();
    void OnButtonNoClick();
};
