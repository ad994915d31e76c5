#pragma once

#include <string>

class GameObject;

// What play code needs from two UI widgets, so that the level logic does not
// wait for the widget library: the scene puts a text or a button behind each.
// The widget's object is what play code shows, hides and scales.

// A line of text on screen (wave banner, level name, clock).
class TextView {
public:
    virtual ~TextView() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual const std::string& GetText() const = 0;
    virtual GameObject& viewObject() = 0;
};

// A pressable button (rocket, pause).
class ButtonView {
public:
    virtual ~ButtonView() = default;
    virtual void SetInteractable(bool interactable) = 0;
    virtual bool IsInteractable() const = 0;
    virtual GameObject& viewObject() = 0;
};
