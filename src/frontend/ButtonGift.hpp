#pragma once

#include "platform/core/Component.hpp"

class Button;
class GameObject;
class GameCountDown;
class Text;

// A gift button (on the home page, on the result popup): it opens the gift page
// while the gift is free, and while the gift count-down runs it is not clickable
// and shows the time left.
class ButtonGift : public Cloneable<ButtonGift> {
public:
    Button* btn = nullptr;
    Text* TxtTime = nullptr;
    GameObject* FreeMark = nullptr;  // "FREE!", shown while the gift is free
    GameObject* WaitMark = nullptr;  // shown while the count-down runs (beside the time, if any)
    // False when the button's owner opens the gift page itself (the result popup).
    bool OpensGiftPage = true;

    void Start() override;
    void RemapReferences(CloneMap& map) override;

    // Clickable with an empty time text (the gift is free again), or not clickable.
    void SetFree(bool free);

private:
    bool wired_ = false;
};
