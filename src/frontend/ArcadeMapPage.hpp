#pragma once

#include "frontend/PageBase.hpp"

// The arcade map with its thirty levels; it comes with the front end.
class ArcadeMapPage : public Cloneable<ArcadeMapPage, PageBase> {
public:
    // Opens the level at 0-based `index` (called with the 1-based current level: the next one opens).
    void OpenLevel(int /*index*/) {}
};
