#pragma once

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"

// Gives each fireworks burst a colour of its own when it is shown: one of
// `colors`, drawn at random. Sits before the particle system on its object, so
// the burst is emitted in that colour.
class FireworkTint : public Cloneable<FireworkTint> {
public:
    std::vector<Color> colors;

    void OnEnable() override;
};
