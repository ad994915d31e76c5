#pragma once

#include "enemies/GamePool.hpp"

// A hit spark shown where a bullet strikes; its look and timing come with the hit effects.
class ChickenDieEffect : public GamePool<ChickenDieEffect> {};
