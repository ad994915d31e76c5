#pragma once

#include <memory>

#include "platform/render/Drawable.hpp"

class Sprite;

// Shows the player that play has slowed down while the finger is lifted: a
// cool vignette over the play field (above every world sprite, below the HUD,
// which the canvas draws later) fades in while a level is in play at a time
// scale below `slowBelow`, and out again otherwise, over `fadeSeconds` of real
// time. It only reads the clock and the game state; play never sees it. Put it
// on the camera so it follows the view when the camera shakes.
class SlowMotionCue : public Cloneable<SlowMotionCue, Drawable> {
public:
    std::shared_ptr<Sprite> sprite;  // stretched over the view
    float slowBelow = 0.5f;
    float fadeSeconds = 0.2f;
    float margin = 0.06f;  // fraction of the view added on each side, so a shake shows no edge

    SlowMotionCue();
    // 0 hidden to 1 fully shown.
    float strength() const { return strength_; }

    void Update() override;
    void Render(Graphics& graphics) override;

private:
    float strength_ = 0;
};
