#pragma once

#include "frontend/PopupPage.hpp"

class GameObject;

// The info page: what the game is, who made it, the credits and the links.
// Closing it asks for an interstitial.
class AppInforScript : public Cloneable<AppInforScript, PopupPage> {
public:
    GameObject* Image = nullptr;   // the page's picture
    PopupPage* Credits = nullptr;  // the scrolling credits

    void RemapReferences(CloneMap& map) override;
    void ShowPage() override;
    void HidePage() override;
};
