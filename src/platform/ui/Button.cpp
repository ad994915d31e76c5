/*
 * Keeps two flags, whether the press is held and whether the pointer is inside, and turns them
 * into a tint or a draw scale. Pointer events set the flags; the canvas, on its drawing pass,
 * calls RefreshLook and then drawScale, which read them. A static list of buttons lets
 * ForgetGraphic clear pointers to one graphic in them all.
 */
#include "platform/ui/Button.hpp"

#include <vector>

#include "platform/core/CloneMap.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Graphic.hpp"

Button::Button() { all_.push_back(this); }

void Button::OnCloned() {
    Cloneable<Button>::OnCloned();
    pressed_ = false;
    inside_ = false;
    // The defaulted copy constructor does not list the copy, so it is listed here.
    all_.push_back(this);
}

Button::~Button() { std::erase(all_, this); }

void Button::ForgetGraphic(const Graphic* graphic) {
    for (Button* b : all_) {
        if (b->targetGraphic == graphic) b->targetGraphic = nullptr;
    }
}

Graphic* Button::target() const { return targetGraphic ? targetGraphic : gameObject().GetComponent<Graphic>(); }

void Button::OnPointerEnter(const PointerEventData&) { inside_ = true; }
void Button::OnPointerExit(const PointerEventData&) { inside_ = false; }

void Button::OnPointerDown(const PointerEventData&) {
    pressed_ = true;
    inside_ = true;
}

void Button::OnPointerUp(const PointerEventData&) { pressed_ = false; }

void Button::OnPointerClick(const PointerEventData&) {
    if (interactable) onClick.Invoke();
}

void Button::OnDisable() {
    pressed_ = false;
    inside_ = false;
    // The canvas skips a disabled button, so its last tint would stay on the graphic without this
    // reset.
    if (Graphic* g = target()) g->SetStateTint(Color::white());
}

void Button::RemapReferences(CloneMap& map) { map.Remap(targetGraphic); }

void Button::RefreshLook(bool groupsAllow) {
    Graphic* g = target();
    if (!g) return;
    Color tint = Color::white();
    if (transition != ButtonTransition::None) {
        if (!interactable || !groupsAllow) {
            tint = disabledColor;
        } else if (transition == ButtonTransition::ColorTint && isPressed()) {
            tint = pressedColor;
        }
    }
    g->SetStateTint(tint);
}

float Button::drawScale() const {
    return transition == ButtonTransition::Scale && isPressed() && interactable ? pressedScale : 1.0f;
}
