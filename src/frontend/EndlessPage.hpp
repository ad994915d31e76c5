#pragma once

#include "frontend/PopupPage.hpp"

class Text;

// The Endless mode's page: the best endless score and the way back home. Its
// run comes with the endless generator; until then Start says so in a toast.
class EndlessPage : public Cloneable<EndlessPage, PopupPage> {
public:
    Text* TxtHighScore = nullptr;

    void RemapReferences(CloneMap& map) override;
    void ShowPage() override;
    void OnButtonStartClick();
    // Back to the home page.
    void OnButtonHomeClick();
};
