#pragma once

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"
#include "platform/ui/PointerEvents.hpp"
#include "platform/ui/UiEvent.hpp"

class Graphic;

// How a button looks while pressed and while it cannot be used.
enum class ButtonTransition {
    None,
    // The target graphic's drawn colour is multiplied by pressedColor / disabledColor.
    ColorTint,
    // The button's object draws at pressedScale while pressed (disabled still tints).
    Scale,
};

// A clickable widget. It needs a raycast target on its object or below (usually
// an Image on the same object). A click -- a press and a release over the
// button, with no drag in between -- runs every action of onClick while the
// button is interactable and every canvas group above allows interaction.
// The pressed look shows while the press is held over the button.
class Button : public Cloneable<Button>, public PointerHandler {
public:
    bool interactable = true;
    ButtonTransition transition = ButtonTransition::ColorTint;
    // The graphic that shows the look; nullptr: the first Graphic on this object.
    Graphic* targetGraphic = nullptr;
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 0.92f;
    UiEvent<> onClick;

    Button();
    Button(const Button&) = default;
    ~Button() override;

    // Held down with the pointer over it.
    bool isPressed() const { return pressed_ && inside_; }

    bool IsInteractable() const override { return interactable; }
    void OnPointerEnter(const PointerEventData& data) override;
    void OnPointerExit(const PointerEventData& data) override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

    void OnDisable() override;
    // A copy keeps the settings and listeners, not the press.
    void OnCloned() override;
    void RemapReferences(CloneMap& map) override;

    // Sets the target graphic's look for this frame; `groupsAllow` is whether
    // the canvas groups above allow interaction (the canvas knows it while drawing).
    void RefreshLook(bool groupsAllow);
    // The extra scale the canvas draws this object at (pressedScale while pressed).
    float drawScale() const;
    // Clears every button's reference to a graphic that is going away.
    static void ForgetGraphic(const Graphic* graphic);

private:
    Graphic* target() const;

    bool pressed_ = false;
    bool inside_ = false;
    inline static std::vector<Button*> all_;
};
