#pragma once

#include "platform/core/Component.hpp"

// Marks the spot of a level node on the arcade map (the scene places the
// level items at these spots). It has no behaviour.
class LevelPos : public Cloneable<LevelPos> {};
