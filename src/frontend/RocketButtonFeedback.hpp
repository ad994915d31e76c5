#pragma once

#include "platform/core/Component.hpp"
#include "platform/ui/PointerEvents.hpp"

class Button;

// A press on the rocket button while no rocket is held: the button shakes and
// ticks, so the player sees why nothing was fired.
class RocketButtonFeedback : public Cloneable<RocketButtonFeedback>, public PointerHandler {
public:
    static constexpr float kShakeTime = 0.3f;

    Button* ButtonRocket = nullptr;

    void RemapReferences(CloneMap& map) override;
    void OnPointerClick(const PointerEventData& data) override;
    // The shake and the tick.
    void NoRockets();
    int shakes() const { return shakes_; }

private:
    int shakes_ = 0;
};
