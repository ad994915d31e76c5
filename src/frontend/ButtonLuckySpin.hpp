#pragma once

#include "platform/core/Component.hpp"

class Button;
class GameObject;
class Text;

// The wheel button of the menus: it opens the wheel page and shows the time
// left until the next free spin.
class ButtonLuckySpin : public Cloneable<ButtonLuckySpin> {
public:
    Button* btn = nullptr;
    Text* TxtTime = nullptr;
    GameObject* FreeMark = nullptr;  // "FREE!", shown while the free spin waits

    void Start() override;
    void RemapReferences(CloneMap& map) override;

private:
    void ShowFree(bool free);
    bool wired_ = false;
};
