#pragma once

#include "platform/core/Component.hpp"

class Button;
class CanvasGroup;
class PageAnimation;
class RectTransform;

// Base of every page and popup: a UI panel whose canvas group fades in when it
// is shown and out when it is hidden. The fades run on unscaled time, so pages
// work while the game is paused (time scale 0). IsRuning is set while a fade
// runs; pages that refuse to close mid-fade check it.
class PageBase : public Cloneable<PageBase> {
public:
    static constexpr float InTime = 0.3f;
    static constexpr float OutTime = 0.3f;

    // The page's animation on its own object, found when the page is created (may be none).
    ::PageAnimation* PageAnimation = nullptr;
    // Showing the page also moves it to the end of its parent's children (drawn on top).
    bool PageOrder = true;
    // The group whose opacity is faded.
    ::CanvasGroup* CanvasGroup = nullptr;
    bool IsRuning = false;

    void Awake() override;
    void RemapReferences(CloneMap& map) override;

    // Fades the page in from 0 and activates it (moving it on top when PageOrder is set).
    virtual void ShowPage();
    virtual void ShowPageWithoutOrder();
    // Fades the page out, then deactivates it.
    virtual void HidePage();
    // Hides the page and plays the button click.
    virtual void Close();

    // Tab looks: the tab sprite and its first child's text colour, from the page manager.
    void SetSelectButton(Button& button);
    void SetDeselectButton(Button& button);
    // Gives currentTab the "on" look and nextTab the "off" look, then makes nextTab current.
    void ChangeTab(Button*& currentTab, Button* nextTab);
    // Makes a call-to-action button breathe: x and y scale to 1.1 and back, for ever, y 0.2 s later.
    void ButtonScaleAnimation(RectTransform& rect);

private:
    void Show(bool order);
};
