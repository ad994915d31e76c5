#pragma once

#include "platform/core/Component.hpp"

// The tutorial page of level 1 (shown while its object is active); its pages of
// titles and texts come with the level support.
class TutorialScript : public Cloneable<TutorialScript> {};
