#pragma once

#include "frontend/PopupPage.hpp"

// The thank-you popup of the first launch of each calendar day.
class PopupThankForChoosing : public Cloneable<PopupThankForChoosing, PopupPage> {};
