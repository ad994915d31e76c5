#pragma once

#include "enemies/GamePool.hpp"

// The fireworks shown after a victory; their launch comes with the run control.
class HappyNewYearEffect : public GamePool<HappyNewYearEffect> {};
