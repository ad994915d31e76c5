#pragma once

#include "scene/ComponentRegistry.hpp"

class API;
class GameObject;
class HomePage;
class HouseAdProvider;
class NotificationManager;
class PageManager;
class PopupRestore;
class Scene;
struct PlayLevel;

// What the front end of the game scene is made of.
struct FrontEnd {
    GameObject* root = nullptr;  // "FrontEnd": the managers and the menu canvas
    PageManager* pages = nullptr;
    HomePage* home = nullptr;
    HouseAdProvider* ads = nullptr;         // the house ads' overlay (its own canvas, hidden until shown)
    NotificationManager* toasts = nullptr;  // the toast's own canvas, hidden until shown
    PopupRestore* restore = nullptr;        // the restore's confirmation
    API* api = nullptr;                     // the configuration service
};

// Builds the front end over the play scene `level`: the page manager with the
// back key and the settings switches, the menu canvas with the home page (title,
// Arcade and Endless, shop, coin bar, settings fold-out, info, achievements,
// like), the arcade map page, the Endless page, the info, credits, rate, thanks,
// thank-you and restore popups; the two service overlays (house ads, toasts) and
// the configuration service.
// Content problems go to `errors`.
FrontEnd BuildFrontEnd(Scene& scene, PlayLevel& level, ContentErrors& errors);

// A level started directly from the command line (development, the autopilot,
// recorded runs) plays without the menus: the front end is switched off before
// its first frame and the level-1 tutorial is left out, so such a run is the
// same run it always was for its seed.
void LeaveFrontEndForDirectPlay();
