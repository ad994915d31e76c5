#pragma once

#include "frontend/PageBase.hpp"

// The tutorial page of level 1; its titles and texts come with the level support.
class TutorialScript : public Cloneable<TutorialScript, PageBase> {};
