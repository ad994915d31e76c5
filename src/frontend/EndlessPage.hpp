#pragma once

#include "frontend/PopupPage.hpp"

// The page behind the level-start popup in Endless mode: the menu background
// with the popup, in its Endless form, on top.
class EndlessPage : public Cloneable<EndlessPage, PopupPage> {
public:
    // The page manager's shared background, then the page.
    void ShowPage() override;
    // The page, then the shared background.
    void HidePage() override;
    // This page as the current one, then the start popup over it: where a
    // finished endless run lands.
    void ShowPageWithContinue();
    // Back to the home page.
    void OnButtonHomeClick();
};
