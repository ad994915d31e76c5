#pragma once

#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"
#include "platform/tween/TweenTargets.hpp"

class RectTransform;
struct UiDrawContext;

// Base of the widgets that draw on a canvas (Image, Text). The canvas calls
// Draw for each live graphic in its tree, parents before children and
// siblings in child order, with the node's placement and the opacity of the
// canvas groups above. A graphic with raycastTarget catches the pointer over
// its rect (see EventSystem). Its opacity is color.a (the Fade tween's target).
class Graphic : public Component, public AlphaTarget {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    Graphic() = default;
    Graphic(const Graphic&) = default;
    // Buttons that show their look on this graphic forget it.
    ~Graphic() override;

    // The RectTransform on this object, or nullptr.
    RectTransform* rectTransform() const;

    float GetAlpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }
    GameObject& tweenOwner() override { return gameObject(); }

    // A multiplier on the drawn colour that a Button sets for its pressed and
    // disabled looks, so the widget's own colour (and fades of it) stay as they are.
    Color stateTint() const { return stateTint_; }
    void SetStateTint(Color tint) { stateTint_ = tint; }

    // A copy shows no button's look and finds its own rect.
    void OnCloned() override;

    // Submits this frame's drawing (see UiDrawContext).
    virtual void Draw(const UiDrawContext& context) = 0;

private:
    Color stateTint_ = Color::white();
    mutable RectTransform* rect_ = nullptr;
};
