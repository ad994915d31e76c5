#include "platform/ui/Graphic.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"

// A copy finds its own RectTransform and starts with no button look.
void Graphic::OnCloned() {
    Component::OnCloned();
    stateTint_ = Color::white();
    rect_ = nullptr;
}

Graphic::~Graphic() { Button::ForgetGraphic(this); }

RectTransform* Graphic::rectTransform() const {
    if (!rect_) rect_ = gameObject().GetComponent<RectTransform>();
    return rect_;
}
