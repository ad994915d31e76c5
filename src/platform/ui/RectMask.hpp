#pragma once

#include "platform/core/Component.hpp"

// Cuts the drawing of everything below its object to the object's rect (the
// box around it in view pixels when turned), and lets the pointer reach those
// widgets only inside it. A scroll view's viewport carries one.
class RectMask : public Cloneable<RectMask> {};
