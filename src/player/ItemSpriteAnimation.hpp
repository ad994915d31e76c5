#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.hpp"

class Sprite;

// A looping flip-book on its object's SpriteRenderer: shows `frames` one after
// the other, `framesPerSecond` of them per second of game time. The falling
// objects switch it on or off (the power-up animates only for weapon id 3).
class ItemSpriteAnimation : public Cloneable<ItemSpriteAnimation> {
public:
    std::vector<std::shared_ptr<Sprite>> frames;
    float framesPerSecond = 12;

    void OnEnable() override;
    void Update() override;

private:
    float time_ = 0;
};
