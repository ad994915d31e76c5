#pragma once

#include <memory>

#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"

class ArcadeMapPage;
class PageBase;
class Sprite;
class StartArcadePage;
class TutorialScript;

// The registry of pages and of the shared UI look. It routes page changes; the
// pages, shared widgets and start-up steps are added as the menus are built.
class PageManager : public Cloneable<PageManager> {
public:
    inline static PageManager* Instance = nullptr;

    // Shared look.
    std::shared_ptr<Sprite> ImgTabOn, ImgTabOff, ButtonOn, ButtonOff;
    Color ColorTabOn = Color::white();
    Color ColorTabOff{0.7f, 0.7f, 0.8f, 1};
    Color ColorButtonOn = Color::white();
    Color CollorButtonOff{0.6f, 0.6f, 0.6f, 1};

    PageBase* CurrentPage = nullptr;
    ::ArcadeMapPage* ArcadeMapPage = nullptr;
    ::StartArcadePage* StartArcadePage = nullptr;

    // Shared widgets.
    ::TutorialScript* TutorialScript = nullptr;

    void Awake() override { Instance = this; }
    void OnDestroy() override {
        if (Instance == this) Instance = nullptr;
    }

    // Shows `page`; with hidePrevius the current page is hidden and `page` becomes
    // current (popups are shown with false and never become current).
    static void ShowPage(PageBase& page, bool hidePrevius);
};
