#pragma once

#include <string>

#include "frontend/PopupPage.hpp"

// Asks the player to rate the game. "Rate" opens the game's page in the
// browser and remembers that the player rated; "Later" only closes.
class PopupRateUs : public Cloneable<PopupRateUs, PopupPage> {
public:
    static constexpr const char* kRatedKey = "Rated";
    // The game's page where players rate it (set when the scene is built).
    std::string RateLink;

    static bool IsRated();
    static void IsRated(bool rated);

    // The "Rate" button: opens RateLink, stores "Rated" and closes.
    void OnButtonRateClick();
};
