#pragma once

#include "platform/core/Component.hpp"

class ArcadeMapPage;
class TutorialScript;

// The page framework's manager; it comes with the front end. This holds the
// pages the level flow reaches so far.
class PageManager : public Cloneable<PageManager> {
public:
    inline static PageManager* Instance = nullptr;

    ::ArcadeMapPage* ArcadeMapPage = nullptr;
    ::TutorialScript* TutorialScript = nullptr;
};
