#pragma once

#include "frontend/PageBase.hpp"

class BackButtonEvent;

// A popup that the back key closes: showing it registers its BackButtonEvent,
// hiding it removes the entry again.
class PopupPage : public Cloneable<PopupPage, PageBase> {
public:
    BackButtonEvent* Back = nullptr;

    void RemapReferences(CloneMap& map) override;
    void ShowPage() override;
    void HidePage() override;
};
